#pragma once
#include "platform/core/engine.h"

namespace outwit::app {
// The engine demo (`--mode demo`): every primitive, an emoji, world and UI text, particles and a
// trail, a button that plays a sound and a panel that fades in and out. A quick look at the
// whole presentation layer, and the scene its frame-cost benchmark renders.
void buildDemoScene(Engine& e);
}  // namespace outwit::app
