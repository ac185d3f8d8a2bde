#pragma once
// Level 55's own component, declared for its tests; the template is level_055.cpp.
#include <memory>
#include <string>
#include <vector>

#include "levels/frame_answers/frame_answers.h"

namespace outwit {

// Level 55: the picture's caption reads "Level ?"; a tap corrects it, which solves the level.
class Level63ScriptPart2 : public Component {
 public:
  static constexpr const char* kWrongCaption = "Level ?";

  Ref<Component> levelText;          // the caption in the picture (a UIText or a TextRenderer)
  Ref<AnimationPlayer> textAnim;     // its default clip plays when the caption is corrected
  Ref<GameObject> checkmarkGO;
  Ref<GameObject> levelTextGO;       // code: the frame's own caption (tag "LevelText"), hidden

  void onFirstActive() override;
  // Bound to a tap on the caption. No once-guard: a second tap repeats the same steps.
  void CheckLevel();
};

}  // namespace outwit
