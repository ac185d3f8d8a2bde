#pragma once
// The swipe-to-turn and swipe-to-pan levels. One script per level reads the first touch every
// physics step and moves the level's root (EZPOOL) with the finger's sideways movement: it turns
// the set like a turntable about the world's vertical axis, tips it about the view axis, or
// slides it sideways. A swipe to the right gives a negative angle, which brings the left side of
// the set to the front and tips the top to the right.
//
//   Level8Script       turns the set, 135 degrees per full-width swipe, until a trigger
//                      (TriggerLv89, TriggerLv89Part2) stops it with cantSwipe; marks the start.
//   Level8ScriptPart3  the same turn, for looking around only: the level is answered by the
//                      frame's skip button, which calls RewindTime() (the rewind logo shows).
//   Level2ScriptPart2  slides the set along world x, 0.008 / 3 units per pixel; marks the start.
//   Level11Script      turns the tree with its three apples, 225 degrees per full-width swipe,
//                      always (no gates, not even the interface); Apple01()..Apple03() drop an
//                      apple into the basket below (CheckSuccessLv11 counts them).
//   Level21Script      tips the can about the view axis, 225 degrees per full-width swipe; the
//                      level is solved once 15 beans have landed (HitFloor counts them).
//
// The turns read the finger's movement in logical pixels of the 1080-pixel-wide screen.
#include <array>
#include <optional>
#include <vector>

#include "levels/frame_answers/frame_answers.h"
#include "levels/turntables/hit_floor.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "shared/flags.h"
#include "toolkit/level_links.h"

namespace outwit {

class AnimationPlayer;
class RigidBody;

namespace turntables {

// The width of the screen in logical pixels: a full-width swipe.
inline constexpr float kScreenWidth = 1080.0f;

// Touch 0's sideways movement since the last frame, in logical pixels, while it is moving; none
// when no finger is down, touch 0 is not moving, or (with `interfaceBlocks`) the pointer
// `fingerID` is over the interface.
std::optional<float> swipeX(Engine& e, int fingerID, bool interfaceBlocks = true);

// The turn for `dx` pixels at `touchSpeed`: dx x (touchSpeed x -9) / screen width, in degrees.
inline float turnDegrees(float dx, float touchSpeed) { return dx * (touchSpeed * -9.0f) / kScreenWidth; }

// Turns `pool` in place about a world axis by `degrees`.
void turnAbout(GameObject* pool, Vec3 worldAxis, float degrees);

}  // namespace turntables

// The turn-the-set level: swipe to turn the set about the vertical axis until the hidden thing
// reaches its trigger.
class Level8Script : public Component, public Level8ScriptFlags {
 public:
  static constexpr float kTouchSpeed = 15.0f;  // x -9 / screen width: 135 degrees a full swipe

  Ref<GameObject> EZPOOL;          // the set that turns
  float touchSpeed = kTouchSpeed;  // code
  int fingerID = -1;               // code: the pointer handed to the interface test

  void onFirstActive() override;
  void onPhysicsStep() override;
};

// The skip-button level: the set turns under a swipe for looking around, and the frame's skip
// button is the answer. Its flag redirects the skip button from creation until it is destroyed
// (or 0.5 s after the rewind), so no other level's skip button ever looks for it.
class Level8ScriptPart3 : public InterfaceAnswer, public Level8ScriptPart3Flags {
 public:
  static constexpr float kTouchSpeed = 15.0f;

  Ref<GameObject> EZPOOL;                      // the set that turns
  Ref<GameObject> rewindGO;                    // the rewind logo, inactive at start
  std::vector<Ref<AnimationPlayer>> rewindAnim;  // 0: played at the rewind
  float touchSpeed = kTouchSpeed;              // code
  int fingerID = -1;                           // code

  Level8ScriptPart3() : InterfaceAnswer(hintBool) {}

  void onPhysicsStep() override;
  // The skip button's answer: the rewind logo shows, its clip plays, the level is solved.
  void RewindTime();
  // What the frame calls (the skip button, through the object tagged "LevelScript").
  void Finish() override { RewindTime(); }
};

// Slides the set sideways with the finger.
class Level2ScriptPart2 : public Component {
 public:
  static constexpr float kTouchSpeed = 0.008f / 3.0f;  // world units per pixel

  Ref<GameObject> EZPOOL;
  float touchSpeed = kTouchSpeed;
  int fingerID = -1;

  void onPhysicsStep() override;
};

// The apple tree: three apples hang on the turning tree, the third on its far side. A tap drops
// an apple: it stops turning with the tree and falls. The tap buttons are the apples' own tap
// bindings; a used one is switched off.
class Level11Script : public Component {
 public:
  static constexpr float kTouchSpeed = 25.0f;  // 225 degrees a full swipe

  Ref<GameObject> EZPOOL;
  Ref<RigidBody> appleRB01, appleRB02, appleRB03;
  std::array<Ref<GameObject>, 3> appleGO;  // children of EZPOOL
  std::array<Ref<Component>, 3> buttonGO;  // the apples' tap bindings
  float touchSpeed = kTouchSpeed;

  void onPhysicsStep() override;
  void Apple01();
  void Apple02();
  void Apple03();

 private:
  void drop(std::size_t i, RigidBody* rb);
};

// The can of beans: a swipe tips it about the view axis; the level is solved once 15 beans are
// on the floor.
class Level21Script : public Component, public Level21ScriptFlags {
 public:
  static constexpr float kTouchSpeed = 25.0f;
  static constexpr int kBeansToSolve = 15;

  Ref<GameObject> EZPOOL;
  Ref<GameObject> beansTextGO;  // shown at the end
  Ref<GameObject> checkmarkGO;
  float touchSpeed = kTouchSpeed;
  int fingerID = -1;
  bool useOnce = false;  // code: the level has been solved

  void onCreate() override;
  void onPhysicsStep() override;
};

}  // namespace outwit
