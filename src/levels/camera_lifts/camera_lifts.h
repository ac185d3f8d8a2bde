#pragma once
// Level scripts of the camera-lift levels: a vertical swipe lifts or lowers the view, or one thing
// of the picture, until something comes into sight.
//
//   Level53Script       a downward swipe lifts the game camera; at world y 24 the level is solved
//                       (the roof is in view). With dontComplete it only lets the player move the
//                       camera (faster, and never as high), for a level answered elsewhere.
//   Level53ScriptPart2  the thief: tapped, he runs to a new spot (three times); the fourth tap
//                       catches him. Taps less than 0.5 s apart count once.
//   Level53ScriptPart3  the same lift to world y 20, where the hold-to-spin button shows and isSet
//                       lets the spin (Level1ScriptPart5) begin; the level is not solved here.
//   Level77Script       a downward swipe lowers the water; gone (world y -1.2 or below), the bubble
//                       shows, and a tap on it pops it: what it held falls.
//   Level90Script       the drone's switch turns it on (the light flashes white and turns green)
//                       or off (red); only while it is on, an upward swipe lifts it, and at world
//                       y 3 it flies off.
//   Level93Script       an upward swipe raises the water; at world y 1 it floods the building.
//   Level94Script       a downward swipe lowers a picture; at world y -9 the world object is
//                       cleared away and the level is solved.
//   Level95Script       a downward swipe lowers the hat; at world y -7 it is on, and the party
//                       starts.
//
// Every swipe reads the first touch in each physics step while it moves and is not over the
// interface, and is ignored while the level is solved or an overlay covers it. The camera movers
// add a position limiter to the game camera when they are enabled (x held at 0, z at -5, y
// between 1 and 30, or 23 with dontComplete); the camera is rebuilt with the game scene, so the
// next level's camera starts untouched.
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/class_state.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"

namespace outwit {

class AnimationPlayer;
class AudioSource;
class Camera;
class CharacterAnimator;
class Material;
class RigidBody;

namespace content {
class Obj;
}

namespace camera_lifts {
// A thing the player may take for the answer: a tap on it (a down and an up on it, so a swipe that
// starts on it does not count) wobbles it, buzzes low and pulses failure. It never solves and
// counts no wrong attempt. Call it after the thing is drawn: it fits its collider to the picture.
void wrongTap(content::Obj& o);

// This physics step's vertical movement of the first touch in logical pixels (up positive), when
// it is moving and not over the interface (pointer `fingerID`); nothing otherwise.
std::optional<float> swipeDy(Engine& e, int fingerID);
}  // namespace camera_lifts

// Lifts the game camera; solves the level at world y 24 unless dontComplete.
class Level53Script : public Component {
 public:
  static constexpr float kTouchSpeed = 0.005f;
  static constexpr float kFreeTouchSpeed = 0.0075f;  // with dontComplete
  static constexpr float kGoalY = 24.0f;
  static constexpr float kVolume = 0.3f;

  // --- Template ---
  float touchSpeed = kTouchSpeed;
  int fingerID = -1;
  bool dontComplete = false;
  bool playSound = false;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the goal is reached
  Ref<GameObject> checkmarkGO;

  // --- Code ---
  Ref<GameObject> parentTrans;  // the game camera's object
  Ref<Camera> mainCam;

  void onEnable() override;
  void onPhysicsStep() override;
};

// Lifts the game camera to world y 20, where the spin button shows.
class Level53ScriptPart3 : public Component {
 public:
  static constexpr float kTouchSpeed = 0.005f;
  static constexpr float kTopY = 20.0f;
  static constexpr float kVolume = 0.3f;
  static inline ClassFlag<bool> isSet{false};  // the top is reached: the spin may begin

  float touchSpeed = kTouchSpeed;
  int fingerID = -1;
  bool dontComplete = false;
  bool playSound = false;
  Ref<GameObject> buttonGO;  // the hold-to-spin button, shown at the top
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the top is reached

  Ref<GameObject> parentTrans;
  Ref<Camera> mainCam;
  bool reached = false;  // the top has been reached (once)

  void onEnable() override;
  void onPhysicsStep() override;
};

// The thief who runs away: four taps, at least 0.5 s apart, catch him.
class Level53ScriptPart2 : public Component {
 public:
  static constexpr float kLockSeconds = 0.5f;
  static constexpr float kVolume = 0.4f;
  static constexpr int kCatches = 4;

