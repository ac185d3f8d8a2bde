#pragma once
// The winter landscape of the hidden-tree levels: snowy ground with three snowy trees on the
// screen and a fourth beyond one edge, a snowman that only buzzes, and the script's wiring.
#include <vector>

#include "levels/turntables/hidden_trees.h"
#include "shared/builder.h"

namespace outwit::content::turntables {

// Builds the landscape under `root` (the part a swipe slides is "Landscape") and wires `trees`:
// its four trees Tree1..Tree4 (each with a snowy and a green picture, a shake clip and a tap),
// the tree sound and the check mark. The hidden tree stands at `hiddenX` in the landscape.
// Returns the four trees, for the level to bind their taps.
std::vector<Obj> winterLandscape(Obj& root, HiddenTrees& trees, Obj& mark, float hiddenX);

}  // namespace outwit::content::turntables
