#pragma once
// The rider quiz (--mode riders): its build (start-up scene, then the riders scene) and the scene.
#include "platform/core/engine.h"

namespace outwit::content {

void buildRidersScene(Engine& e);
Build ridersBuild();

}  // namespace outwit::content
