#pragma once
// Solving the level: the one way every success path says so. The controller sees
// gameFinished on its next physics step and plays the success sequence.
#include "platform/core/object.h"

namespace outwit {

// Sets gameFinished and shows the level's solved mark (when one is wired). Solving again is
// harmless: nothing sets the flag back during the level.
void solveLevel(const Ref<GameObject>& checkmarkGO = {});

}  // namespace outwit
