/*
 * Finds the level object by its tag and forwards a finish request to it, reporting whether one was
 * made.
 */
#include "shared/frame_answer.h"

namespace outwit {

GameObject* findLevelScript(Engine& engine) { return engine.findWithTag("LevelScript"); }

bool finishThroughFrame(GameObject* levelScript) {
  if (!levelScript) return false;
  FrameAnswer* answer = levelScript->get<FrameAnswer>();
  if (!answer) return false;
  answer->Finish();
  return true;
}

}  // namespace outwit
