#pragma once
// A character controller: an upright capsule that walks. move() sweeps it through the world and
// slides along what it hits; it is not pushed by bodies, and it acts as a collider for triggers
// (and for bodies that run into it). Surfaces up to the slope limit count as ground.
#include <cstdint>

#include "platform/physics/colliders.h"

namespace outwit {

class CharacterController : public Collider {
 public:
  enum Flags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

  // `height` is the full length including the two caps; the capsule does not turn with its object.
  explicit CharacterController(float radius = 0.5f, float height = 2.0f, Vec3 center = {0, 0, 0});

  // Moves by `motion` (world units), sliding along obstacles; returns where it touched.
  unsigned move(Vec3 motion);
  // Moves horizontally at `speed` (units per second, y ignored) for this frame's delta time,
  // falling with the global gravity while not grounded. Returns whether it is grounded.
  bool simpleMove(Vec3 speed);

  unsigned collisionFlags() const { return flags_; }
  bool isGrounded() const { return (flags_ & Below) != 0; }
  bool touchingAbove() const { return (flags_ & Above) != 0; }
  bool touchingSides() const { return (flags_ & Sides) != 0; }
  // Actual velocity of the last move.
  Vec3 velocity() const { return velocity_; }

  // Steepest walkable slope in degrees (0..90).
  float slopeLimit() const { return slopeLimit_; }
  void setSlopeLimit(float degrees);
  // Gap kept to what it touches.
  float skinWidth() const { return skin_; }
  void setSkinWidth(float w);
  float radius() const { return radius_; }
  void setRadius(float r);
  float height() const { return height_; }
  void setHeight(float h);

 protected:
  std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) const override;
  float shapeVolume(Vec3 scale) const override;
  bool isController() const override { return true; }

 private:
  friend class physics_detail::World;
  unsigned classify(Vec3 normal) const;
  Vec3 scaledCenter() const;

  float radius_;
  float height_;
  float slopeLimit_ = 45.0f;
  float skin_ = 0.01f;
  unsigned flags_ = None;
  Vec3 velocity_{0, 0, 0};
  Vec3 fallVelocity_{0, 0, 0};
};

}  // namespace outwit
