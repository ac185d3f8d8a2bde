#pragma once
// The tap indicator: a short effect where the player touches the screen, while a level is
// being played and no overlay covers it.
#include "platform/anim/player.h"
#include "platform/core/object.h"

namespace outwit {

class DetectClickOnScreen : public Component {
 public:
  Ref<GameObject> image;        // moved to the touch point (a UI object anchored bottom left)
  Ref<AnimationPlayer> anim;    // its default clip is the tap effect

  void onPhysicsStep() override;
};

}  // namespace outwit
