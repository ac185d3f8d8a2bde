#pragma once
// The drive of the car run. Once the play button has been released the car rolls down the track
// on its own; the player steers it by dragging a finger left and right anywhere on the screen
// (the arrow keys too) and makes it jump with a quick tap (or the space key). Slicers, barriers
// and moving blocks wreck it, gaps in the road let it fall: either way the run is lost, a
// message says why and the scene reloads on the same track, banking nothing. The finish line
// stops the car and completes the level.
#include <string>
#include <vector>

#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/effects.h"
#include "platform/ui/widgets.h"

namespace outwit {

class GameManager;

class CarDrive : public Component {
 public:
  static constexpr const char* kCarTag = "PlayerTag";
  static constexpr float kGravityScale = 2.0f;  // snappy falls and jumps

  // --- Wired in the scene ---
  Ref<RigidBody> body;
  float speed = 10;          // forward, units a second
  float lateralSpeed = 9;    // most sideways speed while steering
  float halfWidth = 2.1f;    // the car's centre stays within this of the road's middle
  float jumpSpeed = 8;       // upwards speed of a jump
  float dragUnitsPerPixel = 0.0065f;  // road units a finger moves the car per screen pixel
  float halfHeight = 0.3f;   // from the car's centre to its wheels' bottom
  float fallY = -3;          // below this the car has fallen off the track
  Ref<GameObject> crashPanel;  // "Crashed!" and its reason
  Ref<UIText> crashText;
  Ref<UIText> crashHintText;
  Ref<ParticleSystem> crashParticles;
  Ref<GameObject> carVisual;  // hidden when the car is wrecked
  Ref<AnimationPlayer> cameraShake;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clips;  // 0: jump, 1: crash, 2: fall, 3: finish
  Ref<ParticleSystem> finishParticles;
  Ref<AnimationPlayer> jumpAnim;  // the car's hop

  // --- State ---
  bool crashed() const { return crashed_; }
  bool finished() const { return finished_; }
  bool grounded() const { return grounded_; }
  float targetX() const { return targetX_; }

  void onFirstActive() override;
  void onPhysicsStep() override;
  void onFrame() override;

  // Wrecks the car: the run is lost and the scene reloads 1.5 s later. The banner says why and
  // gives the hint (how to get past next time).
  void Crash(const std::string& why, bool fell = false, const std::string& hint = kRetryHint);
  // The car crossed the finish line: it brakes to a stop.
  void Finish();
  // A jump, if the car is on the road.
  void Jump();

  static constexpr const char* kHitMessage = "Crashed!";
  static constexpr const char* kFellMessage = "Fell off the track!";
  static constexpr const char* kSlicedMessage = "Sliced!";
  static constexpr const char* kRetryHint = "Same track, try again!";
  static constexpr const char* kJumpHint = "Tap to jump it next time!";
  static constexpr float kReloadSeconds = 1.5f;

 private:
  Sequence ReloadEnum();
  bool driving() const;
  float targetX_ = 0;
  bool crashed_ = false;
  bool finished_ = false;
  bool grounded_ = false;
  bool wantJump_ = false;
  // The finger steering the car: where it went down and the target then.
  bool steering_ = false;
  Vec2 pressStart_{0, 0};
  float pressTarget_ = 0;
  double pressTime_ = 0;
  float travelled_ = 0;  // pixels the finger moved since it went down
  bool runStarted_ = false;
  float runZ_ = 0;  // where the run has brought the car along the track
};

// A hazard: the car touching it is wrecked.
class HazardScript : public Component {
 public:
  std::string message = CarDrive::kHitMessage;
  std::string hint = CarDrive::kRetryHint;
  void onTriggerEnter(Collider& other) override;
};

// The finish line: the first touch of the car stops it and completes the level.
class FinishLine : public Component {
 public:
  Ref<GameManager> gameManager;
  bool useOnce = false;
  void onTriggerEnter(Collider& other) override;
};

// Moves its object from side to side across the road (a slicer, a moving block) and spins an
// optional part about its own axis (a slicer's blade).
class SlicerMotion : public Component {
 public:
  float amplitude = 1.5f;  // units either side of where it stands
  float period = 2.5f;     // seconds for a full swing
  float phase = 0;         // radians
  float pace = 1;          // the level's speed-up of every swing
  Ref<GameObject> spinner;
  float spinDegrees = 540;  // a second, about the spinner's local y

  void onFirstActive() override;
  void onPhysicsStep() override;

 private:
  Vec3 home_{0, 0, 0};
  float spin_ = 0;
};

// Keeps the camera rig behind the car: it follows the car down the track and leans a little
// towards where the car steers.
class CameraFollow : public Component {
 public:
  Ref<GameObject> target;
  Vec3 offset{0, 6.6f, -9.6f};
  float lateral = 0.6f;  // share of the car's sideways position the rig follows
  float lift = 0.5f;     // share of the car's height it follows

  void onFirstActive() override;
  void onFrame() override;
};

// The progress bar of the run: its fill shows how far down the track the car has come.
class RunProgress : public Component {
 public:
  Ref<UIImage> fill;
  Ref<GameObject> car;
  float startZ = 0, finishZ = 100;
  void onFrame() override;
};

}  // namespace outwit
