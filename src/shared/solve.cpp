/*
 * Raises the shared finished flag, then shows the level's mark if wired.
 */
#include "shared/solve.h"

#include "shared/flags.h"
#include "shared/refs.h"

namespace outwit {

void solveLevel(const Ref<GameObject>& checkmarkGO) {
  BalloonMainScriptFlags::gameFinished = true;
  refs::setActive(checkmarkGO, true);
}

}  // namespace outwit
