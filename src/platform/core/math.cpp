/*
 * Builds rotations, Euler conversions and clamped stepping on glm, taking and returning degrees
 * while the trigonometry runs in radians. fromEuler and toEuler are a pair: both depend on the
 * product qy * qx * qz, so a change of order in one must be matched in the other.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace outwit {

Quat angleAxis(float degrees, Vec3 axis) {
  float len = glm::length(axis);
  // A zero axis has no direction, and dividing by its length would give NaN.
  if (len <= 0.0f) return identityQuat();
  return glm::angleAxis(degrees * kDegToRad, axis / len);
}

Quat fromEuler(Vec3 d) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

namespace {
float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative such as -0.000001 plus 360 rounds to exactly 360 as a float, which must become
  // 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}
}  // namespace

Vec3 toEuler(Quat q) {
  // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its entries.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row].
  float sx = -m[2][1];
  // Rounding can push the entry just past 1, where asin returns NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put everything into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrap360(x * kRadToDeg), wrap360(y * kRadToDeg), wrap360(z * kRadToDeg)};
}

float deltaAngle(float a, float b) {
  // From 350 to 10: fmod leaves -340, and adding 360 gives 20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

float lerpClamped(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
Vec3 lerpClamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  // The zero test still matters when maxDelta is negative, as d / len would divide by zero.
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

Color lerp(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace outwit
