#pragma once
// Finding the level object that answers through the frame, and asking it to finish.
#include "platform/core/engine.h"

namespace outwit {

// What the frame calls on the level object tagged "LevelScript".
class FrameAnswer {
 public:
  virtual ~FrameAnswer() = default;
  virtual void Finish() = 0;
};


// The active object tagged "LevelScript", or null.
GameObject* findLevelScript(Engine& engine);

// Calls Finish() on the first component of `levelScript` that is a FrameAnswer. A missing object
// or one without such a component means doing nothing (false).
bool finishThroughFrame(GameObject* levelScript);

}  // namespace outwit
