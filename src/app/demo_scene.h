#pragma once
#include "platform/core/engine.h"

namespace outwit::app {
// The engine demo: a small scene exercising objects, sequences and time, used by `--mode demo`
// until the game's own scenes take over scripts/play.
void buildDemoScene(Engine& e);
}  // namespace outwit::app
