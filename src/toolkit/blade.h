#pragma once
// The swipe blade: a 2D body with a circle collider that follows the primary pointer while it is
// down and cuts (its collider is on) only on frames where it moves fast enough. "Fast enough" is
// the distance moved since the last frame times the frame time exceeding minCuttingVelocity: a
// product of distance and time, not a speed. Each cut leaves a trail, removed 2 s after the
// finger lifts. Presses and releases over a user-interface element are ignored, so a release
// over a button leaves the blade cutting until the next release elsewhere.
#include <functional>

#include "platform/core/object.h"

namespace outwit {

class Camera;
class CircleCollider2D;
class RigidBody2D;

class Blade : public Component {
 public:
  static constexpr float kTrailLinger = 2.0f;

  // --- Template ---
  std::function<GameObject*(Engine&)> bladeTrailPrefab;  // made for each cut, under the blade
  float minCuttingVelocity = 0.001f;

  // --- Code ---
  bool isCutting = false;
  Vec2 previousPosition{0, 0};  // the pointer's world point last frame
  Ref<GameObject> currentBladeTrail;
  Ref<RigidBody2D> rb;
  Ref<CircleCollider2D> circleCollider;
  Ref<Camera> cam;
  int fingerID = -1;  // set to 0 on creation: the pointer the user-interface test asks about

  void onCreate() override;
  void onFirstActive() override;
  void onFrame() override;

 private:
  void StartCutting();
  void StopCutting();
  void UpdateCut();
  Vec2 pointerWorld() const;
  bool overInterface() const;
};

}  // namespace outwit
