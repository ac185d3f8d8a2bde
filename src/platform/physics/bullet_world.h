#pragma once
// Inside the physics facility: the Bullet world and the Bullet side of bodies and colliders.
// Only the physics sources include this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"

namespace outwit::physics_detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Contact points closer than this count as touching.
inline constexpr float kTouchDistance = 0.01f;

// What a collider is in the Bullet world.
enum class Mode : uint8_t {
  None,        // not placed yet
  Static,      // own object, follows its transform
  Solid,       // a child shape of its body's compound
  Trigger,     // own object riding on its body
  Controller,  // own kinematic object moved by the character controller
};

// The user pointer of every Bullet object of the world.
struct ObjectTag {
  RigidBody* body = nullptr;      // body it moves with; null for static colliders
  Collider* collider = nullptr;   // null for the compound of a body
  bool trigger = false;
  bool dynamic = false;           // moves with a dynamic body
  bool moving = false;            // moves with a body, or is a character controller
};

struct BodyState {
  World* world = nullptr;  // set while the body is live
  ObjectTag tag;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rb;
  std::vector<Collider*> solids;   // by child index of the compound
  Vec3 com{0, 0, 0};               // centre of mass in the object's frame (world-scaled)
  btVector3 unitInertia{0.1f, 0.1f, 0.1f};
  bool inWorld = false;
  bool rebuild = true;
  uint64_t stamp = 0;  // transform stamp last pushed or pulled
};

struct ColliderState {
  World* world = nullptr;  // set while the collider is live
  ObjectTag tag;
  Mode mode = Mode::None;
  RigidBody* body = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  Vec3 shapeScale{0, 0, 0};
  bool shapeDirty = true;
  float volume = 0;
  std::unique_ptr<btCollisionObject> object;  // static, trigger on a body, controller
  bool inWorld = false;
  bool attach = false;   // its own object must be (re)added
  bool moved = true;     // transform changed since the last push
  int childIndex = -1;
  btTransform rel = btTransform::getIdentity();  // pose in its body's frame
  uint64_t stamp = 0;
  std::vector<const GameObject*> chain;  // ancestors at the last ownership check
};

struct Pair {
  uint64_t lo = 0, hi = 0;  // creation order of the two colliders
  bool trigger = false;
  Ref<Collider> a, b;       // a is the older
  bool operator<(const Pair& o) const {
    if (lo != o.lo) return lo < o.lo;
    if (hi != o.hi) return hi < o.hi;
    return trigger < o.trigger;
  }
  bool sameKey(const Pair& o) const { return lo == o.lo && hi == o.hi && trigger == o.trigger; }
};

enum class EventKind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

struct Event {
  EventKind kind;
  Ref<Collider> a, b;
  Ref<GameObject> aBody, bBody;  // objects of their bodies when the event arose
};

struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct SweepHit {
  float fraction = 1;
  Vec3 normal{0, 0, 0};
  Vec3 point{0, 0, 0};
};

class World {
 public:
  explicit World(Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- Registration (components call these) ---
  void addBody(RigidBody& b);
  void removeBody(RigidBody& b);
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  // From destructors: out of the world without events.
  void forgetBody(RigidBody& b);
  void forgetCollider(Collider& c);
  void bodySettingsChanged(RigidBody& b, bool kinematicSwitched);
  void colliderChanged(Collider& c);

  void setGravity(Vec3 g);
  void prepare();
  void step(float dt);

  // --- Queries ---
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 dir, float dist, bool includeTriggers);
  std::vector<Collider*> overlapSphere(Vec3 centre, float radius, bool includeTriggers);
  bool sweep(const CharacterController& cc, Vec3 from, Vec3 delta, SweepHit& hit);
  Vec3 depenetrate(const CharacterController& cc, Vec3 pos);
  void placeController(CharacterController& cc);

  static void applyBodySettings(RigidBody& b, Vec3 gravity);
  static Collider* colliderOf(const ObjectTag& tag, int childIndex);

  Engine& engine;
  Vec3 gravity;
  std::vector<RigidBody*> bodies;    // live, in creation order
  std::vector<Collider*> colliders;  // live, in creation order
  std::vector<Pair> pairs;           // touching after the last step
  bool unloading = false;

 private:
  void refreshStructure();
  bool chainMatches(const Collider& c) const;
  void recordChain(Collider& c);
  void rebuildShape(Collider& c);
  void rebuildBody(RigidBody& b);
  void markRebuild(RigidBody& b);
  void addBodyToWorld(RigidBody& b);
  void removeBodyFromWorld(RigidBody& b, bool wake = true);
  void addOwnObject(Collider& c);
  void removeOwnObject(Collider& c, bool wake = true);
  void pushTransforms();
  void pull();
  void collectEvents();
  void addPair(std::vector<Pair>& out, Collider* a, Collider* b) const;
  void wakeAround(const btVector3& mn, const btVector3& mx);
  btTransform bodyPoseFromObject(const RigidBody& b) const;
  btTransform objectPoseOfBody(const RigidBody& b) const;
  btTransform relativePose(const Collider& c, const GameObject& bodyObject) const;
  btTransform ownPose(const Collider& c) const;
  Event makeEvent(EventKind kind, const Pair& p) const;
  void dispatch(std::vector<Event> events);
  void deliver(const Event& e);
  void deliverSide(EventKind kind, Collider& self, const Ref<Collider>& other, GameObject* bodyObject);
  void exitPairsOf(const Collider& c, std::vector<Event>* events);
  template <class T>
  static void insertOrdered(std::vector<T*>& v, T* item);
  template <class T>
  static void eraseItem(std::vector<T*>& v, T* item);

  // Bullet, in construction order.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  PairFilter filter_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld dynamics_;

  bool structureDirty_ = false;
  std::vector<Event> queue_;
  bool dispatching_ = false;

  friend class outwit::Physics;
};

}  // namespace outwit::physics_detail