  Ref<AnimationPlayer> thiefAnim;  // "ThiefAnim001".."ThiefAnim003" move him on
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: caught, 1: he runs
  Ref<GameObject> checkmarkGO;

  int thiefInt = 0;
  bool useOnce = false;  // the tap lock runs

  void onFirstActive() override { thiefInt = 0; }
  void Find();

 private:
  Sequence LockEnum();
};

// Swipe the water away (down), then pop the bubble.
class Level77Script : public Component {
 public:
  static constexpr float kTouchSpeed = 0.005f;
  static constexpr float kGoneY = -1.2f;
  static constexpr float kVolume = 0.4f;

  float touchSpeed = kTouchSpeed;
  int fingerID = -1;
  Ref<GameObject> parentTrans;  // the water
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the pop
  Ref<AudioSource> audioSource2;  // the water's running sound
  Ref<GameObject> bubbleGO;       // shown when the water is gone
  Ref<GameObject> bubblesGO;      // hidden when the bubble pops
  Ref<RigidBody> rb;              // what the bubble holds
  Ref<GameObject> checkmarkGO;

  bool cantMoveBubble = false;  // the water is gone
  bool useOnce = false;         // the bubble has popped

  void onPhysicsStep() override;
  void PopBubble();
};

// The drone: switched on, it can be swiped up; at world y 3 it flies off.
class Level90Script : public Component {
 public:
  static constexpr float kTouchSpeed = 0.001f;
  static constexpr float kFlyY = 3.0f;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kVolume = 0.15f;

  float touchSpeed = kTouchSpeed;
  int fingerID = -1;
  Ref<GameObject> parentTrans;  // the drone
  std::shared_ptr<Material> colorMat;  // its status light
  Color redColor{1, 0, 0, 1};
  Color whiteColor{1, 1, 1, 1};
  Color greenColor{0, 1, 0, 1};
  bool canFly = false;  // switched on
  Ref<AnimationPlayer> droneAnim;  // flying off
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: flight, 1: switched on
  Ref<GameObject> checkmarkGO;

  bool flown = false;

  void onFirstActive() override;
  void onPhysicsStep() override;
  void ChangeColor();

 private:
  Sequence FadeEnum();
};

// Raise the water until it floods the building.
class Level93Script : public Component {
 public:
  static constexpr float kTouchSpeed = 0.002f;
  static constexpr float kFloodY = 1.0f;

  float touchSpeed = kTouchSpeed;
  int fingerID = -1;
  Ref<GameObject> parentTrans;  // the water
  std::vector<std::shared_ptr<Material>> mats;  // 0-2: set to whiteColor at the start
  Color whiteColor{1, 1, 1, 1};
  Ref<AudioSource> audioSource2;  // the flood
  Ref<GameObject> checkmarkGO;

  bool cantMoveBubble = false;  // flooded

  void onFirstActive() override;
  void onPhysicsStep() override;
};

// Lower the picture until the world object is cleared away.
class Level94Script : public Component {
 public:
  static constexpr float kTouchSpeed = 0.002f;
  static constexpr float kGoalY = -9.0f;

  float touchSpeed = kTouchSpeed;
  int fingerID = -1;
  Ref<GameObject> parentTrans;
  Ref<GameObject> worldGO;
  Ref<GameObject> checkmarkGO;

  void onPhysicsStep() override;
};

// Lower the hat until it is on; then the party.
class Level95Script : public Component {
 public:
  static constexpr float kTouchSpeed = 0.0025f;
  static constexpr float kGoalY = -7.0f;
  static constexpr float kVolume = 0.2f;

  float touchSpeed = kTouchSpeed;
  int fingerID = -1;
  Ref<GameObject> parentTrans;  // the hat
  Ref<CharacterAnimator> m_animator;
  bool isPartyHat = false;
  std::shared_ptr<Material> thisMat;
  Color thisColor{1, 1, 1, 1};
  Ref<GameObject> worldGO, worldGO2;  // hidden at the goal
  Ref<GameObject> worldGO3;           // shown at the goal
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the party
  Ref<GameObject> checkmarkGO;

  void onFirstActive() override;
  void onPhysicsStep() override;
  void CharacterRunAnimation();

 private:
  Sequence DanceEnum();
};

}  // namespace outwit
