#pragma once
// The walled floor the arenas stand on (the walk-in levels and the duel on foot): a sand floor
// and a solid hedge round it, tagged "Wall" so MovePlayer knocks when a figure walks into it.
#include <functional>

#include "shared/builder.h"

namespace outwit::content {

// The floor's inner edges, in world units.
struct ArenaBounds {
  float left, right, bottom, top;
};

// Builds "Floor" and the four sides "HedgeLeft" ... "HedgeTop", each `thickness` thick, outside
// `b`. A tap on the hedge runs `onTap` when one is given.
void hedgedFloor(Obj& root, ArenaBounds b, float thickness, const std::function<void()>& onTap = {});

}  // namespace outwit::content
