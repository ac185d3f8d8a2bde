#pragma once
// Level 90's own component, declared for its tests; the template is level_090.cpp.
#include <memory>
#include <string>
#include <vector>

#include "levels/frame_answers/frame_answers.h"

namespace outwit {

// Level 90: feed the zombie all four texts, the level caption among them.
class Level63Script : public FeedingLevel {
 public:
  static constexpr int kItems = 4;

  Ref<Component> levelText;     // the caption in the picture, one of the items
  Ref<GameObject> levelTextGO;  // code: the frame's own caption, hidden

  Level63Script() : FeedingLevel(kItems) {}
  void onFirstActive() override;
};

}  // namespace outwit
