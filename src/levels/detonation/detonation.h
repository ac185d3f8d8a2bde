#pragma once
// Level scripts of the levels that end with something breaking apart.
//
//   Level7Script       the bouncing TNT crate: its switch (ChangeAnim) stops it where it is, in
//                      mid-air or not, and starts it again; Detonate blows it up (the script takes
//                      the tap at any time: the template decides when the crate can be reached).
//                      The switch reads "GO!" while the crate bounces and "STOP" while it is
//                      stopped.
//   Level7ScriptPart2  the vehicle with its engine running: the "ON" label (ChangeAnim) turns it
//                      off ("OFF", green) and on again; only while it is off is its tap target up,
//                      and Detonate (once) blows it up.
//   Level13Script      on every thing that can be sliced: the dragged word ("Success") passing
//                      through cuts it in two (once), with a slicing sound and a small blast; the
//                      second thing sliced in the level solves it (the fourth when that thing has
//                      part2).
#include <array>
#include <memory>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/class_state.h"

namespace outwit {

class AnimationPlayer;
class AudioSource;
class Explosion;
class Material;
class ParticleSystem;
class Renderer;
class RigidBody;

class Level7Script : public Component {
 public:
  static constexpr float kBeatScale = 0.1f;

  // --- Template ---
  std::array<Ref<RigidBody>, 2> rb;  // the crate's parts, released by the blast
  Ref<AnimationPlayer> buttonAnim;   // the switch's press
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the blast (0.4), 1: the switch (0.5)
  std::shared_ptr<Material> redGreenMat;
  Color redColor{1, 0, 0, 1};
  Color greenColor{0, 1, 0, 1};
  Ref<AnimationPlayer> bombAnim;  // the crate's bounce
  Ref<GameObject> bombGO;         // the crate
  Ref<ParticleSystem> particles;  // the blast
  Ref<Component> text;            // the switch's label (a UIText or a TextRenderer)
  Ref<GameObject> checkmarkGO;

  // --- Code ---
  bool isChanged = false;  // stopped

  void onFirstActive() override;
  void ChangeAnim();
  void Detonate();
};

class Level7ScriptPart2 : public Component {
 public:
  // --- Template ---
  Ref<GameObject> buttonGO;           // the vehicle's tap target, up only while the engine is off
  std::array<Ref<RigidBody>, 5> rb;  // the vehicle's parts
  Ref<AudioSource> audioSource;      // the engine's loop
  Ref<AudioSource> audioSource2;     // the effects
  std::vector<ClipPtr> clip;         // 0: the switch (0.5), 2: the blast (0.3)
  Ref<Component> onOffText;          // a UIText or a TextRenderer
  Color redColor{1, 0, 0, 1};
  Color greenColor{0, 1, 0, 1};
  Ref<AnimationPlayer> bombAnim;   // the running vehicle
  Ref<AnimationPlayer> bombAnim2;  // the blast
  Ref<GameObject> checkmarkGO;

  // --- Code ---
  bool isChanged = false;  // off
  bool useOnce = false;    // blown up

  void onFirstActive() override;
  void ChangeAnim();
  void Detonate();

 private:
  void engineSound(bool on);
};

// The count of things sliced in this level, shared by every sliceable thing.
struct Level13ScriptFlags {
  static inline ClassFlag<int> levelInt{0};
};

class Level13Script : public Component, public Level13ScriptFlags {
 public:
  // --- Template ---
  bool part2 = false;  // sliced last, this thing wins only as the fourth
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // five slicing sounds (0.4)
  Ref<Explosion> explosionScript;
  Ref<GameObject> halfGO;  // the two halves (an inactive child)
  Ref<Renderer> meshRend;  // the whole thing's look
  Ref<GameObject> worldGO;
  bool isSet = false;  // remove worldGO instead of hiding meshRend
  Ref<GameObject> checkmarkGO;

  // --- Code ---
  bool useOnce = false;
  int randomInt = 0;

  void onEnable() override { levelInt = 0; }
  void onTriggerEnter(Collider& other) override;
};

}  // namespace outwit
