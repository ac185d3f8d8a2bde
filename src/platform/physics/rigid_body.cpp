/*
 * Holds the settings of a rigid body and passes them, with forces and velocities, to a Bullet body
 * that state() creates on first use, so both may be set before the body enters a world. Most
 * setters store a value and call settingsChanged, which goes through the world if there is one and
 * otherwise applies the settings directly with the default gravity. Drag and constant force skip
 * that call because the world reads them in each step. Calls that change the motion do nothing on
 * a kinematic body.
 */
#include "platform/physics/rigid_body.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_world.h"

namespace outwit {

using physics_detail::BodyState;
using physics_detail::toBt;
using physics_detail::toVec;
using physics_detail::World;

namespace {
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

RigidBody::RigidBody(float mass) : state_(std::make_unique<BodyState>()) {
  if (mass > 0 && std::isfinite(mass)) {
    mass_ = mass;
  } else {
    log::line("A rigid body's mass must be positive (got " + std::to_string(mass) + "); using 1");
  }
}

RigidBody::~RigidBody() {
  if (state_->world) state_->world->forgetBody(*this);
}

BodyState& RigidBody::state() const {
  BodyState& st = *state_;
  if (!st.rb) {
    // There is no motion state, since the world copies poses itself, and no shape yet:
    // World::rebuildBody attaches the compound.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, nullptr, st.unitInertia * mass_);
    // Must be stored before the settings are applied: applyBodySettings calls state() again and
    // would recurse without end if it found no body.
    st.rb = std::make_unique<btRigidBody>(info);
    st.rb->setUserPointer(&st.tag);
    World::applyBodySettings(const_cast<RigidBody&>(*this), st.world ? st.world->gravity : Physics::defaultGravity());
  }
  return st;
}

void RigidBody::onEnable() { engine().facility<Physics>().world().addBody(*this); }

void RigidBody::onDisable() {
  if (state_->world) state_->world->removeBody(*this);
}

bool RigidBody::inWorld() const { return state_->inWorld; }

void RigidBody::settingsChanged(bool kinematicSwitched) {
  BodyState& st = state();
  if (st.world) {
    st.world->bodySettingsChanged(*this, kinematicSwitched);
  } else {
    // The default gravity is a placeholder; addBodyToWorld applies the settings again with the
    // world's own.
    World::applyBodySettings(*this, Physics::defaultGravity());
  }
}

void RigidBody::setMass(float kg) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(kg > 0) || !std::isfinite(kg)) {
    log::line("A rigid body's mass must be positive (got " + std::to_string(kg) + "); keeping " +
              std::to_string(mass_));
    return;
  }
  mass_ = kg;
  settingsChanged(false);
}

void RigidBody::setUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  settingsChanged(false);
}

void RigidBody::setGravityScale(float s) {
  if (!std::isfinite(s)) return;
  gravityScale_ = s;
  settingsChanged(false);
}

void RigidBody::setKinematic(bool on) {
  if (kinematic_ == on) return;
  kinematic_ = on;
  settingsChanged(true);
}

void RigidBody::setConstraints(uint8_t freezeMask) {
  constraints_ = freezeMask & FreezeAll;
  settingsChanged(false);
}

void RigidBody::setFreezeRotation(bool on) {
  // Leaves the position bits alone: FreezePositionY (2) becomes 58 when switched on and 2 again
  // when switched off.
  setConstraints(on ? (constraints_ | FreezeRotation) : (constraints_ & ~FreezeRotation));
}

// Negative, NaN and infinite values all become 0.
void RigidBody::setDrag(float d) { drag_ = std::isfinite(d) && d > 0 ? d : 0; }

void RigidBody::setAngularDrag(float d) { angularDrag_ = std::isfinite(d) && d > 0 ? d : 0; }

void RigidBody::setSleepThreshold(float speed) {
  sleepThreshold_ = std::isfinite(speed) && speed > 0 ? speed : 0;
  settingsChanged(false);
}

Vec3 RigidBody::velocity() const {
  // Looks at state_ directly, so that asking for a velocity does not create a Bullet body.
  if (kinematic_ || !state_->rb) return {0, 0, 0};
  return toVec(state_->rb->getLinearVelocity());
}

void RigidBody::setVelocity(Vec3 v) {
  if (kinematic_ || !finite(v)) return;
  btRigidBody& rb = *state().rb;
  // Bullet does not apply the factor to a velocity set directly. With Y frozen, (3, 4, 5) becomes
  // (3, 0, 5).
  rb.setLinearVelocity(toBt(v) * rb.getLinearFactor());
  rb.activate(true);
}

