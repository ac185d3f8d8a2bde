#pragma once
// Maths types of the engine. World space: x right, y up, z away from the viewer (left-handed);
// a positive rotation about an axis turns clockwise seen from the axis's positive end.
// Euler angles are degrees, applied z first, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace outwit {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline Quat identityQuat() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation of `degrees` about `axis` (need not be normalised).
Quat angleAxis(float degrees, Vec3 axis);

// Rotation from Euler degrees (z, then x, then y).
Quat fromEuler(Vec3 degrees);

// Euler degrees (each in [0, 360)) of a rotation; fromEuler(toEuler(q)) equals q up to sign.
Vec3 toEuler(Quat q);

// Rotates a vector by a rotation.
inline Vec3 rotate(Quat q, Vec3 v) { return q * v; }

// Signed difference b - a of two angles in degrees, in (-180, 180].
float deltaAngle(float a, float b);

// Linear interpolation with t clamped to [0, 1].
float lerpClamped(float a, float b, float t);
Vec3 lerpClamped(Vec3 a, Vec3 b, float t);

// Moves `current` towards `target` by at most `maxDelta`.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);

// One of the three axes (capsule orientation, per-axis animation curves).
enum class Axis { X = 0, Y = 1, Z = 2 };

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  static Color rgb(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};
Color lerp(const Color& a, const Color& b, float t);

}  // namespace outwit
