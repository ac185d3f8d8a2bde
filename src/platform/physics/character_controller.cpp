/*
 * Moves an upright capsule through the Bullet world by sweeping it along a requested motion and
 * sliding along whatever it hits, instead of letting the solver push it. move() does the work: it
 * frees the capsule from overlaps, sweeps and slides, probes for contact, then writes the position
 * back to the object and the Bullet side. simpleMove() adds accumulated gravity on top and relies
 * on the flags the last move() stored. Both need a live world and finite input, otherwise they log
 * and change nothing.
 */
#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_world.h"

namespace outwit {

namespace {
constexpr int kMaxSlides = 4;
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// The defaults go in first, so a rejected size still leaves a usable capsule.
CharacterController::CharacterController(float radius, float height, Vec3 center)
    : Collider(center), radius_(0.5f), height_(2.0f) {
  if (checkSize(radius, "radius")) radius_ = radius;
  if (checkSize(height, "height")) height_ = height;
}

void CharacterController::setSlopeLimit(float degrees) {
  if (!std::isfinite(degrees)) return;
  slopeLimit_ = std::clamp(degrees, 0.0f, 90.0f);
}

void CharacterController::setSkinWidth(float w) {
  if (!checkSize(w, "skin width")) return;
  // The skin is only a gap kept during sweeps, not part of the capsule, so no shape rebuild is
  // needed.
  skin_ = w;
}

void CharacterController::setRadius(float r) {
  if (!checkSize(r, "radius")) return;
  radius_ = r;
  shapeChanged();
}

void CharacterController::setHeight(float h) {
  if (!checkSize(h, "height")) return;
  height_ = h;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterController::buildShape(Vec3 scale) const {
  float r = std::max(0.001f, radius_ * std::max(scale.x, scale.z));
  float h = height_ * scale.y;
  // Bullet wants the distance between the cap centres: radius 0.5 and height 2 give 1. A height
  // below the diameter gives a sphere.
  return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2 * r));
}

float CharacterController::shapeVolume(Vec3 scale) const {
  float r = radius_ * std::max(scale.x, scale.z);
  float cyl = std::max(0.0f, height_ * scale.y - 2 * r);
  return kPi * r * r * cyl + 4.0f / 3.0f * kPi * r * r * r;
}

Vec3 CharacterController::scaledCenter() const { return object().lossyScale() * center_; }

unsigned CharacterController::classify(Vec3 n) const {
  float ground = std::cos(slopeLimit_ * kDegToRad);
  // With a 45 degree limit the threshold is about 0.707: a 30 degree slope (0.866) is Below, a 60
  // degree one (0.5) is Sides.
  if (n.y > ground + 1e-4f) return Below;
  if (n.y < -0.1f) return Above;
  return Sides;
}

unsigned CharacterController::move(Vec3 motion) {
  physics_detail::World* w = state_->world;
  if (!w) {
    log::line("move() on the inactive character controller of \"" + object().name() + "\"; ignored");
    return flags_;
  }
  if (!finite(motion)) {
    log::line("move() with a non-finite motion on \"" + object().name() + "\"; ignored");
    return flags_;
  }
  w->prepare();
  Vec3 offset = scaledCenter();
  Vec3 start = object().position() + offset;
  Vec3 pos = w->depenetrate(*this, start);
  unsigned flags = None;
  Vec3 remaining = motion;
  for (int i = 0; i < kMaxSlides; ++i) {
    float len = glm::length(remaining);
    if (len < 1e-6f) break;
    physics_detail::SweepHit hit;
    if (!w->sweep(*this, pos, remaining, hit)) {
      pos += remaining;
      break;
    }
    Vec3 dir = remaining / len;
    // Stops one skin short of the hit: length 1, fraction 0.5 and skin 0.1 travel 0.4. The clamp
    // prevents moving backwards when already closer than that.
    float travel = std::max(0.0f, hit.fraction * len - skin_);
    pos += dir * travel;
    unsigned kind = classify(hit.normal);
    flags |= kind;
    // Slide along what it hit with the rest of the motion.
    Vec3 rest = dir * (len - travel);
    rest -= hit.normal * glm::dot(rest, hit.normal);
    // A wall or a slope too steep to walk does not lift it.
    if (kind == Sides && rest.y > std::max(0.0f, motion.y)) rest.y = std::max(0.0f, motion.y);
    remaining = rest;
  }
  // Touching within the skin counts as touching.
  physics_detail::SweepHit probe;
  // Walking level never sweeps into the floor, so this looks for it; upward motion is excluded so
  // that a jump leaves the ground.
  if (!(flags & Below) && motion.y <= 0 && w->sweep(*this, pos, {0, -2 * skin_, 0}, probe) &&
      classify(probe.normal) == Below) {
    flags |= Below;
  }
  if (!(flags & Above) && motion.y > 0 && w->sweep(*this, pos, {0, 2 * skin_, 0}, probe) &&
      classify(probe.normal) == Above) {
    flags |= Above;
  }
  object().setPosition(pos - offset);
  w->placeController(*this);
  float dt = engine().deltaTime();
  // Measured from the distance covered, including any push out of overlaps, not from the requested
  // motion.
  velocity_ = dt > 0 ? (pos - start) / dt : Vec3(0, 0, 0);
  flags_ = flags;
  return flags;
}

bool CharacterController::simpleMove(Vec3 speed) {
  if (!finite(speed)) {
    log::line("simpleMove() with a non-finite speed on \"" + object().name() + "\"; ignored");
    return isGrounded();
  }
  physics_detail::World* w = state_->world;
  if (!w) {
    log::line("simpleMove() on the inactive character controller of \"" + object().name() + "\"; ignored");
    return isGrounded();
  }
  float dt = engine().deltaTime();
  if (isGrounded()) fallVelocity_ = Vec3(0, 0, 0);
  // Gravity is added even when grounded, so downward gravity keeps pressing the capsule to the
  // floor.
  fallVelocity_ += w->gravity * dt;
  Vec3 motion = Vec3(speed.x, 0, speed.z) * dt + fallVelocity_ * dt;
  move(motion);
  if (isGrounded()) fallVelocity_ = Vec3(0, 0, 0);
  return isGrounded();
}

}  // namespace outwit
