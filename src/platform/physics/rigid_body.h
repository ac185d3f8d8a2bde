#pragma once
// Rigid bodies: a scene object that physics moves (dynamic) or that follows its transform and
// pushes others (kinematic). Its shape is made of the colliders on its object and on descendants
// that have no body of their own; a body without colliders still moves but touches nothing.
//
// The body's frame is its object's world position and rotation; the centre of mass is the
// volume-weighted centre of its solid colliders. Velocities are world space (angular in radians
// per second). Settings may be changed at any time, also while the body is in the world.
#include <cstdint>
#include <memory>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace outwit {

namespace physics_detail {
class World;
struct BodyState;
}  // namespace physics_detail

// How addForce and addTorque interpret their vector.
enum class ForceMode {
  Force,          // newtons, applied during the next physics step
  Acceleration,   // like Force, but independent of mass
  Impulse,        // instant change of momentum
  VelocityChange  // instant change of velocity, independent of mass
};

// Axes a body may not move along or turn about (world axes), combined with |.
enum Freeze : uint8_t {
  FreezeNone = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePositionZ = 4,
  FreezeRotationX = 8,
  FreezeRotationY = 16,
  FreezeRotationZ = 32,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

class RigidBody : public Component {
 public:
  explicit RigidBody(float mass = 1.0f);
  ~RigidBody() override;
  RigidBody(const RigidBody&) = delete;
  RigidBody& operator=(const RigidBody&) = delete;

  // --- Settings ---
  float mass() const { return mass_; }
  // Must be positive; other values are logged and ignored.
  void setMass(float kg);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  // Multiplies the global gravity for this body (1 by default).
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s);
  // A kinematic body ignores forces and gravity and follows its transform; switching it back to
  // dynamic wakes it where its transform is, at rest.
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool on);
  uint8_t constraints() const { return constraints_; }
  void setConstraints(uint8_t freezeMask);
  bool freezeRotation() const { return (constraints_ & FreezeRotation) == FreezeRotation; }
  void setFreezeRotation(bool on);
  // Fraction of the speed removed per second (0 = none), linear and angular.
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  // Speed under which a body may fall asleep after a while; 0 keeps it always awake.
  float sleepThreshold() const { return sleepThreshold_; }
  void setSleepThreshold(float speed);

  // --- Motion ---
  // Zero while kinematic; writes to a kinematic body are ignored.
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  void addForce(Vec3 f, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 t, ForceMode mode = ForceMode::Force);
  // A force added in every physics step while it is not zero.
  Vec3 constantForce() const { return constantForce_; }
  void setConstantForce(Vec3 f) { constantForce_ = f; }
  // Pushes the body away from `centre` with a strength falling linearly from `power` at the
  // centre to zero at `radius` (measured to the centre of mass; radius 0 = full strength
  // everywhere), along the direction from a centre lowered by `upForce`, which lifts bodies.
  // Returns whether anything was applied (dynamic and within the radius).
  bool addExplosionForce(float power, Vec3 centre, float radius, float upForce = 0,
                         ForceMode mode = ForceMode::Force);
  // World position of the centre of mass.
  Vec3 worldCenterOfMass() const;
  bool isSleeping() const;
  void wakeUp();
  void sleep();
  // True while the body is in the physics world.
  bool inWorld() const;

  void onEnable() override;
  void onDisable() override;

 protected:
  // 2D bodies move in the plane of their z and turn about z only.
  bool planar_ = false;

 private:
  friend class physics_detail::World;
  friend class Physics;
  void settingsChanged(bool kinematicSwitched);
  physics_detail::BodyState& state() const;

  float mass_ = 1.0f;
  bool useGravity_ = true;
  float gravityScale_ = 1.0f;
  bool kinematic_ = false;
  uint8_t constraints_ = FreezeNone;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float sleepThreshold_ = 0.8f;
  Vec3 constantForce_{0, 0, 0};
  std::unique_ptr<physics_detail::BodyState> state_;
};

// A body in the z plane it starts in: x/y motion, rotation about z only. It shares the world,
// gravity, triggers and queries with 3D bodies.
class RigidBody2D : public RigidBody {
 public:
  explicit RigidBody2D(float mass = 1.0f);

  Vec2 velocity2D() const;
  using RigidBody::setVelocity;
  void setVelocity(Vec2 v);
  // Degrees per second about z (positive turns clockwise seen from +z, as everywhere).
  float angularVelocity2D() const;
  void setAngularVelocity2D(float degreesPerSecond);
  using RigidBody::addForce;
  void addForce(Vec2 f, ForceMode mode = ForceMode::Force);
};

}  // namespace outwit
