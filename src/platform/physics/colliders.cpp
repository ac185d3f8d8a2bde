/*
 * Turns the size settings of each collider kind into Bullet shapes and volumes, and tells the
 * physics world when they change. Constructors and setters let a size through only after
 * checkSize. A setter then calls shapeChanged, which just marks the shape stale; the world later
 * calls buildShape and shapeVolume with the absolute world scale. The two must scale alike,
 * because the world weighs a body's centre of mass by these volumes. The link to the world is
 * state_->world, set by enabling and cleared by disabling, and calls that need a registered
 * collider test it first.
 */
#include "platform/physics/colliders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_world.h"

namespace outwit {

using physics_detail::ColliderState;
using physics_detail::World;

namespace {

// Shapes thinner than this are made this thick.
constexpr float kMinExtent = 0.001f;
// Upper bound for marginFor: a smallest half extent of 0.5 would give 0.1 and is cut to 0.04,
// while 0.05 gives 0.01.
constexpr float kDefaultMargin = 0.04f;

float ext(float v) { return std::max(v, kMinExtent); }

// Bullet keeps a margin inside boxes and cylinders; small shapes need a smaller one.
float marginFor(float smallestHalfExtent) { return std::min(kDefaultMargin, smallestHalfExtent * 0.2f); }

float maxOf(float a, float b) { return std::max(a, b); }

std::unique_ptr<btCollisionShape> makeBox(btVector3 half) {
  // Clamped before the margin is derived from it, so a flat box still gets a positive margin.
  for (int i = 0; i < 3; ++i) half[i] = ext(half[i]);
  auto box = std::make_unique<btBoxShape>(half);
  box->setMargin(marginFor(std::min({half.x(), half.y(), half.z()})));
  return box;
}

// Capsule along `axis`, of total length `height`.
std::unique_ptr<btCollisionShape> makeCapsule(Axis axis, float radius, float height) {
  float r = ext(radius);
  // Bullet wants the distance between the cap centres: radius 0.5 and height 2 give 1. A height
  // shorter than the two caps gives 0, which leaves a sphere.
  float cylinder = std::max(0.0f, height - 2 * r);
  switch (axis) {
    case Axis::X:
      return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case Axis::Z:
      return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    case Axis::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

float capsuleVolume(float r, float height) {
  float cylinder = std::max(0.0f, height - 2 * r);
  return kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
}

}  // namespace

// ---------------------------------------------------------------- Collider

Collider::Collider(Vec3 center) : center_(center), state_(std::make_unique<ColliderState>()) {}

// The derived part is already gone here, so this path must not reach buildShape or shapeVolume.
// forgetCollider also drops the touching pairs without exit events, so no callback is handed a
// half-destroyed collider.
Collider::~Collider() {
  if (state_->world) state_->world->forgetCollider(*this);
}

void Collider::onEnable() { engine().facility<Physics>().world().addCollider(*this); }

void Collider::onDisable() {
  if (state_->world) state_->world->removeCollider(*this);
}

void Collider::setTrigger(bool on) {
  if (trigger_ == on) return;
  if (on && isController()) {
    log::line("A character controller cannot be a trigger (\"" + object().name() + "\"); ignored");
    return;
  }
  trigger_ = on;
  // The flag has to be set before this call takes effect: the next structure pass reads it to
  // decide between a part of the body's compound and an object of its own.
  if (state_->world) state_->world->colliderChanged(*this);
}

void Collider::setCenter(Vec3 c) {
  if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) {
    log::line("A collider centre must be finite; ignored");
    return;
  }
  center_ = c;
  // The centre is not part of the Bullet shape, but marking the shape changed makes the world take
  // the collider out and place it again.
  shapeChanged();
}

// Only marks the shape, so several setters in a row cost one rebuild at the next step or query.
// Outside a world the mark waits in the state until the collider is enabled.
void Collider::shapeChanged() {
  if (state_->world) {
    state_->world->colliderChanged(*this);
  } else {
    state_->shapeDirty = true;
  }
}

bool Collider::checkSize(float v, const char* what) const {
  // The comparison is false for NaN, and isfinite turns infinity away.
  if (v > 0 && std::isfinite(v)) return true;
  log::line(std::string("A collider ") + what + " must be positive (got " + std::to_string(v) + "); ignored");
  return false;
}

// Reads the scene rather than state_->body, so the answer does not wait for a structure pass. The
// nearest object wins, and on one object the first live body.
RigidBody* Collider::attachedBody() const {
  if (isController()) return nullptr;
  for (const GameObject* o = &object(); o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (auto* b = dynamic_cast<RigidBody*>(c.get()); b && b->isLive()) return b;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------- Box

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : Collider(center), size_(1, 1, 1) {
  // All or nothing: (2, -1, 3) leaves the box at 1 on each axis.
  if (checkSize(size.x, "size") && checkSize(size.y, "size") && checkSize(size.z, "size")) size_ = size;
}

void BoxCollider::setSize(Vec3 s) {
  if (!checkSize(s.x, "size") || !checkSize(s.y, "size") || !checkSize(s.z, "size")) return;
  size_ = s;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::buildShape(Vec3 scale) const {
  return makeBox(physics_detail::toBt(size_ * scale * 0.5f));
}

float BoxCollider::shapeVolume(Vec3 scale) const {
  Vec3 s = size_ * scale;
  return ext(s.x) * ext(s.y) * ext(s.z);
}

// ---------------------------------------------------------------- Sphere

SphereCollider::SphereCollider(float radius, Vec3 center) : Collider(center), radius_(0.5f) {
  if (checkSize(radius, "radius")) radius_ = radius;
}

void SphereCollider::setRadius(float r) {
  if (!checkSize(r, "radius")) return;
  radius_ = r;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::buildShape(Vec3 scale) const {
  // A sphere cannot be stretched, so the largest scale counts: radius 0.5 under (1, 2, 3) becomes
  // 1.5.
  return std::make_unique<btSphereShape>(ext(radius_ * std::max({scale.x, scale.y, scale.z})));
}

float SphereCollider::shapeVolume(Vec3 scale) const {
  float r = ext(radius_ * std::max({scale.x, scale.y, scale.z}));
  return 4.0f / 3.0f * kPi * r * r * r;
}

// ---------------------------------------------------------------- Capsule

CapsuleCollider::CapsuleCollider(float radius, float height, Axis axis, Vec3 center)
    : Collider(center), radius_(0.5f), height_(2.0f), axis_(axis) {
  // The two sizes are judged separately; a bad radius keeps 0.5 while a good height is still
  // taken.
  if (checkSize(radius, "radius")) radius_ = radius;
  if (checkSize(height, "height")) height_ = height;
}

void CapsuleCollider::setRadius(float r) {
  if (!checkSize(r, "radius")) return;
  radius_ = r;
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  if (!checkSize(h, "height")) return;
  height_ = h;
  shapeChanged();
}

void CapsuleCollider::setAxis(Axis a) {
  axis_ = a;
  shapeChanged();
}

namespace {
// Radius and length of a capsule along `axis` under a scale.
void scaledCapsule(Axis axis, Vec3 scale, float radius, float height, float& r, float& h) {
  // The radius follows the larger scale across the axis, the length the scale along it. For axis
  // Y, scale (2, 3, 1), radius 0.5 and height 2 this gives r = 1 and h = 6.
  switch (axis) {
    case Axis::X:
      r = radius * maxOf(scale.y, scale.z);
      h = height * scale.x;
      return;
    case Axis::Z:
      r = radius * maxOf(scale.x, scale.y);
      h = height * scale.z;
      return;
    case Axis::Y:
      break;
  }
  r = radius * maxOf(scale.x, scale.z);
  h = height * scale.y;
}
}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::buildShape(Vec3 scale) const {
  float r = 0, h = 0;
  scaledCapsule(axis_, scale, radius_, height_, r, h);
  return makeCapsule(axis_, r, h);
}

float CapsuleCollider::shapeVolume(Vec3 scale) const {
  float r = 0, h = 0;
  scaledCapsule(axis_, scale, radius_, height_, r, h);
  return capsuleVolume(ext(r), h);
}

// ---------------------------------------------------------------- 2D

CircleCollider2D::CircleCollider2D(float radius, Vec2 offset, float depth)
    : Collider({offset.x, offset.y, 0}), radius_(0.5f), depth_(kDefault2DDepth) {
  if (checkSize(radius, "radius")) radius_ = radius;
  if (checkSize(depth, "depth")) depth_ = depth;
}

void CircleCollider2D::setRadius(float r) {
  if (!checkSize(r, "radius")) return;
  radius_ = r;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> CircleCollider2D::buildShape(Vec3 scale) const {
  float r = ext(radius_ * maxOf(scale.x, scale.y));
  float half = ext(depth_ * scale.z * 0.5f);
  // Bullet takes half extents here, so the depth is halved but the radius is not.
  auto cyl = std::make_unique<btCylinderShapeZ>(btVector3(r, r, half));
  cyl->setMargin(marginFor(std::min(r, half)));
  return cyl;
}

float CircleCollider2D::shapeVolume(Vec3 scale) const {
  float r = ext(radius_ * maxOf(scale.x, scale.y));
  return kPi * r * r * ext(depth_ * scale.z);
}

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset, float depth)
    : Collider({offset.x, offset.y, 0}), size_(1, 1), depth_(kDefault2DDepth) {
  // Width and height are accepted together, the depth on its own.
  if (checkSize(size.x, "size") && checkSize(size.y, "size")) size_ = size;
  if (checkSize(depth, "depth")) depth_ = depth;
}

void BoxCollider2D::setSize(Vec2 s) {
  if (!checkSize(s.x, "size") || !checkSize(s.y, "size")) return;
  size_ = s;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider2D::buildShape(Vec3 scale) const {
  return makeBox(btVector3(size_.x * scale.x * 0.5f, size_.y * scale.y * 0.5f, depth_ * scale.z * 0.5f));
}

float BoxCollider2D::shapeVolume(Vec3 scale) const {
  return ext(size_.x * scale.x) * ext(size_.y * scale.y) * ext(depth_ * scale.z);
}

}  // namespace outwit
