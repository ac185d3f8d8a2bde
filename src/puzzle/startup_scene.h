#pragma once
// The start-up scene (build index 0): InitOptions, the music object that lives for the whole
// process (tagged "MusicTag"), and a short splash with the game's name while the game scene
// is being prepared.
#include "platform/core/engine.h"

namespace outwit::content {

void buildStartupScene(Engine& e);

}  // namespace outwit::content
