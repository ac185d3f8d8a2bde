#pragma once
// Colliders: the shapes of scene objects in the physics world.
//
// A collider belongs to the nearest rigid body on its object or above it; without one it is
// static and follows its transform. Shapes take the object's world (lossy) scale. A trigger
// touches nothing but reports who is inside it. Trigger and collision events go to the
// components of the collider's object and of its body's object.
#include <memory>

#include "platform/core/math.h"
#include "platform/core/object.h"

class btCollisionShape;

namespace outwit {

class RigidBody;
class CharacterController;

namespace physics_detail {
class World;
struct ColliderState;
}  // namespace physics_detail

class Collider : public Component {
 public:
  ~Collider() override;
  Collider(const Collider&) = delete;
  Collider& operator=(const Collider&) = delete;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on);
  // Offset of the shape in the object's local space.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c);
  // The body this collider moves with, or null when it is static.
  RigidBody* attachedBody() const;

  void onEnable() override;
  void onDisable() override;

 protected:
  explicit Collider(Vec3 center = {0, 0, 0});
  // The shape at a world scale (absolute values), and its volume.
  virtual std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) const = 0;
  virtual float shapeVolume(Vec3 scale) const = 0;
  virtual bool isController() const { return false; }
  // Call after a change of the shape's dimensions.
  void shapeChanged();
  // Positive sizes only: logs and returns false for anything else.
  bool checkSize(float v, const char* what) const;

  bool trigger_ = false;
  Vec3 center_{0, 0, 0};

 private:
  friend class physics_detail::World;
  friend class CharacterController;
  std::unique_ptr<physics_detail::ColliderState> state_;
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec3 size = {1, 1, 1}, Vec3 center = {0, 0, 0});
  Vec3 size() const { return size_; }
  void setSize(Vec3 s);

 protected:
  std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) const override;
  float shapeVolume(Vec3 scale) const override;

 private:
  Vec3 size_;
};

class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, Vec3 center = {0, 0, 0});
  float radius() const { return radius_; }
  void setRadius(float r);

 protected:
  std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) const override;
  float shapeVolume(Vec3 scale) const override;

 private:
  float radius_;
};

class CapsuleCollider : public Collider {
 public:
  // `height` is the full length including the two caps.
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Axis axis = Axis::Y, Vec3 center = {0, 0, 0});
  float radius() const { return radius_; }
  void setRadius(float r);
  float height() const { return height_; }
  void setHeight(float h);
  Axis axis() const { return axis_; }
  void setAxis(Axis a);

 protected:
  std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) const override;
  float shapeVolume(Vec3 scale) const override;

 private:
  float radius_;
  float height_;
  Axis axis_;
};

// 2D shapes are prisms along z of `depth` (centred on the object), so that they meet 3D
// triggers and colliders near their plane.
inline constexpr float kDefault2DDepth = 1.0f;

class CircleCollider2D : public Collider {
 public:
  explicit CircleCollider2D(float radius = 0.5f, Vec2 offset = {0, 0}, float depth = kDefault2DDepth);
  float radius() const { return radius_; }
  void setRadius(float r);
  Vec2 offset() const { return {center_.x, center_.y}; }
  void setOffset(Vec2 o) { setCenter({o.x, o.y, 0}); }

 protected:
  std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) const override;
  float shapeVolume(Vec3 scale) const override;

 private:
  float radius_;
  float depth_;
};

class BoxCollider2D : public Collider {
 public:
  explicit BoxCollider2D(Vec2 size = {1, 1}, Vec2 offset = {0, 0}, float depth = kDefault2DDepth);
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);
  Vec2 offset() const { return {center_.x, center_.y}; }
  void setOffset(Vec2 o) { setCenter({o.x, o.y, 0}); }

 protected:
  std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) const override;
  float shapeVolume(Vec3 scale) const override;

 private:
  Vec2 size_;
  float depth_;
};

}  // namespace outwit
