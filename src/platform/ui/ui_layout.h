#pragma once
// Internal: how a UI object's rectangle and screen mapping follow from its ancestors.
#include "platform/ui/widgets.h"

namespace outwit::ui_layout {

// A canvas with no canvas above it: the root of a UI tree, covering the screen.
bool isRootCanvas(const GameObject& o);
// The local rectangle and screen mapping of `o` inside a parent's.
void childFrame(const GameObject& o, const Rect& parentLocal, const UiMap& parentMap, Rect& local, UiMap& map);
// The same, walking up from the root canvas.
void frameOf(const GameObject& o, Rect& local, UiMap& map);

}  // namespace outwit::ui_layout
