#pragma once
// Dragging scene objects with a finger.
//
//   DragObject (and its ball-level variants DragObjectLv3, DragObjectLv3Part2): on the object
//     itself, driven by its collider's pointer events. The object follows the finger at the screen
//     depth it had when picked up, the grabbed point staying under the finger; on release it can
//     be handed to physics so that it falls.
//   DragDropScript, DragDropScriptAddRB: one instance anywhere; each frame it polls the primary
//     pointer, picks the collider under it with a ray and drags that object.
//   DragScript, DragFingerMove: a 2D body chasing the first touch by its velocity.
//   DragOnEnable: carries nothing and does nothing; templates may carry it.
//
// Whatever the three pointer drags carry stays in the picture: once let go, a thing that leaves
// the level area (falling through the floor, thrown off a side) is brought back and comes to rest
// on its edge. A DragObject also answers where it is let go (toolkit/not_this.h): a wrong thing
// over a target, or the answer on a wrong thing, is answered there and can be sent back.
//
// The success checks read DragObject::held (or, for things no DragObject carries,
// DragObject::holdingDownBool) to wait until the player lets go.
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/class_state.h"
#include "platform/core/object.h"
#include "shared/builder.h"

namespace outwit {

class AnimationPlayer;
class AudioSource;
class RigidBody;
class RigidBody2D;

namespace toolkit {

// A rectangle of the level's plane (world x and y).
struct PictureBounds {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
};

// The level area (content::area, down to the foot of the picture, kFoot) grown to take in `also`.
PictureBounds levelAreaWith(PictureBounds also);
// The world rectangle, at the object's depth, round what it draws (content::drawnRect); its
// position when it draws nothing.
PictureBounds pictureBounds(const GameObject& o);
// Brings a thing the player has let go of back inside `keepIn` if its picture has left it: below,
// it comes to rest on the lower edge (its body stops, kinematic and without gravity, as it waited
// at the start), one beyond a side or the top is put back on that edge and stops moving outwards.
// Returns whether it was moved.
bool keepInside(GameObject& o, RigidBody* rb, const PictureBounds& keepIn);

}  // namespace toolkit

class DragObject : public Component {
 public:
  // A drag object is being held (false on first activation, true on pick-up, false on release).
  static inline ClassFlag<bool> holdingDownBool{false};
  static constexpr float kReturnSpeed = 7.0f;  // units per second, gliding back (sendBack)

  // --- Template ---
  bool addFailInt = false;      // every pick-up counts as a wrong attempt
  bool freezeRot = false;       // while held: rotation frozen, object upright
  bool dontUseGravity = false;  // never handed to physics (no rigid body needed)

  // --- Code ---
  Ref<RigidBody> rb;
  Vec3 mOffset{0, 0, 0};  // object position minus the pointer's world point at pick-up
  float mZCoord = 0;      // the object's screen depth at pick-up
  bool held = false;      // this very object is in the player's hand
  Vec3 pickedUpAt{0, 0, 0};  // where it was when the player last picked it up
  toolkit::PictureBounds keepIn;  // where it comes to rest: the level area and where it started
  bool returning = false;  // gliding back to pickedUpAt

  void onFirstActive() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPhysicsStep() override;
  void onFrame() override;

  // The main camera's world point of (pointer x, pointer y, mZCoord).
  Vec3 GetMouseAsWorldPoint() const;
  // Glides back to where the player picked it up and waits there as it waited at the start
  // (kinematic, without gravity). A new pick-up stops the glide.
  void sendBack();
};

// The ball of the colour level: it moves only while Level3Script::matInt is 1.
class DragObjectLv3 : public Component {
 public:
  static inline ClassFlag<bool> holdingDownBool{false};

  bool freezeRot = false;
  bool dontUseGravity = false;
  Ref<RigidBody> rb;
  Vec3 mOffset{0, 0, 0};
  float mZCoord = 0;
  bool held = false;
  toolkit::PictureBounds keepIn;

  void onFirstActive() override;
  void onPhysicsStep() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  Vec3 GetMouseAsWorldPoint() const;
};

// The ball of the colour level's second version (Level3ScriptPart2::matInt); with `part2`, picking
// it up stops the saw's animation.
class DragObjectLv3Part2 : public Component {
 public:
  static inline ClassFlag<bool> holdingDownBool{false};

  bool freezeRot = false;
  bool dontUseGravity = false;
  bool part2 = false;
  Ref<AnimationPlayer> sawAnim;
  Ref<RigidBody> rb;
  Vec3 mOffset{0, 0, 0};
  float mZCoord = 0;
  bool held = false;
  toolkit::PictureBounds keepIn;

  void onFirstActive() override;
  void onPhysicsStep() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  Vec3 GetMouseAsWorldPoint() const;
};

// Drags whatever collider the primary pointer goes down on. No level gates, no feedback.
class DragDropScript : public Component {
 public:
  Ref<GameObject> getTarget;       // picked at the last press, or none
  bool isMouseDragging = false;
  Vec3 positionOfScreen{0, 0, 0};  // the target's screen position at pick-up (z: drag depth)
  Vec3 offsetValue{0, 0, 0};       // target position minus the pointer's world point at pick-up

  void onFrame() override;
  // The object of the first collider under the pointer (a ray from the main camera), or null.
  GameObject* ReturnClickedObject() const;

 protected:
  // Called on release with a target held, after it was put back onto z = 0.
  virtual void released() {}
};

// As DragDropScript; on release it also hands its own carrier's body to physics.
class DragDropScriptAddRB : public DragDropScript {
 public:
  Ref<RigidBody> thisRB;  // the carrier's body (fetched on first activation)

  void onFirstActive() override;

 protected:
  void released() override;
};

// A 2D body steered towards the first touch, with a wind object, a cursor animation and a sound
// while a finger is down.
class DragScript : public Component {
 public:
  static constexpr float kMoveSpeed = 50;

  // --- Template ---
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: started when the finger goes down
  Ref<AnimationPlayer> cursorAnim;
  Ref<GameObject> windGO;  // active only while a finger is down

  // --- Code ---
  Ref<RigidBody2D> rb;
  float moveSpeed = kMoveSpeed;
  Vec3 touchPosition{0, 0, 0};
  Vec3 direction{0, 0, 0};
  bool useOnce = false;

  void onFirstActive() override;
  void onFrame() override;
};

// The bare touch follower: velocity towards touch 0, no gates, no effects.
class DragFingerMove : public Component {
 public:
  static constexpr float kMoveSpeed = 10;

  Ref<RigidBody2D> rb;
  float moveSpeed = kMoveSpeed;
  Vec3 touchPosition{0, 0, 0};
  Vec3 direction{0, 0, 0};

  void onFirstActive() override;
  void onFrame() override;
};

// No fields, no behaviour; nothing reads it.
class DragOnEnable : public Component {};

namespace toolkit {

// How a draggable object is set up (the DragObject switches).
struct DragSetup {
  bool dontUseGravity = false;  // never handed to physics: it stays exactly where it is dropped
  bool freezeRot = false;       // upright while held
  bool addFailInt = false;      // every pick-up is a wrong attempt
  float mass = 1.0f;
};

// The builder step that makes an object draggable: a DragObject on a body that is kinematic and
// without gravity until the first release (with dontUseGravity it stays so for good; the body is
// still needed so that the moving collider meets static trigger zones).
//   root.child("Cow").emoji(...).box(1.2f, 1).tag("Success").apply(toolkit::draggable());
std::function<void(content::Obj&)> draggable(DragSetup setup = {});

}  // namespace toolkit

}  // namespace outwit
