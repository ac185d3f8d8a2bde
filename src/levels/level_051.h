#pragma once
// Level 51's own component, declared for its tests; the template is level_051.cpp.
#include <memory>
#include <string>
#include <vector>

#include "levels/frame_answers/frame_answers.h"
#include "platform/render/material.h"

namespace outwit {

// The hint-button level: the hint button lights a lamp and solves the level; the hint panel
// never opens, so the rating is not lowered.
class Level92ScriptPart2 : public InterfaceAnswer, public Level92ScriptPart2Flags {
 public:
  static constexpr float kLightFadeSeconds = 0.25f;
  static constexpr float kFlickerPause = 0.3f;
  static constexpr float kFlashGap = 0.1f;
  static constexpr int kFlashes = 3;
  static constexpr float kSwitchVolume = 0.5f;

  std::shared_ptr<Material> lightMat;  // the lamp's material
  Color blackColor{0, 0, 0, 1};        // lamp off
  Color yellowColor{1, 0.85f, 0.2f, 1};  // lamp on
  Ref<GameObject> lightGO;              // the glow, activated by Finish()
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the switch sound

  Level92ScriptPart2() : InterfaceAnswer(hintBool) {}

  void onCreate() override;
  void Finish() override;

 private:
  Sequence FlickerEnum();
  // Fades lightMat's colour to `to` over `secs`; a new fade replaces the running one.
  void fadeLamp(Color to, float secs);
  Sequence LampFadeEnum(Color from, Color to, float secs);
};

}  // namespace outwit
