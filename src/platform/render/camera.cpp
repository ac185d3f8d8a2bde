/*
 * Converts points between world, camera and logical screen space, and picks the main camera. Both
 * directions pass through camera space: worldToScreen() moves the point there and then scales it,
 * while screenToWorld() undoes the scale and then moves it back. The scale comes from half the
 * viewport's height, so a wider viewport shows more at the sides and the vertical extent stays the
 * same.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/render_facility.h"
#include "platform/ui/event_system.h"

namespace outwit {

Camera* Camera::main(Engine& engine) {
  // The first live camera on an object tagged "MainCamera", else the first live camera.
  std::vector<Camera*> cams = engine.liveComponents<Camera>();
  for (Camera* c : cams) {
    if (c->isLive() && c->object().compareTag("MainCamera")) return c;
  }
  for (Camera* c : cams) {
    if (c->isLive()) return c;
  }
  return nullptr;
}

void Camera::onEnable() {
  // Cameras are drawn by the render facility and pointer rays go through the event system.
  engine().facility<RenderFacility>();
  engine().facility<EventSystem>();
}

Rect Camera::screenRect() const {
  return {viewport.x * kScreenWidth, viewport.y * kScreenHeight, viewport.w * kScreenWidth, viewport.h * kScreenHeight};
}

float Camera::aspect() const {
  Rect r = screenRect();
  // A viewport of no height gets aspect 1 instead of a division by zero.
  return r.h > 0 ? r.w / r.h : 1.0f;
}

// With the full 1920 high screen, half the height is 960. Orthographic size 5 gives 192 pixels per
// unit at every depth; a 60 degree field of view gives about 1663 at depth 1 and 166 at depth 10.
float Camera::pixelsPerUnit(float depth) const {
  float halfH = screenRect().h * 0.5f;
  if (orthographic()) return orthographicSize > 0 ? halfH / orthographicSize : halfH;
  float f = halfH / std::tan(fieldOfView * 0.5f * kDegToRad);
  return depth != 0 ? f / depth : f;
}

Vec3 Camera::worldToView(Vec3 world) const {
  Quat inv = glm::inverse(object().rotation());
  return inv * (world - object().position());
}

Vec3 Camera::viewToWorld(Vec3 view) const { return object().position() + object().rotation() * view; }

Vec2 Camera::viewToScreen(Vec3 v) const {
  Rect r = screenRect();
  Vec2 c = r.center();
  float halfH = r.h * 0.5f;
  if (orthographic()) {
    float k = orthographicSize > 0 ? halfH / orthographicSize : halfH;
    return {c.x + v.x * k, c.y + v.y * k};
  }
  float f = halfH / std::tan(fieldOfView * 0.5f * kDegToRad);
  // Only a depth of exactly zero is replaced. A negative depth goes through and mirrors the point
  // about the centre, so callers must pass points in front of the camera.
  float z = v.z != 0 ? v.z : 1e-6f;
  return {c.x + v.x / z * f, c.y + v.y / z * f};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
  Vec3 v = worldToView(world);
  Vec2 s = viewToScreen(v);
  return {s.x, s.y, v.z};
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
  Rect r = screenRect();
  Vec2 c = r.center();
  float halfH = r.h * 0.5f;
  float z = screen.z;
  Vec3 v;
  if (orthographic()) {
    float k = orthographicSize > 0 ? halfH / orthographicSize : halfH;
    v = {(screen.x - c.x) / k, (screen.y - c.y) / k, z};
  } else {
    float f = halfH / std::tan(fieldOfView * 0.5f * kDegToRad);
    // Undoes the perspective divide by multiplying by depth. At depth 0 every screen point
    // therefore maps to the camera's own position.
    v = {(screen.x - c.x) * z / f, (screen.y - c.y) * z / f, z};
  }
  return viewToWorld(v);
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  Ray ray;
  ray.origin = screenToWorld({screen.x, screen.y, nearClip});
  // Orthographic rays are all parallel to the forward axis. Perspective rays spread, so the
  // direction is taken from a second point one unit deeper under the same screen point.
  if (orthographic()) {
    ray.direction = glm::normalize(object().rotation() * Vec3(0, 0, 1));
  } else {
    Vec3 far = screenToWorld({screen.x, screen.y, nearClip + 1.0f});
    ray.direction = glm::normalize(far - ray.origin);
  }
  return ray;
}

bool Camera::setColorChannel(std::string_view name, Color c) {
  if (name != "color") return false;
  background = c;
  return true;
}

std::optional<Color> Camera::colorChannel(std::string_view name) const {
  if (name != "color") return std::nullopt;
  return background;
}

}  // namespace outwit
