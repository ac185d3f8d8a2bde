#pragma once
// Forces and hazards: delayed starts of saws and spawned objects, velocity friction, the shake
// detector that drops the dishes, and the small contact sounds.
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"

namespace outwit {

class AnimationPlayer;
class AudioSource;
class BoxCollider;
class RigidBody;

// Every time the saw is enabled its collider comes on 0.2 s later (harmless until then).
class EnableSaw : public Component {
 public:
  static constexpr float kDelay = 0.2f;
  Ref<BoxCollider> boxCol;

  void onEnable() override;

 private:
  Sequence EnableEnum();
};

// Every time the object is enabled its animation player plays its default clip 0.05 s later.
class EnableSpawn : public Component {
 public:
  static constexpr float kDelay = 0.05f;
  Ref<AnimationPlayer> thisAnim;  // code: the object's own player

  void onEnable() override;

 private:
  Sequence SpawnEnum();
};

// Removes the fraction `Friction` of the body's velocity and angular velocity every physics step.
class FrictionJoint3D : public Component {
 public:
  float Friction = 0;
  Ref<RigidBody> rb;  // code: the object's own body

  void onCreate() override;
  void onPhysicsStep() override;
};

// The shake level: a shake of at least sqrt(5) g (squared length 5) makes the four dishes' 2D
// bodies dynamic, so they fall. Nothing puts them back.
class AccelerationControlScript : public Component {
 public:
  static constexpr float kShakeSquared = 5;

  Ref<GameObject> dishes1, dishes2, dishes3, dishes4;
  Vec3 accelerationDir{0, 0, 0};  // code: the last acceleration read, in g

  void onFrame() override;
  // Bound to a button: loads the scene named "Scene01" (the puzzle build's game scene).
  void ResetScene();
};

// A light knock on every collision while the level is not finished.
class HitCollide : public Component {
 public:
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: 0.05

  void onCollisionEnter(Collider& other) override;
};

// A knock on the first entry of an object tagged "Out".
class HitCollisionSound : public Component {
 public:
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: 0.1
  bool useOnce = false;

  void onTriggerEnter(Collider& other) override;
};

}  // namespace outwit
