#pragma once
// The flower mode (--mode flower): its build (start-up scene, then the flower scene) and the scene.
#include "platform/core/engine.h"

namespace outwit::content {

void buildFlowerScene(Engine& e);
Build flowerBuild();

}  // namespace outwit::content
