#pragma once
// The arena: a figure the player steers with an on-screen joystick (or the keys), the bot that
// chases it, the bumps, and the walk-in zones that decide something: the start zone and the two
// pads of the timed-choice level, the cylinders of the checkpoint level.
//
// The arena is seen from above: the floor is the picture, "forward" is up the screen and a
// figure moves in the picture's plane.
#include <array>
#include <string>

#include "botmatch/flags.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderers.h"
#include "platform/ui/widgets.h"

namespace outwit {

// --- Steering ---

// The on-screen joystick: a knob dragged inside its ring; value() is the knob's offset, up to 1
// at the ring. It takes the finger on its drawn ring; level input is ignored under an overlay.
class Joystick : public Component {
 public:
  float radius = 0.7f;       // world units of the ring
  Ref<GameObject> knob;      // follows the finger inside the ring
  Vec2 value() const { return value_; }

  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onDisable() override;

 private:
  void follow(Vec2 screen);
  Vec2 value_{0, 0};
};

// Walks its body by the two input axes, the joystick and the keys (W A S D, the arrows), and
// hops when `jumpKey` goes down (or Jump() is called): seen from above, the figure rises towards
// the camera by the fall-off curve (its speed by time in the air, times `jumpMultiplier`) and
// lands when it is back on the floor. The hop is its look only: the body stays on the floor.
class PlayerMove : public Component {
 public:
  std::string horizontalInputName = "Horizontal";
  std::string verticalInputName = "Vertical";
  float movementSpeed = 3.5f;
  Ref<Joystick> joystick;
  Ref<RigidBody> body;

  std::string jumpKey;  // empty: this figure does not hop
  Curve jumpFallOff = Curve::linear({{0, 3.2f}, {0.6f, -3.2f}});
  float jumpMultiplier = 1;
  Ref<GameObject> look;  // what rises (grows a little) during a hop
  bool isJumping = false;
  float height() const { return height_; }

  // The direction asked for this frame (length up to 1).
  Vec2 steering() const;
  // Starts a hop unless one is running.
  void Jump();
  void onCreate() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  float height_ = 0, airTime_ = 0;
  int airFrames_ = 0;
  Vec3 lookScale_{1, 1, 1};
};

// A light knock when the figure walks into a wall.
class MovePlayer : public Component {
 public:
  void onCollisionEnter(Collider& other) override;
};

// --- The bot and the bumps ---

class FollowPlayer : public Component, public FollowPlayerFlags {
 public:
  Ref<RigidBody> rb;
  Ref<GameObject> Player;
  float speed = 5;
  float randomFloat = 0;

  void onFrame() override;

 private:
  Sequence AnswerDelay();
};

class BumpCollision : public Component {
 public:
  float magnitude = 6;
  bool useOnce = false;
  float randomFloat = 0;
  void onCollisionEnter(Collider& other) override;

 private:
  Sequence Stun();
};

// Glides its object once to a target pose, closing in fast.
class SeekPlayer : public Component {
 public:
  Ref<GameObject> views;
  Ref<GameObject> currentVIEW;
  Vec3 currentangel{0, 0, 0};
  bool flag = false, isStarted = false;

  void onFirstActive() override;
  void onFrame() override;
  void Move() { flag = true; }

 private:
  Sequence Glide();
};

// Feeds the figure's position to its renderer's material ("_PlayerPosition" x, y, z, w).
class ProximityXRay : public Component {
 public:
  Ref<GameObject> player;
  Ref<Renderer> render;
  void onFirstActive() override;
  void onFrame() override;
};
class ProximityXray : public ProximityXRay {};

// Counts a block pushed out of the arena.
class DetectBlockOut : public Component {
 public:
  Ref<AnimationPlayer> blockAnim;
  bool useOnce = false;
  void onTriggerEnter(Collider& other) override;
};

class ProgressScript : public Component {
 public:
  static inline ClassFlag<int> progressInt{0};
  void onFirstActive() override { progressInt = 0; }
  void NextRound() {}
};

// --- Walk-in zones ---

// The start zone of the timed-choice level: a countdown, then the short answer window.
class TriggerStart : public Component {
 public:
  static inline ClassFlag<bool> canClick{false};
  std::array<Ref<TextRenderer>, 3> txt01;
  Ref<TextRenderer> txt;
  Ref<GameObject> guessTextGO;
  Ref<AnimationPlayer> cylinderAnim, proxAnim;
  Color redColor{0.85f, 0.2f, 0.2f, 1};

  void onCreate() override { canClick = false; }
  void onTriggerEnter(Collider& other) override;

 private:
  Sequence Timing();
};

// The right pad: solves the level while the window is open, fails it otherwise.
class TriggerPlayer : public Component, public TriggerPlayerFlags {
 public:
  Ref<GameObject> checkmarkGO, wrongGO;
  std::array<Ref<GameObject>, 1> screenGO;
  Ref<AnimationPlayer> cylinderAnim;
  void onCreate() override { useOnce = false; }
  void onTriggerEnter(Collider& other) override;
};

// The wrong pad.
class TriggerOption2 : public Component {
 public:
  Ref<GameObject> wrongGO;
  Ref<AnimationPlayer> cylinderAnim;
  void onTriggerEnter(Collider& other) override;
};

// The failure of a pad: the cross, and the level again 2 s later.
Sequence PadFailure(Component& owner, Ref<GameObject> wrongGO);

// One cylinder of the checkpoint level.
class ActivateCylinderTrigger : public Component {
 public:
  static constexpr int kSafeCylinders = 12;
  static inline ClassFlag<int> checkInt{0};
  static inline ClassFlag<bool> gameOver{false};
  bool isTrap = false;
  Ref<GameObject> screenGO, checkmarkGO, wrongGO, joystickGO;
  bool useOnce = false;

  void onFirstActive() override;
  void onTriggerEnter(Collider& other) override;

 private:
  Sequence Failure();
};

}  // namespace outwit
