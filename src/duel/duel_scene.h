#pragma once
// The quiz duel (--mode duel): its build (start-up scene, then the duel scene) and the scene.
#include "platform/core/engine.h"

namespace outwit::content {

void buildDuelScene(Engine& e);
Build duelBuild();

}  // namespace outwit::content
