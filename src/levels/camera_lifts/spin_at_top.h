#pragma once
// The hold-to-spin of the tall building (level 97): once the view has been lifted to the top
// (Level53ScriptPart3::isSet), pressing and holding the building spins it ever faster (50, 150,
// 450, then 1800 degrees a second); held long enough (holdTime, counted in steps of 0.03 a physics
// step) it gives up its jewel and the level is solved. Letting go early slows it to a stop over
// 0.5 s, during which presses are ignored, and the count starts again.
#include <functional>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/class_state.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"

namespace outwit {

class AudioSource;

class Level1ScriptPart5 : public Component {
 public:
  static constexpr float kStep = 0.03f;        // hold amount per physics step
  static constexpr float kStartSpeed = 50.0f;  // degrees a second
  static constexpr float kSpinDownSpeed = 25.0f;
  static constexpr float kSpinDownSeconds = 0.5f;
  static constexpr float kVolume = 0.3f;
  static inline ClassFlag<bool> canSpin{false};  // cleared at the start; nothing else reads it

  // --- Template ---
  Ref<GameObject> objectRot;  // turns about its own y axis
  float holdTime = 50;
  Ref<GameObject> checkmarkGO;
  Ref<GameObject> jewelGO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the jewel

  // --- Code ---
  float startTime = 0;
  float speed = 0;
  bool holdBool = false;
  bool cantClick = false;
  bool useOnce = false;                                  // solved
  bool useOnce2 = false, useOnce3 = false, useOnce4 = false;  // speed stages of this hold

  void onFirstActive() override { canSpin = false; }
  void onPhysicsStep() override;
  void HoldDown();
  void HoldUp();

 private:
  Sequence SpinDownEnum();
};

}  // namespace outwit
