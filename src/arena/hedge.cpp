/*
 * Lays a sand floor and four solid strips round an arena from its inner edges. The strips lie
 * wholly outside those edges, so their thickness takes nothing from the floor.
 */
#include "arena/hedge.h"

namespace outwit::content {

namespace {

const Color kSand = Color::rgb(246, 226, 180);
const Color kHedge = Color::rgb(70, 140, 80);

}  // namespace

void hedgedFloor(Obj& root, ArenaBounds b, float thickness, const std::function<void()>& onTap) {
  const float t = thickness, midY = (b.bottom + b.top) / 2;
  root.child("Floor").at(0, midY, 0.05f).rect(b.right - b.left, b.top - b.bottom, kSand).order(-3);
  struct Side {
    const char* name;
    float x, y, w, h;
  };
  // Two extra thicknesses close the corners: a 5.06 wide floor with 0.22 strips gets a 5.5 wide
  // bottom. Centring on x = 0 needs left = -right.
  const Side sides[] = {
      {"HedgeLeft", b.left - t / 2, midY, t, b.top - b.bottom + 2 * t},
      {"HedgeRight", b.right + t / 2, midY, t, b.top - b.bottom + 2 * t},
      {"HedgeBottom", 0, b.bottom - t / 2, b.right - b.left + 2 * t, t},
      {"HedgeTop", 0, b.top + t / 2, b.right - b.left + 2 * t, t},
  };
  for (const Side& s : sides) {
    Obj side = root.child(s.name).at(s.x, s.y, 0).rect(s.w, s.h, kHedge).order(-2).box(s.w, s.h, 2).tag("Wall");
    if (onTap) side.onTap(onTap);
  }
}

}  // namespace outwit::content
