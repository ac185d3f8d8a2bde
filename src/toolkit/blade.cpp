/*
 * Turns the pointer into a swipe: a press starts a cut, the frames that follow move the object and
 * switch its collider by movement, and a release ends the cut. onFirstActive fills the references
 * that the later steps check before use. previousPosition carries the pointer's place from one
 * frame to the next.
 */
#include "toolkit/blade.h"

#include <cmath>

#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "toolkit/common.h"

namespace outwit {

void Blade::onCreate() { fingerID = 0; }

void Blade::onFirstActive() {
  cam = toolkit::mainCamera(engine());
  rb = object().get<RigidBody2D>();
  circleCollider = object().get<CircleCollider2D>();
}

bool Blade::overInterface() const { return engine().facility<EventSystem>().isPointerOverWidget(fingerID); }

// The pointer on the blade's own plane (its depth in front of the camera).
Vec2 Blade::pointerWorld() const {
  Vec2 screen = engine().inputState().pointerPosition;
  Camera* c = cam.get();
  if (!c) return {screen.x, screen.y};
  // Feeding the object's own depth back into the conversion keeps the point on its plane. Without
  // a camera the raw screen position is returned.
  float depth = c->worldToScreen(object().position()).z;
  Vec3 p = c->screenToWorld({screen.x, screen.y, depth});
  return {p.x, p.y};
}

void Blade::onFrame() {
  const InputState& s = engine().inputState();
  if (s.pointerPressed && !overInterface()) {
    StartCutting();
  } else if (s.pointerReleased && !overInterface()) {
    StopCutting();
  }
  // Also runs on the frame of the press, where the distance is still zero, so the collider stays
  // off at the default threshold.
  if (isCutting && !overInterface()) UpdateCut();
}

void Blade::StartCutting() {
  isCutting = true;
  if (bladeTrailPrefab) {
    currentBladeTrail = engine().instantiate(bladeTrailPrefab, object().position(), object().rotation(), &object());
  }
  // Without this reset the first step would measure the jump from the end of the previous cut and
  // could switch the collider on.
  previousPosition = pointerWorld();
  if (CircleCollider2D* c = circleCollider.get()) c->setEnabled(false);
}

void Blade::StopCutting() {
  isCutting = false;
  if (GameObject* trail = currentBladeTrail.get()) engine().destroy(trail, kTrailLinger);
  if (CircleCollider2D* c = circleCollider.get()) c->setEnabled(false);
}

void Blade::UpdateCut() {
  Vec2 p = pointerWorld();
  Vec3 at = object().position();
  object().setPosition({p.x, p.y, at.z});
  // With the default threshold of 0.001 and a frame of 1/60 s, the blade must move more than 0.06
  // units in that frame.
  float moved = glm::length(p - previousPosition) * engine().deltaTime();
  if (CircleCollider2D* c = circleCollider.get()) c->setEnabled(moved > minCuttingVelocity);
  previousPosition = p;
}

}  // namespace outwit
