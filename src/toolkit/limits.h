#pragma once
// Position limits: every frame each axis of the object's local position is clamped into
// [min, max] of that axis and written back. The lower bound is tested first: a value below min
// becomes min, otherwise a value above max becomes max. So when min > max, values below min
// become min and every other value becomes max (an object there flips between the two).
#include "platform/core/object.h"

namespace outwit {

namespace toolkit {
// The clamp of the limits, lower bound first (defined for min > max too).
float limitAxis(float v, float min, float max);
}  // namespace toolkit

// Bounds from the template.
class ObjectLimit : public Component {
 public:
  float minX = 0, maxX = 1;
  float minY = 0, maxY = 1;
  float minZ = 0, maxZ = 1;

  void onFrame() override;
};

// Fixed bounds: x 0, y 1 to 30, z -5.
class ObjectLimitLv53 : public Component {
 public:
  static constexpr float minX = 0, maxX = 0;
  static constexpr float minY = 1, maxY = 30;
  static constexpr float minZ = -5, maxZ = -5;

  void onFrame() override;
};

// Fixed bounds: x 0, y 1 to 23, z -5.
class ObjectLimitLv53Part2 : public Component {
 public:
  static constexpr float minX = 0, maxX = 0;
  static constexpr float minY = 1, maxY = 23;
  static constexpr float minZ = -5, maxZ = -5;

  void onFrame() override;
};

// Bounds from the template; its initial y bounds (1, -0.7) have min > max.
class ObjectLimitLv77 : public Component {
 public:
  float minX = 0, maxX = 0;
  float minY = 1, maxY = -0.7f;
  float minZ = 0, maxZ = 0;

  void onFrame() override;
};

}  // namespace outwit
