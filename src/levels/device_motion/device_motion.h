#pragma once
// Level scripts of the device-motion levels: the phone itself is the answer. Each polls the motion
// sensor every frame and fires once per template; none of them waits for the level's input guard
// (a shake or a turn counts whenever the level is loaded, also under the hint panel).
//
//   Shake (acceleration of at least sqrt(5) g, squared length 5):
//     Level80Script, Level85Script  the shake sound, the idle clip stops, the body falls, `anim2`
//                                   plays; something else of the template finishes the level
//     Level86Script                 the shake sound, `thisGO2` is swapped for `thisGO`; solved
//     Level87Script                 solved, and ten bodies fall with a heavy pulse
//   Orientation (the sensor's physical reading; the game screen stays in portrait):
//     Level81Script                 upside down: solved
//     Level84Script                 upside down: "Must go down!", a body falls; solved
//     Level84ScriptPart2            landscape right: solved (landscape left does nothing)
//     Level84ScriptPart3            upside down: `anim` plays; something else finishes the level
#include <array>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/input/input.h"

namespace outwit {

class AnimationPlayer;
class AudioSource;
class RigidBody;

namespace device_motion {
inline constexpr float kShakeSquared = 5;  // squared length, in g
// Whether an acceleration reading is a shake.
inline bool isShake(Vec3 g) { return glm::dot(g, g) >= kShakeSquared; }
}  // namespace device_motion

// What every shake script keeps: the reading of this frame and whether it has fired.
class ShakeScript : public Component {
 public:
  Vec3 accelerationDir{0, 0, 0};  // code: the last reading, in g
  bool useOnce = false;           // code: fired

  void onFrame() override;

 protected:
  virtual void fire() = 0;
};

// Shake: the object is let go and falls; another component finishes the level.
class Level80Script : public ShakeScript {
 public:
  Ref<AnimationPlayer> anim;   // the idle clip, stopped
  Ref<AnimationPlayer> anim2;  // played (its default clip)
  Ref<RigidBody> rb;           // the object that falls
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the shake sound (0.5)

 protected:
  void fire() override;
};

// The same as Level80Script, for a second thing of the same kind.
class Level85Script : public Level80Script {};

// Shake: one object is swapped for another; solved.
class Level86Script : public ShakeScript {
 public:
  Ref<GameObject> thisGO2;  // hidden
  Ref<GameObject> thisGO;   // shown
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the shake sound (0.5)
  Ref<GameObject> checkmarkGO;

 protected:
  void fire() override;
};

// Shake: solved, and the ten bodies fall.
class Level87Script : public ShakeScript {
 public:
  std::array<Ref<RigidBody>, 10> rb;
  Ref<GameObject> checkmarkGO;

 protected:
  void fire() override;
};

// What every orientation script keeps.
class OrientationScript : public Component {
 public:
  bool useOnce = false;  // code: fired

  void onFrame() override;

 protected:
  virtual DeviceOrientation wanted() const { return DeviceOrientation::PortraitUpsideDown; }
  virtual void fire() = 0;
};

// Upside down: solved.
class Level81Script : public OrientationScript {
 public:
  Ref<GameObject> checkmarkGO;

 protected:
  void fire() override;
};

// Upside down: the text says "Must go down!", the body falls; solved.
class Level84Script : public OrientationScript {
 public:
  Ref<Component> txt;          // a UIText or a TextRenderer
  Ref<AnimationPlayer> anim;   // played
  Ref<AnimationPlayer> anim2;  // stopped
  Ref<RigidBody> rb;           // falls
  Ref<GameObject> checkmarkGO;

 protected:
  void fire() override;
};

// Landscape right: solved.
class Level84ScriptPart2 : public OrientationScript {
 public:
  Ref<GameObject> checkmarkGO;

 protected:
  DeviceOrientation wanted() const override { return DeviceOrientation::LandscapeRight; }
  void fire() override;
};

// Upside down: `anim` plays; another component finishes the level.
class Level84ScriptPart3 : public OrientationScript {
 public:
  Ref<AnimationPlayer> anim;

 protected:
  void fire() override;
};

}  // namespace outwit
