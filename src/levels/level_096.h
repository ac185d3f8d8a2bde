#pragma once
// Level 96's own component, declared for its tests; the template is level_096.cpp.
#include <memory>
#include <string>
#include <vector>

#include "levels/frame_answers/frame_answers.h"

namespace outwit {

// Level 96: press the levels button ("change the level"). Swipes only pan the picture sideways,
// without bounds and without counting as the first move.
class Level92ScriptPart4 : public InterfaceAnswer, public Level92ScriptPart4Flags {
 public:
  static constexpr float kTouchSpeed = 0.005f;

  Ref<GameObject> EZPOOL;           // the picture's root, panned in world x
  float touchSpeed = kTouchSpeed;   // world units per pixel of finger movement
  int fingerID = -1;                // the pointer handed to the interface hit test

  Level92ScriptPart4() : InterfaceAnswer(hintBool) {}

  void onPhysicsStep() override;
};

}  // namespace outwit
