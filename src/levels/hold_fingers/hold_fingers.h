#pragma once
// Level scripts of the levels that want a finger to stay down: the hold-to-spin snowman and the
// two-finger presses. Their operations are bound to the pointer going down and coming up on the
// objects (PressBinding), for each finger on its own.
//
//   Level1ScriptPart4  holding the snowman spins it ever faster (50, 150, 450, 1800 degrees a
//                      second); once the hold amount (0.03 a physics step) reaches holdTime it
//                      melts: solved. Letting go early resets the amount, spins down and locks
//                      input for 0.5 s.
//   Level3ScriptPart3  both ends of the bridge held at once (one held, the other pressed): solved.
//   Level3ScriptPart4  both hearts held at once: they merge (once) into the heart the player then
//                      carries to the answer; the merge itself does not solve.
#include <array>
#include <functional>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "shared/builder.h"

namespace outwit {

class AnimationPlayer;
class AudioSource;

// Runs `down` when the object is pressed (the first finger goes down on its collider) and `up`
// when it is let go (the last of those fingers comes up, wherever it is by then): two fingers on
// one button hold one button. A tap binding, so the level rules see a thing that takes the finger.
class PressBinding : public content::TapBinding {
 public:
  std::function<void()> down;
  std::function<void()> up;
  int fingers = 0;  // code: fingers pressing it now

  void onPointerDown(const PointerEvent&) override {
    if (fingers++ == 0 && down) down();
  }
  void onPointerUp(const PointerEvent&) override {
    if (fingers == 0) return;
    if (--fingers == 0 && up) up();
  }
};

// Hold to spin until it melts.
class Level1ScriptPart4 : public Component {
 public:
  static constexpr float kStep = 0.03f;  // hold amount a physics step
  static constexpr float kSpinDownSeconds = 0.5f;

  // --- Template ---
  Ref<GameObject> objectRot;  // turns about its own y axis
  float holdTime = 50;        // hold amount needed
  Ref<GameObject> checkmarkGO;
  Ref<AnimationPlayer> snowmanAnim;  // the melt

  // --- Code ---
  float startTime = 0;  // hold amount so far
  float speed = 0;      // degrees a second
  bool holdBool = false;
  bool cantClick = false;
  bool useOnce = false;  // solved
  bool useOnce2 = false, useOnce3 = false, useOnce4 = false, useOnce5 = false;  // speed stages

  void HoldDown();
  void HoldUp();
  void onPhysicsStep() override;

 private:
  Sequence SpinDownEnum();
};

// Two fingers at once: what both two-finger scripts count.
class TwoFingerScript : public Component {
 public:
  int successInt = 0;  // code: buttons held now

  void onFirstActive() override { successInt = 0; }
  void ClickButtonDown1() { press(); }
  void ClickButtonDown2() { press(); }
  void ClickButtonUp1() { successInt -= 1; }
  void ClickButtonUp2() { successInt -= 1; }

 protected:
  virtual bool ignoresPresses() const { return false; }
  virtual void bothHeld() = 0;

 private:
  void press();
};

// Both ends of the bridge: solved.
class Level3ScriptPart3 : public TwoFingerScript {
 public:
  std::array<Ref<AnimationPlayer>, 3> anim;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: 0.5
  Ref<GameObject> checkmarkGO;

 protected:
  void bothHeld() override;
};

// Both hearts: they merge into the one heart that is carried to the answer.
class Level3ScriptPart4 : public TwoFingerScript {
 public:
  static constexpr float kMergeSeconds = 0.5f;

  Ref<GameObject> buttonGO;  // the two heart buttons' parent
  Ref<GameObject> loveGO;    // the two hearts
  Ref<GameObject> loveGO2;   // the merged heart, inactive until the merge
  std::array<Ref<AnimationPlayer>, 2> loveAnim;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: 0.5
  bool useOnce = false;       // code: merged

 protected:
  bool ignoresPresses() const override { return useOnce; }
  void bothHeld() override;

 private:
  Sequence MergeEnum();
};

}  // namespace outwit
