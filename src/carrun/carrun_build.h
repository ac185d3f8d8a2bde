#pragma once
// The car run's build (`outwit --mode carrun`): its own start-up scene at index 0 (the music,
// the ad service and the banner, then the game scene) and the car-run scene at index 1, which
// every level start, retry and next level reloads.
#include "platform/core/engine.h"

namespace outwit::content {

inline constexpr const char* kCarRunStartupName = "CarRunStartup";
inline constexpr const char* kCarRunSceneName = "CarRun";

Build carRunBuild();

// The scenes on their own (tests build them directly).
void buildCarRunStartup(Engine& e);
void buildCarRunScene(Engine& e);

}  // namespace outwit::content
