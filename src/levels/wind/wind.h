#pragma once
// Level scripts of the wind-clearing levels: the player's finger is a gust. The level script sets
// the scene up (the wind maker under the main camera, which turns orthographic, size 3.2) and
// counts the loose things still to go; each loose thing carries a DetectWind.
//
//   Level5Script, Level5ScriptPart2, Level5ScriptPart3, Level5ScriptPart4: 8, 4, 19 and 3 things
//   (their class-wide blockInt, set again on every enable). When it reaches 0 the level is solved;
//   Part4 then also hands its 18 bodies to physics, so that the rest of the picture collapses.
//   DetectWind: touched by the wind (a trigger tagged "windArea") the thing comes loose and falls;
//   entering the zone tagged "Out" below the picture it is counted out, once.
#include <array>
#include <functional>

#include "platform/core/class_state.h"
#include "platform/core/object.h"

namespace outwit {

class AnimationPlayer;
class Camera;
class RigidBody;

struct Level5ScriptFlags {
  static inline ClassFlag<int> blockInt{8};
};
struct Level5ScriptPart2Flags {
  static inline ClassFlag<int> blockInt{20};
};
struct Level5ScriptPart3Flags {
  static inline ClassFlag<int> blockInt{19};
};
struct Level5ScriptPart4Flags {
  static inline ClassFlag<int> blockInt{8};
};

// What the four variants share.
class WindClearingScript : public Component {
 public:
  static constexpr float kOrthographicSize = 3.2f;

  // --- Template ---
  std::function<GameObject*(Engine&)> windTouchGO;  // the wind maker, made on enable
  Ref<GameObject> checkmarkGO;

  // --- Code ---
  Ref<GameObject> parentTrans;  // the main camera's object
  Ref<Camera> mainCam;
  Ref<GameObject> windGO;  // the object tagged "WindTag"

  void onEnable() override;
  void onPhysicsStep() override;

 protected:
  virtual ClassFlag<int>& counter() = 0;
  virtual int startCount() const = 0;
  virtual void solved() {}
};

class Level5Script : public WindClearingScript, public Level5ScriptFlags {
 protected:
  ClassFlag<int>& counter() override { return Level5ScriptFlags::blockInt; }
  int startCount() const override { return 8; }
};

class Level5ScriptPart2 : public WindClearingScript, public Level5ScriptPart2Flags {
 protected:
  ClassFlag<int>& counter() override { return Level5ScriptPart2Flags::blockInt; }
  int startCount() const override { return 4; }
};

class Level5ScriptPart3 : public WindClearingScript, public Level5ScriptPart3Flags {
 protected:
  ClassFlag<int>& counter() override { return Level5ScriptPart3Flags::blockInt; }
  int startCount() const override { return 19; }
};

class Level5ScriptPart4 : public WindClearingScript, public Level5ScriptPart4Flags {
 public:
  std::array<Ref<RigidBody>, 18> rb;  // released once solved
  bool useOnce = false;

 protected:
  ClassFlag<int>& counter() override { return Level5ScriptPart4Flags::blockInt; }
  int startCount() const override { return 3; }
  void solved() override;
};

// On every loose thing (a 3D body, kinematic at the start, and an animation player).
class DetectWind : public Component {
 public:
  bool part2 = false, part3 = false, part4 = false;  // whose count to lower (none: Level5Script)
  Ref<RigidBody> rb;           // code
  Ref<AnimationPlayer> anim;   // code
  bool useOnce = false;        // came loose
  bool useOnce2 = false;       // counted out

  void onFirstActive() override;
  void onTriggerEnter(Collider& other) override;
};

namespace content::levels {
// The wind maker both wind levels use: a 2D body that follows the finger (DragScript), tagged
// "WindTag", with its gust, a trigger tagged "windArea" that shows a puff of wind and pushes
// what it has loosened along `push` (newtons, towards +x), only while a finger is down.
GameObject* windMaker(Engine& e, float push);
}  // namespace content::levels

}  // namespace outwit
