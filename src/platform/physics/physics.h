#pragma once
// The physics facility: one Bullet world per engine, stepped by the engine's fixed physics step
// (0.02 s of scaled time, so physics follows the global time scale).
//
// Each step, after the components' physics-step callbacks:
//   1. structure: colliders find their bodies (compound shapes are rebuilt where needed)
//   2. push: kinematic bodies, static colliders, triggers on bodies and character controllers
//      take the poses of their transforms (parents, swipes and animations included); a dynamic
//      body whose transform was moved by the game is teleported there
//   3. constant forces and drag, then one Bullet step of dt
//   4. pull: awake dynamic bodies write their poses into their transforms
//   5. events: the step's touching pairs against the previous step's give trigger
//      enter/stay/exit and collision enter/exit, in the order of collider creation
// Gravity lives here and survives scene loads. Queries sync first, so they see the transforms
// of this moment.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigid_body.h"

namespace outwit {

struct RaycastHit {
  Collider* collider = nullptr;
  RigidBody* body = nullptr;      // the collider's body; null for a static collider
  GameObject* object = nullptr;   // the collider's own object
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
};

class Physics final : public Facility {
 public:
  // Longest ray: "unlimited" rays are cut here.
  static constexpr float kRayLimit = 10000.0f;
  static Vec3 defaultGravity() { return {0.0f, -9.81f, 0.0f}; }

  explicit Physics(Engine& engine);
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  Vec3 gravity() const;
  // Applies to every body at once and wakes them.
  void setGravity(Vec3 g);

  // First collider along the ray; triggers only when asked for.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kRayLimit,
                                    bool includeTriggers = false);
  // Colliders touching the sphere, in creation order.
  std::vector<Collider*> overlapSphere(Vec3 centre, float radius, bool includeTriggers = true);
  // The blast of a bomb: every collider touching the sphere that belongs to a dynamic body gives
  // that body one explosion impulse (see RigidBody::addExplosionForce), so a body with several
  // colliders gets several. Returns the number of impulses given.
  int explode(Vec3 centre, float power, float radius, float upForce);

  // Pushes moved transforms into the world now (queries and steps do this themselves).
  void syncTransforms();

  std::size_t bodyCount() const;
  std::size_t awakeBodyCount() const;
  std::size_t colliderCount() const;
  // Touching pairs found by the last step.
  std::size_t contactPairCount() const;

  void physicsStep(float dt) override;
  void sceneUnloading() override;
  void sceneLoaded() override;

  physics_detail::World& world() { return *world_; }

 private:
  std::unique_ptr<physics_detail::World> world_;
};

}  // namespace outwit
