#pragma once
// The trophy screen shown after the last level: its close button fades it out and lets the level
// underneath (level 1) be played.
#include "platform/anim/player.h"
#include "platform/core/object.h"

namespace outwit {

class TrophyScript : public Component {
 public:
  Ref<GameObject> hintGO;  // the trophy screen
  Ref<AnimationPlayer> hintScreenAnim;
  bool useOnce = false;  // set by code: the screen is closing

  void CloseHint();

 private:
  Sequence CloseEnum();
};

}  // namespace outwit
