#pragma once
// The camera component: looks along its object's forward axis (+z of the object's rotation; a
// camera with no rotation at negative z looks at the origin), perspective (vertical field of
// view) or orthographic (size = half the visible height in world units). Screen points are in the
// logical screen space (1080 x 1920, origin bottom left, y up); depth is the distance along the
// camera's forward axis. worldToScreen and screenToWorld are exact inverses in both projections.
#include <cstdint>

#include "platform/core/channels.h"
#include "platform/core/object.h"
#include "platform/render/painter.h"

namespace outwit {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 at(float distance) const { return origin + direction * distance; }
};

class Camera : public Component, public ChannelTarget {
 public:
  enum class Projection { Perspective, Orthographic };
  // What the camera paints before its scene: its background colour, the scene's sky, or nothing
  // (a camera drawn over another).
  enum class Clear { Color, Sky, Nothing };

  Projection projection = Projection::Perspective;
  float fieldOfView = 60.0f;      // vertical, degrees (perspective)
  float orthographicSize = 5.0f;  // half the visible height in world units (orthographic)
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Color background = Color::rgb(49, 77, 121);
  Clear clear = Clear::Color;
  float depth = 0;  // cameras draw in increasing depth
  // The part of the screen the camera draws into, as fractions of the logical screen.
  Rect viewport{0, 0, 1, 1};
  // Renderers draw in this camera when bit (1 << renderer layer) is set.
  uint32_t cullingMask = 0xffffffffu;

  // The camera of the object tagged "MainCamera" (active, enabled), else the first live camera;
  // null when there is none.
  static Camera* main(Engine& engine);

  bool orthographic() const { return projection == Projection::Orthographic; }
  // The camera's screen area in logical pixels.
  Rect screenRect() const;
  float aspect() const;

  // World point -> (screen x, screen y, depth along the view axis).
  Vec3 worldToScreen(Vec3 world) const;
  // (screen x, screen y, depth) -> world point.
  Vec3 screenToWorld(Vec3 screen) const;
  // A ray from the near plane through a screen point, into the scene.
  Ray screenPointToRay(Vec2 screen) const;

  // Camera space: x right, y up, z forward (depth), origin at the camera.
  Vec3 worldToView(Vec3 world) const;
  Vec3 viewToWorld(Vec3 view) const;
  // A camera-space point (depth > 0 for perspective) onto the screen.
  Vec2 viewToScreen(Vec3 view) const;
  // Logical pixels per world unit at a depth (the same at every depth when orthographic).
  float pixelsPerUnit(float depth) const;

  // Channels: "color" is the background colour.
  bool setColorChannel(std::string_view name, Color c) override;
  std::optional<Color> colorChannel(std::string_view name) const override;

  void onEnable() override;
};

}  // namespace outwit
