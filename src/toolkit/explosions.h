#pragma once
// Explosions and breakables.
//
// The blast (ExplosionScript, Explosion, ExplosionBombSuccess): every collider overlapping a
// sphere of `radius` round the bomb that belongs to a 3D rigid body gives that body one explosion
// impulse: `power` at the centre falling linearly to zero at `radius`, pushing away from a centre
// `upForce` lower (which lifts bodies). A body with several colliders gets one impulse per
// collider; static colliders, kinematic bodies and 2D bodies are not pushed.
//
// The slow-motion beats of ExplodeFunc (0.2) and of the bomb zone (0.1) last 0.05 s of game time
// and always end at the game's time scale of 1.25.
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"

namespace outwit {

class AnimationPlayer;
class AudioSource;
class BoxCollider;
class ParticleSystem;
class Renderer;
class RigidBody;

namespace toolkit {
// One blast; returns the number of impulses given.
int blast(Engine& e, Vec3 centre, float power, float radius, float upForce);
}  // namespace toolkit

// The explosion success checks and level scripts call.
class ExplosionScript : public Component {
 public:
  Ref<GameObject> bomb;  // its world position is the centre of the blast
  float power = 10;
  float radius = 5;
  float upForce = 1;

  // Slow-motion beat, heavy-impact pulse, blast. Calling it again explodes again.
  void ExplodeFunc();
};

// The lighter blast of the slicing level: twice its power within 1 unit, no beat, no pulse.
class Explosion : public Component {
 public:
  static constexpr float power = 5;
  static constexpr float radius = 1;
  static constexpr float upForce = 1;

  Ref<GameObject> bomb;

  void Detonate();
};

// A bomb that is the success zone: an object tagged "Success" entering it wins the level with
// a bang.
class ExplosionBombSuccess : public Component {
 public:
  bool GOBool = false;
  Ref<GameObject> GO;  // deactivated on firing
  bool useGravityBool = false;
  Ref<RigidBody> rb;  // handed to physics on firing
  bool secondRendBool = false;
  Ref<Renderer> meshRend2;
  Ref<Renderer> meshRend;  // the bomb's own look
  Ref<ParticleSystem> particles;   // blast (played)
  Ref<ParticleSystem> particles2;  // fuse (stopped)
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: blast sound
  Ref<GameObject> checkmarkGO;
  Ref<Component> txt;  // a UIText or a TextRenderer: "BOOM!"
  Ref<GameObject> bomb;
  float power = 10;
  float radius = 5;
  float upForce = 1;
  bool doOnce = false;

  void onTriggerEnter(Collider& other) override;
};

// A bomb the runner runs into ("Player"): a bang without a push.
class ExplosionBomb : public Component {
 public:
  Ref<Component> txt;  // a UIText or a TextRenderer
  Ref<AnimationPlayer> textAnim;
  Ref<ParticleSystem> particles;
  Ref<GameObject> thisGO;
  Ref<BoxCollider> boxCol;
  bool doOnce = false;

  void onTriggerEnter(Collider& other) override;
};

// A box that breaks when the runner ("Player") hits it: the pieces show, blink once and vanish
// with the box.
class HitBoxScriptBreak : public Component {
 public:
  Ref<GameObject> exclamationMarkGO;
  Ref<GameObject> piecesGO;
  Ref<GameObject> thisGO;
  Ref<AudioSource> audioSource;
  ClipPtr sound;
  Ref<BoxCollider> boxCol;
  Ref<Renderer> meshRend;
  bool isBreak = false;
  bool doOnce = false;

  void onTriggerEnter(Collider& other) override;

 private:
  Sequence BreakEnum();
};

}  // namespace outwit
