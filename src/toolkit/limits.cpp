/*
 * One template clamps for four component classes. Each passes itself as the bounds, so
 * per-instance fields and static constexpr limits both fit, provided the class names them minX to
 * maxZ; the result replaces the local position every frame.
 */
#include "toolkit/limits.h"

namespace outwit {

namespace toolkit {
float limitAxis(float v, float min, float max) {
  if (v < min) return min;
  if (v > max) return max;
  return v;
}
}  // namespace toolkit

namespace {
template <class L>
void limit(GameObject& o, const L& l) {
  Vec3 p = o.localPosition();
  o.setLocalPosition({toolkit::limitAxis(p.x, l.minX, l.maxX), toolkit::limitAxis(p.y, l.minY, l.maxY),
                      toolkit::limitAxis(p.z, l.minZ, l.maxZ)});
}
}  // namespace

void ObjectLimit::onFrame() { limit(object(), *this); }
void ObjectLimitLv53::onFrame() { limit(object(), *this); }
void ObjectLimitLv53Part2::onFrame() { limit(object(), *this); }
void ObjectLimitLv77::onFrame() { limit(object(), *this); }

}  // namespace outwit
