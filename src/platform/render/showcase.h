#pragma once
// A scene that shows everything the renderer and the UI can draw: a perspective camera over a
// sky, a floor taking shadows, every primitive shape, emoji pictures, world text, confetti and
// smoke, a trail following a circling ball, and a UI canvas with a heading, a rounded panel, a
// button and a slider. Used by the demo mode and by tests that look at a rendered frame.
#include "platform/core/engine.h"

namespace outwit {

void buildRenderShowcase(Engine& engine);

}  // namespace outwit