Vec3 RigidBody::angularVelocity() const {
  if (kinematic_ || !state_->rb) return {0, 0, 0};
  return toVec(state_->rb->getAngularVelocity());
}

void RigidBody::setAngularVelocity(Vec3 w) {
  if (kinematic_ || !finite(w)) return;
  btRigidBody& rb = *state().rb;
  rb.setAngularVelocity(toBt(w) * rb.getAngularFactor());
  rb.activate(true);
}

void RigidBody::addForce(Vec3 f, ForceMode mode) {
  if (kinematic_ || !finite(f)) return;
  btRigidBody& rb = *state().rb;
  switch (mode) {
    case ForceMode::Force:
      rb.applyCentralForce(toBt(f));
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass again, so an acceleration of 2 on 3 kg is passed as 6 newtons.
      rb.applyCentralForce(toBt(f * mass_));
      break;
    case ForceMode::Impulse:
      rb.applyCentralImpulse(toBt(f));
      break;
    case ForceMode::VelocityChange:
      rb.setLinearVelocity(rb.getLinearVelocity() + toBt(f) * rb.getLinearFactor());
      break;
  }
  rb.activate(true);
}

void RigidBody::addTorque(Vec3 t, ForceMode mode) {
  if (kinematic_ || !finite(t)) return;
  btRigidBody& rb = *state().rb;
  switch (mode) {
    case ForceMode::Force:
      rb.applyTorque(toBt(t));
      break;
    case ForceMode::Acceleration: {
      // Torque that gives this angular acceleration: the world inertia tensor times it.
      btMatrix3x3 inv = rb.getInvInertiaTensorWorld();
      // A nearly singular tensor has no usable inverse; the torque is then left out.
      if (std::abs(inv.determinant()) > 1e-12f) rb.applyTorque(inv.inverse() * toBt(t));
      break;
    }
    case ForceMode::Impulse:
      rb.applyTorqueImpulse(toBt(t));
      break;
    case ForceMode::VelocityChange:
      rb.setAngularVelocity(rb.getAngularVelocity() + toBt(t) * rb.getAngularFactor());
      break;
  }
  rb.activate(true);
}

bool RigidBody::addExplosionForce(float power, Vec3 centre, float radius, float upForce, ForceMode mode) {
  if (kinematic_ || !finite(centre) || !std::isfinite(power) || !std::isfinite(radius) || !std::isfinite(upForce)) {
    return false;
  }
  Vec3 p = worldCenterOfMass();
  float strength = power;
  if (radius > 0) {
    float d = glm::length(p - centre);
    if (d >= radius) return false;
    // Falls off linearly: power 10, radius 5 and a distance of 2 give 10 * (1 - 0.4) = 6. At the
    // radius itself nothing is applied.
    strength = power * (1.0f - d / radius);
  }
  // upForce changes the direction only, not the strength. A body 4 to the side at equal height
  // with upForce 3 has the offset (4, 3, 0), so it is pushed along (0.8, 0.6, 0).
  Vec3 dir = p - (centre - Vec3(0, upForce, 0));
  float len = glm::length(dir);
  // A body exactly at the lowered centre has no direction and goes straight up.
  dir = len > 1e-6f ? dir / len : Vec3(0, 1, 0);
  addForce(dir * strength, mode);
  return true;
}

Vec3 RigidBody::worldCenterOfMass() const {
  // The scale is not applied here because World::relativePose already put it into com.
  return object().position() + object().rotation() * state_->com;
}

bool RigidBody::isSleeping() const {
  return state_->rb && state_->rb->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wakeUp() {
  if (kinematic_) return;
  state().rb->activate(true);
}

void RigidBody::sleep() {
  if (kinematic_) return;
  btRigidBody& rb = *state().rb;
  // Cleared before sleeping, or the body would go on at its old speed when woken.
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  rb.forceActivationState(ISLAND_SLEEPING);
}

// ---------------------------------------------------------------- 2D

RigidBody2D::RigidBody2D(float mass) : RigidBody(mass) { planar_ = true; }

Vec2 RigidBody2D::velocity2D() const {
  Vec3 v = velocity();
  return {v.x, v.y};
}

void RigidBody2D::setVelocity(Vec2 v) { RigidBody::setVelocity({v.x, v.y, 0}); }

float RigidBody2D::angularVelocity2D() const { return angularVelocity().z * kRadToDeg; }

void RigidBody2D::setAngularVelocity2D(float degreesPerSecond) {
  setAngularVelocity({0, 0, degreesPerSecond * kDegToRad});
}

void RigidBody2D::addForce(Vec2 f, ForceMode mode) { RigidBody::addForce({f.x, f.y, 0}, mode); }

}  // namespace outwit
