// The physics world: structure (which collider belongs to which body), transform sync, the
// step, events and queries.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_world.h"

namespace outwit::physics_detail {

namespace {

const ObjectTag* tagOf(const btCollisionObject* o) {
  // Bullet keeps the pointer as void; it is expected to be null or an ObjectTag, so whoever adds
  // an object must set it accordingly.
  return o ? static_cast<const ObjectTag*>(o->getUserPointer()) : nullptr;
}

// Whether two Bullet objects need to meet at all: never parts of one body, never two static
// things; triggers meet anything that moves; solids meet only when a dynamic body is involved.
bool pairWanted(const ObjectTag& a, const ObjectTag& b) {
  // The null test matters: two colliders without a body both hold null and must not count as parts
  // of one body.
  if (a.body && a.body == b.body) return false;
  if (!a.moving && !b.moving) return false;
  // Comes before the dynamic test so that a kinematic body or a controller can set off a trigger.
  if (a.trigger || b.trigger) return true;
  return a.dynamic || b.dynamic;
}

btTransform pose(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  // Both objects must accept each other. A body without solid colliders is added with mask 0 and
  // so fails here against everything.
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
  if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
  const ObjectTag* t0 = tagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const ObjectTag* t1 = tagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  // Without tags there is nothing to judge by, and the group and mask result stands.
  if (!t0 || !t1) return true;
  return pairWanted(*t0, *t1);
}

World::World(Engine& e)
    : engine(e),
      gravity(Physics::defaultGravity()),
      dispatcher_(&config_),
      dynamics_(&dispatcher_, &broadphase_, &solver_, &config_) {
  dynamics_.getPairCache()->setOverlapFilterCallback(&filter_);
  dynamics_.setGravity(toBt(gravity));
  // Static colliders get their bounds updated when they move; awake objects every step.
  dynamics_.setForceUpdateAllAabbs(false);
  // Has Bullet sort its overlapping pairs, so that the order of solving does not depend on how
  // they were found.
  dynamics_.getDispatchInfo().m_deterministicOverlappingPairs = true;
}

// Cuts the links in both directions. Colliders and bodies that outlive the world then find a null
// world in their destructors and do not call back. Nothing is woken, since the simulation ends
// here.
World::~World() {
  for (Collider* c : colliders) {
    auto& st = *c->state_;
    removeOwnObject(*c, false);
    st.world = nullptr;
    st.mode = Mode::None;
    st.body = nullptr;
  }
  for (RigidBody* b : bodies) {
    removeBodyFromWorld(*b, false);
    b->state_->world = nullptr;
  }
  colliders.clear();
  bodies.clear();
}

template <class T>
void World::insertOrdered(std::vector<T*>& v, T* item) {
  // Keeps the list in creation order, which events and query results rely on. An item that is
  // already in the list is not added twice.
  auto it = std::lower_bound(v.begin(), v.end(), item, [](T* a, T* b) { return a->order() < b->order(); });
  if (it != v.end() && *it == item) return;
  v.insert(it, item);
}

template <class T>
void World::eraseItem(std::vector<T*>& v, T* item) {
  v.erase(std::remove(v.begin(), v.end(), item), v.end());
}

// ---------------------------------------------------------------- registration

void World::addBody(RigidBody& b) {
  // Calls state() rather than reading state_, so the Bullet body exists from here on. The body
  // enters the simulation only in the next refreshStructure.
  auto& st = b.state();
  st.world = this;
  st.rebuild = true;
  insertOrdered(bodies, &b);
  structureDirty_ = true;
}

void World::removeBody(RigidBody& b) {
  auto& st = *b.state_;
  removeBodyFromWorld(b);
  st.rebuild = true;
  // The colliders let go of the body now and not in the next structure pass, because the body may
  // be under destruction. Mode::None guarantees that the pass sees a change and looks for a new
  // owner. Touching pairs stay for the next collectEvents to compare.
  for (Collider* c : colliders) {
    auto& cs = *c->state_;
    if (cs.body != &b) continue;
    removeOwnObject(*c);
    cs.body = nullptr;
    cs.mode = Mode::None;
  }
  eraseItem(bodies, &b);
  st.world = nullptr;
  structureDirty_ = true;
}

// Removing a body raises no events itself, so the destructor can share the same path.
void World::forgetBody(RigidBody& b) { removeBody(b); }

void World::addCollider(Collider& c) {
  auto& st = *c.state_;
  st.world = this;
  // No real placement equals None, so the next structure pass is sure to place the collider.
  st.mode = Mode::None;
  st.body = nullptr;
  st.moved = true;
  st.stamp = 0;
  insertOrdered(colliders, &c);
  structureDirty_ = true;
}

void World::exitPairsOf(const Collider& c, std::vector<Event>* events) {
  // Takes the collider out of the remembered pairs. With a null list the pairs vanish silently,
  // and the next step cannot report an exit for them either.
  auto keep = std::remove_if(pairs.begin(), pairs.end(), [&](const Pair& p) {
    bool hit = p.a.get() == &c || p.b.get() == &c;
    if (hit && events) events->push_back(makeEvent(p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p));
    return hit;
  });
  pairs.erase(keep, pairs.end());
}

void World::removeCollider(Collider& c) {
  auto& st = *c.state_;
  std::vector<Event> exits;
  // Must run while the state still names the body, because makeEvent reads the body's object from
  // it.
  exitPairsOf(c, unloading ? nullptr : &exits);
  // The body's compound refers to this collider's shape: take the body out until it is rebuilt.
  if (st.mode == Mode::Solid && st.body) markRebuild(*st.body);
  removeOwnObject(c);
  st.mode = Mode::None;
  st.body = nullptr;
  st.world = nullptr;
  eraseItem(colliders, &c);
  structureDirty_ = true;
  // Comes last: callbacks may enable, disable or destroy things, so the lists have to be
  // consistent by now.
  dispatch(std::move(exits));
}

void World::forgetCollider(Collider& c) {
  auto& st = *c.state_;
  // No exit events, since this is called from the collider's destructor.
  exitPairsOf(c, nullptr);
  if (st.mode == Mode::Solid && st.body) markRebuild(*st.body);
  removeOwnObject(c, false);
  st.mode = Mode::None;
  st.body = nullptr;
  st.world = nullptr;
  eraseItem(colliders, &c);
  structureDirty_ = true;
}

void World::bodySettingsChanged(RigidBody& b, bool kinematicSwitched) {
  auto& st = *b.state_;
  if (!st.inWorld) {
    applyBodySettings(b, gravity);
    return;
  }
  if (!kinematicSwitched) {
    applyBodySettings(b, gravity);
    // A sleeping body would otherwise not react to a new mass, gravity or constraint.
    if (!b.kinematic_) st.rb->activate(true);
    return;
  }
  // Kind changes decide which pairs Bullet looks at: take the body and its triggers out and put
  // them back with the new kind, at the pose of the transform.
  removeBodyFromWorld(b);
  // Also applies the new settings, which is why this branch does not call applyBodySettings
  // itself.
  addBodyToWorld(b);
  for (Collider* c : colliders) {
    auto& cs = *c->state_;
    if (cs.body != &b || cs.mode != Mode::Trigger) continue;
    // A trigger's tag copies whether its body is dynamic. Adding the object again fills in the tag
    // and makes the broadphase ask PairFilter anew.
    removeOwnObject(*c);
    addOwnObject(*c);
  }
}

void World::colliderChanged(Collider& c) {
  // The dirty shape marks this collider for rebuilding; the structure flag makes the next prepare
  // look at the list at all.
  c.state_->shapeDirty = true;
  structureDirty_ = true;
}

void World::setGravity(Vec3 g) {
  gravity = g;
  dynamics_.setGravity(toBt(g));
  // Bodies opt out of Bullet's world gravity, so each has to be given its own value.
  for (RigidBody* b : bodies) {
    applyBodySettings(*b, gravity);
    if (b->state_->inWorld && !b->kinematic_) b->state_->rb->activate(true);
  }
}

// ---------------------------------------------------------------- body settings

void World::applyBodySettings(RigidBody& b, Vec3 gravity) {
  auto& st = b.state();
  btRigidBody& rb = *st.rb;
  uint8_t fz = b.constraints_;
  // A factor of 0 blocks an axis and 1 leaves it free; Bullet multiplies the effect of forces and
  // impulses by it.
  btVector3 lin((fz & FreezePositionX) ? 0 : 1, (fz & FreezePositionY) ? 0 : 1, (fz & FreezePositionZ) ? 0 : 1);
  btVector3 ang((fz & FreezeRotationX) ? 0 : 1, (fz & FreezeRotationY) ? 0 : 1, (fz & FreezeRotationZ) ? 0 : 1);
  // Comes on top of the constraints, so clearing those never lets a 2D body leave its plane.
  if (b.planar_) {
    lin.setZ(0);
    ang.setX(0);
    ang.setY(0);
  }
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.kinematic_) {
    // With mass 0 Bullet also sets its static flag. The next line writes the flags computed
    // beforehand and so removes it again; the order matters.
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.clearForces();
  } else {
    // unitInertia belongs to a mass of 1, so a new mass only needs scaling and no new shape.
    rb.setMassProps(b.mass_, st.unitInertia * b.mass_);
    rb.setCollisionFlags(flags);
  }
  rb.setLinearFactor(lin);
  rb.setAngularFactor(ang);
  rb.updateInertiaTensor();
  // Without this flag Bullet would overwrite the body's gravity with the world's, and gravityScale
  // and useGravity would be lost.
  int bodyFlags = rb.getFlags() | BT_DISABLE_WORLD_GRAVITY;
  if (b.planar_) bodyFlags &= ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  rb.setFlags(bodyFlags);
  Vec3 g = (b.kinematic_ || !b.useGravity_) ? Vec3(0, 0, 0) : gravity * b.gravityScale_;
  // Bullet turns this acceleration into a force with the current mass, so it has to follow
  // setMassProps.
  rb.setGravity(toBt(g));
  // Bullet's damping stays off because step() applies the drag.
  rb.setDamping(0, 0);
  // The angular threshold is derived from the linear one: 0.8 gives 1.0 radians per second.
  rb.setSleepingThresholds(b.sleepThreshold_, b.sleepThreshold_ * 1.25f);
  // The factors only affect later changes. Speed the body already has along a newly frozen axis is
  // removed here.
  rb.setLinearVelocity(rb.getLinearVelocity() * lin);
  rb.setAngularVelocity(rb.getAngularVelocity() * ang);
}

// ---------------------------------------------------------------- structure

bool World::chainMatches(const Collider& c) const {
  const auto& chain = c.state_->chain;
  std::size_t i = 0;
  for (const GameObject* o = c.object().parent(); o; o = o->parent(), ++i) {
    // Fails at the first different ancestor, and also when the collider now sits deeper than
    // before.
    if (i >= chain.size() || chain[i] != o) return false;
  }
  // A chain that has become shorter leaves recorded ancestors over, which is a change as well.
  return i == chain.size();
}

void World::recordChain(Collider& c) {
  auto& chain = c.state_->chain;
  // The chain starts at the parent. Its pointers are only compared, never followed, so they may
  // outlive their objects.
  chain.clear();
  for (const GameObject* o = c.object().parent(); o; o = o->parent()) chain.push_back(o);
}

void World::markRebuild(RigidBody& b) {
  // Taken out at once, because the compound still points to shapes that may be about to be
  // replaced.
  removeBodyFromWorld(b);
  b.state_->rebuild = true;
  structureDirty_ = true;
}

void World::rebuildShape(Collider& c) {
  auto& st = *c.state_;
  Vec3 s = c.object().lossyScale();
  // A mirrored object has a negative scale, but sizes must stay positive: (-2, 1, 1) builds the
  // same shape as (2, 1, 1).
  Vec3 scale(std::abs(s.x), std::abs(s.y), std::abs(s.z));
  // Frees the old shape. refreshStructure has by then taken whatever used it out of the Bullet
  // world.
  st.shape = c.buildShape(scale);
  st.volume = c.shapeVolume(scale);
  // Keeps the sign, since prepare compares it with the unaltered scale.
  st.shapeScale = s;
  st.shapeDirty = false;
  if (st.object) st.object->setCollisionShape(st.shape.get());
}

void World::refreshStructure() {
  std::unordered_map<const GameObject*, RigidBody*> owners;
  // emplace keeps the first entry, so of two bodies on one object the older one owns the
  // colliders.
  for (RigidBody* b : bodies) owners.emplace(&b->object(), b);

  // 1. Who belongs where; whatever changes leaves the Bullet world first.
  for (Collider* c : colliders) {
    auto& st = *c->state_;
    recordChain(*c);
    RigidBody* nb = nullptr;
    Mode nm = Mode::Controller;
    if (!c->isController()) {
      // Walks upwards from the collider's own object and stops at the first body, so a nearer body
      // hides the ones above it.
      for (const GameObject* o = &c->object(); o && !nb; o = o->parent()) {
        auto it = owners.find(o);
        if (it != owners.end()) nb = it->second;
      }
      nm = nb ? (c->trigger_ ? Mode::Trigger : Mode::Solid) : Mode::Static;
    }
    // A static collider has the same mode as a trigger and as a solid, so comparing modes alone
    // would miss the switch.
    bool triggerChanged = st.inWorld && st.tag.trigger != c->trigger_;
    if (nb == st.body && nm == st.mode && !st.shapeDirty && !triggerChanged) continue;
    // The old body loses a part and the new one, marked below, gains one; moving a collider
    // between bodies rebuilds both.
    if (st.mode == Mode::Solid && st.body) markRebuild(*st.body);
    removeOwnObject(*c);
    st.body = nb;
    st.mode = nm;
    // Solid colliders live inside their body's compound; the others need a Bullet object of their
    // own.
    st.attach = nm != Mode::Solid;
    st.moved = true;
    if (nm == Mode::Solid) markRebuild(*nb);
  }
  // The rebuilds marked above happen below, in this same pass.
  structureDirty_ = false;
  // 2. New shapes, now that nothing holding an old one is in the world.
  for (Collider* c : colliders) {
    if (c->state_->shapeDirty) rebuildShape(*c);
  }
  // 3. Bodies.
  for (RigidBody* b : bodies) {
    // Needs the shapes and volumes made above. It must also precede the last loop, because a
    // trigger's pose depends on its body's new centre of mass.
    if (b->state_->rebuild) rebuildBody(*b);
  }
  // 4. Objects of their own.
  for (Collider* c : colliders) {
    if (c->state_->attach) addOwnObject(*c);
  }
}

btTransform World::relativePose(const Collider& c, const GameObject& bodyObject) const {
  Vec3 p = c.center_;
  Quat r = identityQuat();
  // Carries the point up one parent at a time and stops before the body's object. The result is in
  // that object's local space, still without its scale.
  for (const GameObject* o = &c.object(); o && o != &bodyObject; o = o->parent()) {
    p = o->localPosition() + o->localRotation() * (o->localScale() * p);
    r = o->localRotation() * r;
  }
  // Bullet bodies have no scale, so the body's own goes into the offset. A centre of (1, 0, 0) on
  // an unscaled child at (3, 0, 0) gives 4, and under a body scaled by 2 it ends at 8.
  p = bodyObject.lossyScale() * p;
  return pose(p, glm::normalize(r));
}

void World::rebuildBody(RigidBody& b) {
  auto& st = b.state();
  st.solids.clear();
  for (Collider* c : colliders) {
    // The position in this list becomes the child index in the compound, and colliderOf relies on
    // the two being equal.
    if (c->state_->body == &b && c->state_->mode == Mode::Solid) st.solids.push_back(c);
  }
  Vec3 com(0, 0, 0);
  float total = 0;
  for (Collider* c : st.solids) {
    auto& cs = *c->state_;
    cs.rel = relativePose(*c, b.object());
    // The floor keeps the total above zero, so the division below stays valid even for vanishing
    // volumes.
    float v = std::max(cs.volume, 1e-9f);
    // Weighted by volume: volume 1 at x = 0 and volume 3 at x = 4 give (0 + 12) / 4 = 3.
    com += v * toVec(cs.rel.getOrigin());
    total += v;
  }
  if (total > 0) com /= total;
  st.com = com;
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(st.solids.size()));
  for (std::size_t i = 0; i < st.solids.size(); ++i) {
    auto& cs = *st.solids[i]->state_;
    btTransform t = cs.rel;
    // Bullet turns a body about its origin, so the children are shifted to put the centre of mass
    // there. In that example they end up at -3 and 1.
    t.setOrigin(t.getOrigin() - toBt(com));
    compound->addChildShape(t, cs.shape.get());
    cs.childIndex = static_cast<int>(i);
  }
  // The body gets the new compound before the next line frees the old one, so it never points to a
  // deleted shape.
  st.rb->setCollisionShape(compound.get());
  st.compound = std::move(compound);
  if (!st.solids.empty()) {
    btVector3 inertia;
    st.compound->calculateLocalInertia(1, inertia);
    // Bullet reads an inertia of 0 as an axis the body cannot turn about; the floor prevents that
    // for very small shapes.
    for (int i = 0; i < 3; ++i) inertia[i] = std::max(inertia[i], btScalar(1e-4));
    st.unitInertia = inertia;
  } else {
    // There is no shape to derive a value from, but torques must still be able to turn the body.
    st.unitInertia = btVector3(0.1f, 0.1f, 0.1f);
  }
  st.rebuild = false;
  addBodyToWorld(b);
}

btTransform World::bodyPoseFromObject(const RigidBody& b) const {
  Quat q = b.object().rotation();
  // Bullet's pose is that of the centre of mass. With com (1, 0, 0) and a quarter turn about z, an
  // object at the origin puts it at (0, 1, 0).
  return pose(b.object().position() + q * b.state_->com, q);
}

btTransform World::objectPoseOfBody(const RigidBody& b) const {
  const auto& st = *b.state_;
  btTransform t = st.rb->getWorldTransform();
  // The inverse of bodyPoseFromObject: (0, 1, 0) minus the turned com gives the origin back.
  // Change both together, or bodies drift with each pull.
  t.setOrigin(t.getOrigin() - t.getBasis() * toBt(st.com));
  return t;
}

void World::addBodyToWorld(RigidBody& b) {
  auto& st = *b.state_;
  if (st.inWorld) return;
  btRigidBody& rb = *st.rb;
  // Must precede addRigidBody, which reads the static, kinematic and gravity flags.
  applyBodySettings(b, gravity);
  rb.setCenterOfMassTransform(bodyPoseFromObject(b));
  // Filled before the body is added, because the broadphase may ask PairFilter about it during the
  // call.
  st.tag = ObjectTag{&b, nullptr, false, !b.kinematic_, true};
  rb.setUserPointer(&st.tag);
  dynamics_.addRigidBody(&rb, btBroadphaseProxy::DefaultFilter,
                         st.solids.empty() ? 0 : btBroadphaseProxy::AllFilter);
  if (b.kinematic_) {
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Together with the cleared timer this starts a body that comes in afresh as awake, whatever
    // state it had before.
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0);
  }
  st.inWorld = true;
  // The pose was just taken from the transform, so the next pushTransforms has nothing to do for
  // it.
  st.stamp = b.object().transformStamp();
}

void World::removeBodyFromWorld(RigidBody& b, bool wake) {
  auto& st = *b.state_;
  if (!st.inWorld) return;
  btRigidBody& rb = *st.rb;
  // Read before the removal, which destroys the broadphase handle. The bounds are needed
  // afterwards to wake the neighbours.
  btVector3 mn = rb.getBroadphaseHandle()->m_aabbMin, mx = rb.getBroadphaseHandle()->m_aabbMax;
  dynamics_.removeRigidBody(&rb);
  st.inWorld = false;
  if (wake) wakeAround(mn, mx);
}

btTransform World::ownPose(const Collider& c) const {
  const auto& st = *c.state_;
  switch (st.mode) {
    case Mode::Trigger:
      // Follows the simulated body rather than the transform.
      return objectPoseOfBody(*st.body) * st.rel;
    case Mode::Controller:
      // The offset is scaled but not rotated, so the capsule stays upright. An object at (0, 1, 0)
      // with scale 2 and centre (0, 1, 0) gives (0, 3, 0).
      return pose(c.object().position() + c.object().lossyScale() * c.center_, identityQuat());
    default:
      return pose(c.object().transformPoint(c.center_), c.object().rotation());
  }
}

void World::addOwnObject(Collider& c) {
  auto& st = *c.state_;
  // Cleared ahead of the early return, so a request is used up even when there is nothing to add.
  st.attach = false;
  if (st.inWorld || st.mode == Mode::Solid || st.mode == Mode::None) return;
  if (!st.object) st.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *st.object;
  o.setCollisionShape(st.shape.get());
  bool trig = c.trigger_ && st.mode != Mode::Controller;
  // The tag is a copy of the current situation. When the trigger flag, the body or its kind
  // changes, the object has to be removed and added again.
  st.tag = ObjectTag{st.body, &c, trig, st.body && !st.body->kinematic_, st.body != nullptr || st.mode == Mode::Controller};
  o.setUserPointer(&st.tag);
  int flags = st.mode == Mode::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  // Contacts are still found, which the events need, but they push nothing.
  if (trig) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  // ownPose multiplies by rel for a trigger, so it has to be current before the next line.
  if (st.mode == Mode::Trigger) st.rel = relativePose(c, st.body->object());
  btTransform t = ownPose(c);
  o.setWorldTransform(t);
  o.setInterpolationWorldTransform(t);
  dynamics_.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  st.inWorld = true;
  st.stamp = c.object().transformStamp();
  st.moved = false;
  if (st.mode == Mode::Static) {
    // Sleeping objects are left out of Bullet's bounds update in each step, so whoever moves a
    // static collider must call updateSingleAabb.
    o.forceActivationState(ISLAND_SLEEPING);
    // Something appeared where bodies may sleep.
    wakeAround(o.getBroadphaseHandle()->m_aabbMin, o.getBroadphaseHandle()->m_aabbMax);
  } else {
    o.forceActivationState(DISABLE_DEACTIVATION);
  }
}

void World::removeOwnObject(Collider& c, bool wake) {
  auto& st = *c.state_;
  // Makes a second call harmless. Solid colliders leave here too, since they never enter the world
  // on their own.
  if (!st.inWorld || !st.object) return;
  btCollisionObject& o = *st.object;
  btVector3 mn = o.getBroadphaseHandle()->m_aabbMin, mx = o.getBroadphaseHandle()->m_aabbMax;
  dynamics_.removeCollisionObject(&o);
  st.inWorld = false;
  if (wake) wakeAround(mn, mx);
}

void World::wakeAround(const btVector3& mn, const btVector3& mx) {
  // A sleeping body does not notice that its support vanished or that something appeared beside
  // it. This wakes the sleeping dynamic bodies whose bounds meet the box; it is a coarse test and
  // may wake some that touch nothing.
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (btRigidBody* rb = btRigidBody::upcast(o)) {
        if (!rb->isStaticOrKinematicObject() && rb->getActivationState() == ISLAND_SLEEPING) rb->activate(true);
      }
      // True means go on with the next object.
      return true;
    }
  } waker;
  broadphase_.aabbTest(mn, mx, waker);
}

// ---------------------------------------------------------------- transform sync

void World::prepare() {
  for (Collider* c : colliders) {
    auto& st = *c->state_;
    uint64_t s = c->object().transformStamp();
    // An unchanged stamp means an unchanged transform, so an idle collider costs one comparison.
    if (s == st.stamp) continue;
    st.moved = true;
    // A new parent may bring a different body, which only a structure pass can find out.
    if (!chainMatches(*c)) structureDirty_ = true;
    // The scale is built into the shape, so a new one needs a new shape and not just a new pose.
    if (c->object().lossyScale() != st.shapeScale) {
      st.shapeDirty = true;
      structureDirty_ = true;
    }
  }
  // Has to come before the push, which uses the modes, bodies and child indices set there.
  if (structureDirty_) refreshStructure();
  pushTransforms();
}

void World::pushTransforms() {
  for (RigidBody* b : bodies) {
    auto& st = *b->state_;
    if (!st.inWorld) continue;
    uint64_t s = b->object().transformStamp();
    // pull() stores the stamp after its own writes, so a difference here means that something else
    // moved the object.
    if (s == st.stamp) continue;
    st.stamp = s;
    // Kinematic bodies follow their transforms; a dynamic one moved by the game is teleported.
    st.rb->setCenterOfMassTransform(bodyPoseFromObject(*b));
    // Updates the bounds at once, so a query made before the next step finds the body at its new
    // place.
    dynamics_.updateSingleAabb(st.rb.get());
    if (!b->kinematic_) st.rb->activate(true);
  }
  for (Collider* c : colliders) {
    auto& st = *c->state_;
    if (!st.moved) continue;
    st.moved = false;
    st.stamp = c->object().transformStamp();
    switch (st.mode) {
      case Mode::Solid: {
        btTransform rel = relativePose(*c, st.body->object());
        // When the whole body moved, the collider kept its place within it and the compound needs
        // no change.
        if (rel == st.rel) break;
        st.rel = rel;
        auto& bs = *st.body->state_;
        // A body waiting for a rebuild gets its children placed there.
        if (!bs.inWorld || bs.rebuild || st.childIndex < 0) break;
        btTransform t = rel;
        t.setOrigin(t.getOrigin() - toBt(bs.com));
        // Moves the child within the existing compound and recomputes the compound's bounds. The
        // centre of mass and the inertia stay those of the last rebuild.
        bs.compound->updateChildTransform(st.childIndex, t, true);
        dynamics_.updateSingleAabb(bs.rb.get());
        if (!st.body->kinematic_) bs.rb->activate(true);
        break;
      }
      case Mode::Trigger:
        // Only the offset is renewed here; the loop below moves the object.
        st.rel = relativePose(*c, st.body->object());
        break;
      case Mode::Static: {
        if (!st.inWorld) break;
        btCollisionObject& o = *st.object;
        btTransform t = ownPose(*c);
        if (t == o.getWorldTransform()) break;
        // Copied before the move and joined with the new bounds below, so bodies are woken both
        // where the collider was and where it is now.
        btVector3 mn0 = o.getBroadphaseHandle()->m_aabbMin, mx0 = o.getBroadphaseHandle()->m_aabbMax;
        o.setWorldTransform(t);
        o.setInterpolationWorldTransform(t);
        dynamics_.updateSingleAabb(&o);
        btVector3 mn = o.getBroadphaseHandle()->m_aabbMin, mx = o.getBroadphaseHandle()->m_aabbMax;
        mn.setMin(mn0);
        mx.setMax(mx0);
        // Bodies resting on or inside it must notice.
        wakeAround(mn, mx);
        break;
      }
      case Mode::Controller: {
        if (!st.inWorld) break;
        btTransform t = ownPose(*c);
        st.object->setWorldTransform(t);
        st.object->setInterpolationWorldTransform(t);
        dynamics_.updateSingleAabb(st.object.get());
        break;
      }
      case Mode::None:
        break;
    }
  }
  // Triggers ride on their bodies.
  for (Collider* c : colliders) {
    auto& st = *c->state_;
    // Goes through the triggers on bodies without asking for moved, because a simulated body also
    // carries them along when no transform was set from outside.
    if (st.mode != Mode::Trigger || !st.inWorld || !st.body->state_->inWorld) continue;
    btTransform t = ownPose(*c);
    if (t == st.object->getWorldTransform()) continue;
    st.object->setWorldTransform(t);
    st.object->setInterpolationWorldTransform(t);
    dynamics_.updateSingleAabb(st.object.get());
  }
}

void World::placeController(CharacterController& cc) {
  auto& st = *cc.state_;
  // Records the controller's move as already known, so the next prepare does not take it for a
  // change from outside.
  st.stamp = cc.object().transformStamp();
  st.moved = false;
  if (!st.inWorld) return;
  btTransform t = ownPose(cc);
  st.object->setWorldTransform(t);
  st.object->setInterpolationWorldTransform(t);
  dynamics_.updateSingleAabb(st.object.get());
}

void World::pull() {
  for (RigidBody* b : bodies) {
    auto& st = *b->state_;
    if (!st.inWorld || b->kinematic_) continue;
    btRigidBody& rb = *st.rb;
    // Sleeping bodies are not written back, so their transforms keep their stamps.
    if (!rb.isActive()) continue;
    btTransform t = objectPoseOfBody(*b);
    // 2D bodies stay in their plane through their linear and angular factors.
    b->object().setPosition(toVec(t.getOrigin()));
    b->object().setRotation(toQuat(t.getRotation()));
    // Taken after both writes. Otherwise the next prepare would see the body as moved by the game,
    // teleport it and wake it, and it could never fall asleep.
    st.stamp = b->object().transformStamp();
  }
}

// ---------------------------------------------------------------- step and events

void World::step(float dt) {
  prepare();
  for (RigidBody* b : bodies) {
    auto& st = *b->state_;
    if (!st.inWorld || b->kinematic_) continue;
    btRigidBody& rb = *st.rb;
    if (b->constantForce_ != Vec3(0, 0, 0)) {
      // Wakes the body first, because Bullet ignores forces on a sleeping one.
      rb.activate(true);
      rb.applyCentralForce(toBt(b->constantForce_));
    }
    if (rb.isActive()) {
      // A drag of 0.5 at dt 0.02 leaves 0.99 of the speed. The lower limit keeps a large drag from
      // reversing the motion: 60 would give -0.2 and stops the body instead.
      if (b->drag_ > 0) rb.setLinearVelocity(rb.getLinearVelocity() * std::max(0.0f, 1.0f - b->drag_ * dt));
      if (b->angularDrag_ > 0) {
        rb.setAngularVelocity(rb.getAngularVelocity() * std::max(0.0f, 1.0f - b->angularDrag_ * dt));
      }
    }
  }
  // With 0 substeps Bullet advances by exactly dt and keeps no time of its own; the engine already
  // supplies a fixed step.
  dynamics_.stepSimulation(dt, 0);
  // Comes before the events, so callbacks see the transforms of this step.
  pull();
  collectEvents();
}

Collider* World::colliderOf(const ObjectTag& tag, int childIndex) {
  // Objects of their own carry their collider in the tag. A body's tag names only the body, and
  // the child index selects the collider.
  if (tag.collider) return tag.collider;
  if (!tag.body) return nullptr;
  const auto& solids = tag.body->state_->solids;
  if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) return nullptr;
  return solids[static_cast<std::size_t>(childIndex)];
}

void World::addPair(std::vector<Pair>& out, Collider* a, Collider* b) const {
  if (!a || !b || a == b) return;
  const auto& sa = *a->state_;
  const auto& sb = *b->state_;
  if (sa.body && sa.body == sb.body) return;
  // Repeats the rules of pairWanted for the two colliders, since a contact reaches this point as
  // two objects and child indices.
  bool trig = a->trigger_ || b->trigger_;
  if (trig) {
    bool movingA = sa.body || sa.mode == Mode::Controller;
    bool movingB = sb.body || sb.mode == Mode::Controller;
    if (!movingA && !movingB) return;
  } else {
    bool dynA = sa.body && !sa.body->kinematic_;
    bool dynB = sb.body && !sb.body->kinematic_;
    if (!dynA && !dynB) return;
  }
  // Bullet reports the two sides in either order. Sorting them gives each pair one key: orders 7
  // and 3 are stored as lo 3 and hi 7.
  if (a->order() > b->order()) std::swap(a, b);
  Pair p;
  p.lo = a->order();
  p.hi = b->order();
  p.trigger = trig;
  // References rather than pointers, because the pair is kept until the next step and a collider
  // may be destroyed by then.
  p.a = Ref<Collider>(a);
  p.b = Ref<Collider>(b);
  out.push_back(std::move(p));
}

void World::collectEvents() {
  std::vector<Pair> now;
  const int manifolds = dispatcher_.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // Bullet keeps a manifold as soon as the bounds overlap, so an empty one is no touch.
    if (points == 0) continue;
    const ObjectTag* ta = tagOf(m->getBody0());
    const ObjectTag* tb = tagOf(m->getBody1());
    if (!ta || !tb) continue;
    // Each child of a compound has manifolds of its own; a point names its child.
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      // Bullet also keeps points that are still slightly apart; only those within the touch
      // distance count.
      if (p.getDistance() > kTouchDistance) continue;
      addPair(now, colliderOf(*ta, p.m_index0), colliderOf(*tb, p.m_index1));
    }
  }
  // Brings equal pairs together for unique and puts the list in the order the merge below needs. A
  // box on a floor with four contact points ends up as one pair.
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.sameKey(y); }), now.end());

  std::vector<Event> events;
  std::size_t i = 0, j = 0;
  // Merges two sorted lists. With A and B touching before and B and C now, A gives an exit, B a
  // stay if it is a trigger pair, and C an enter.
  while (i < pairs.size() || j < now.size()) {
    if (j == now.size() || (i < pairs.size() && pairs[i] < now[j])) {
      events.push_back(makeEvent(pairs[i].trigger ? EventKind::TriggerExit : EventKind::CollisionExit, pairs[i]));
      ++i;
    } else if (i == pairs.size() || now[j] < pairs[i]) {
      events.push_back(makeEvent(now[j].trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, now[j]));
      ++j;
    } else {
      if (now[j].trigger) events.push_back(makeEvent(EventKind::TriggerStay, now[j]));
      ++i;
      ++j;
    }
  }
  // Must precede dispatch: a callback that disables a collider edits pairs through exitPairsOf and
  // has to find this step's list there.
  pairs = std::move(now);
  dispatch(std::move(events));
}

Event World::makeEvent(EventKind kind, const Pair& p) const {
  Event e{kind, p.a, p.b, {}, {}};
  // The body's object is looked up now, not at delivery, because an exit event may be delivered
  // after the collider has left its body.
  auto bodyObject = [](const Ref<Collider>& c) -> GameObject* {
    Collider* col = c.get();
    if (!col || !col->state_->body) return nullptr;
    return &col->state_->body->object();
  };
  e.aBody = Ref<GameObject>(bodyObject(p.a));
  e.bBody = Ref<GameObject>(bodyObject(p.b));
  return e;
}

void World::dispatch(std::vector<Event> events) {
  if (events.empty()) return;
  // Events join one queue even when a delivery is in progress; only the outermost call works
  // through it.
  queue_.insert(queue_.end(), std::make_move_iterator(events.begin()), std::make_move_iterator(events.end()));
  // Events raised by callbacks (a collider disabled inside a trigger) join the queue and are
  // delivered after the ones before them.
  if (dispatching_) return;
  dispatching_ = true;
  // Counts by index because callbacks can append to the queue, which would invalidate iterators.
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    // A copy, since an append during delivery may move the queue's storage.
    Event e = queue_[i];
    deliver(e);
  }
  queue_.clear();
  dispatching_ = false;
}

void World::deliver(const Event& e) {
  if (!e.a || !e.b) return;
  deliverSide(e.kind, *e.a.get(), e.b, e.aBody.get());
  // Asked again, because callbacks on the first side may have destroyed either collider.
  if (!e.a || !e.b) return;
  deliverSide(e.kind, *e.b.get(), e.a, e.bBody.get());
}

void World::deliverSide(EventKind kind, Collider& self, const Ref<Collider>& other, GameObject* bodyObject) {
  auto callAll = [&](GameObject& obj) {
    // A snapshot of references, so callbacks can add or remove components without disturbing the
    // loop. Components added meanwhile do not get this event.
    std::vector<Ref<Component>> comps;
    comps.reserve(obj.components().size());
    for (auto& c : obj.components()) {
      if (c->isLive()) comps.emplace_back(c.get());
    }
    for (auto& r : comps) {
      // Looked up before each call: once the other collider is gone, the remaining components are
      // not called.
      Collider* o = other.get();
      if (!o) return;
      Component* c = r.get();
      if (!c || !c->isLive()) continue;
      switch (kind) {
        case EventKind::TriggerEnter: c->onTriggerEnter(*o); break;
        case EventKind::TriggerStay: c->onTriggerStay(*o); break;
        case EventKind::TriggerExit: c->onTriggerExit(*o); break;
        case EventKind::CollisionEnter: c->onCollisionEnter(*o); break;
        case EventKind::CollisionExit: c->onCollisionExit(*o); break;
      }
    }
  };
  GameObject* own = &self.object();
  callAll(*own);
  // When the body sits on the collider's own object, its components have already been called.
  if (bodyObject && bodyObject != own) callAll(*bodyObject);
}

// ---------------------------------------------------------------- queries

std::optional<RaycastHit> World::raycast(Vec3 origin, Vec3 dir, float dist, bool includeTriggers) {
  prepare();
  struct Closest : btCollisionWorld::RayResultCallback {
    bool triggers = false;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const ObjectTag* t = tagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      // Replaces Bullet's group and mask test, so objects without a tag are never hit.
      return t && (triggers || !t->trigger);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      const ObjectTag* t = tagOf(r.m_collisionObject);
      // For a compound Bullet puts the child index into the triangle field, and colliderOf needs
      // it to name the collider.
      int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = t ? colliderOf(*t, index) : nullptr;
      // Returning the present fraction leaves the ray at its length, as if nothing had been hit.
      if (!c) return m_closestHitFraction;
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      collider = c;
      normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      return r.m_hitFraction;
    }
  } cb;
  cb.triggers = includeTriggers;
  btVector3 from = toBt(origin), to = toBt(origin + dir * dist);
  dynamics_.rayTest(from, to, cb);
  if (!cb.collider) return std::nullopt;
  RaycastHit hit;
  hit.collider = cb.collider;
  hit.body = cb.collider->state_->body;
  hit.object = &cb.collider->object();
  // The fraction is a share of the whole ray: 0.25 of 100 is 25. The point below is right only for
  // a direction of length 1, which Physics::raycast provides.
  hit.distance = cb.m_closestHitFraction * dist;
  hit.point = origin + dir * hit.distance;
  btVector3 n = cb.normal;
  if (n.length2() > 0) n.normalize();
  hit.normal = toVec(n);
  return hit;
}

std::vector<Collider*> World::overlapSphere(Vec3 centre, float radius, bool includeTriggers) {
  prepare();
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  // The probe is never added to the world, so it needs no tag and sets off no events.
  probe.setWorldTransform(pose(centre, identityQuat()));
  struct Collect : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    bool triggers = true;
    std::vector<Collider*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const ObjectTag* t = tagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return t && (triggers || !t->trigger);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      // Bullet reports near misses as well; a gap of up to 0.0001 still counts as touching.
      if (cp.getDistance() > 1e-4f) return 0;
      // Bullet may swap the two objects, so the side of the probe decides which object and which
      // child index are meant.
      bool probeFirst = w0->getCollisionObject() == probe;
      const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
      const ObjectTag* t = tagOf(other);
      if (Collider* c = t ? colliderOf(*t, probeFirst ? i1 : i0) : nullptr) found.push_back(c);
      return 0;
    }
  } cb;
  cb.probe = &probe;
  cb.triggers = includeTriggers;
  dynamics_.contactTest(&probe, cb);
  // A collider can be found once per contact point; sorting by creation order puts the repeats
  // side by side for unique.
  std::sort(cb.found.begin(), cb.found.end(), [](Collider* a, Collider* b) { return a->order() < b->order(); });
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  return cb.found;
}

namespace {
// Sweeps and overlap tests of a character controller: solid things other than itself.
bool blocksController(const btCollisionObject* o, const btCollisionObject* self) {
  // A controller has a collision object in this same world and would otherwise block itself at the
  // start of each sweep.
  if (o == self) return false;
  const ObjectTag* t = tagOf(o);
  return t && !t->trigger;
}
}  // namespace

bool World::sweep(const CharacterController& cc, Vec3 from, Vec3 delta, SweepHit& hit) {
  const auto& st = *cc.state_;
  if (!st.object || !st.shape) return false;
  struct Cast : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self = nullptr;
    btVector3 dir{0, 0, 0};
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return blocksController(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                       : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      // Surfaces it moves away from or along do not stop it.
      if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
      m_closestHitFraction = r.m_hitFraction;
      normal = n;
      point = r.m_hitPointLocal;
      return r.m_hitFraction;
    }
  } cb;
  cb.self = st.object.get();
  float len = glm::length(delta);
  // Has to come before the division below; without a length there is no direction.
  if (len <= 0) return false;
  cb.dir = toBt(delta / len);
  btTransform a = pose(from, identityQuat()), b = pose(from + delta, identityQuat());
  // The cast is only valid for a convex shape, so a controller's buildShape must return one.
  dynamics_.convexSweepTest(static_cast<const btConvexShape*>(st.shape.get()), a, b, cb, 0);
  if (!cb.hasHit()) return false;
  // The share of delta covered before contact: 0.25 of a 2 unit move stops after 0.5.
  hit.fraction = cb.m_closestHitFraction;
  btVector3 n = cb.normal;
  if (n.length2() > 0) n.normalize();
  hit.normal = toVec(n);
  hit.point = toVec(cb.point);
  return true;
}

Vec3 World::depenetrate(const CharacterController& cc, Vec3 pos) {
  const auto& st = *cc.state_;
  if (!st.object || !st.inWorld) return pos;
  btCollisionObject& own = *st.object;
  // Pushing out of one object can push into another, so the test is repeated from the new
  // position, at most four times.
  for (int iter = 0; iter < 4; ++iter) {
    own.setWorldTransform(pose(pos, identityQuat()));
    struct Overlap : btCollisionWorld::ContactResultCallback {
      const btCollisionObject* self = nullptr;
      std::vector<std::pair<const btCollisionObject*, btVector3>> deepest;
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocksController(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
      }
      btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                               const btCollisionObjectWrapper* w1, int, int) override {
        float d = cp.getDistance();
        // The distance is negative when the shapes overlap; bare touching needs no push.
        if (d >= -1e-4f) return 0;
        bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        // The normal points from the second object towards the first.
        btVector3 away = (selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * -d;
        for (auto& e : deepest) {
          if (e.first == other) {
            // Keeps only the deepest contact of each object. A capsule 0.1 deep in a floor with
            // four contacts is lifted by 0.1 and not by 0.4.
            if (away.length2() > e.second.length2()) e.second = away;
            return 0;
          }
        }
        deepest.emplace_back(other, away);
        return 0;
      }
    } cb;
    cb.self = &own;
    dynamics_.contactTest(&own, cb);
    btVector3 push(0, 0, 0);
    // Pushes from different objects add up, so a corner moves the capsule away from both walls at
    // once.
    for (auto& e : cb.deepest) push += e.second;
    if (push.length2() < 1e-10f) break;
    pos += toVec(push);
  }
  // Leaves the object at the position returned. Its broadphase bounds are not renewed here;
  // placeController does that.
  own.setWorldTransform(pose(pos, identityQuat()));
  return pos;
}

}  // namespace outwit::physics_detail

// ---------------------------------------------------------------- the facility

namespace outwit {

using physics_detail::World;

Physics::Physics(Engine& engine) : world_(std::make_unique<World>(engine)) {}

Physics::~Physics() = default;

Vec3 Physics::gravity() const { return world_->gravity; }

void Physics::setGravity(Vec3 g) {
  // A single NaN would spread into the velocity of each body that gravity acts on.
  if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
    log::line("Gravity must be finite; keeping the current one");
    return;
  }
  world_->setGravity(g);
}

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, bool includeTriggers) {
  float len = glm::length(direction);
  // The negated comparison catches NaN, and the sum of the coordinates is not finite if one of
  // them is not.
  if (!(len > 0) || !std::isfinite(len) || !std::isfinite(origin.x + origin.y + origin.z)) {
    log::line("Ray cast with a zero or invalid direction or origin; nothing hit");
    return std::nullopt;
  }
  if (std::isnan(maxDistance) || maxDistance <= 0) return std::nullopt;
  // Normalised, so maxDistance is in world units whatever the length of direction. An infinite
  // distance is cut to kRayLimit.
  return world_->raycast(origin, direction / len, std::min(maxDistance, kRayLimit), includeTriggers);
}

std::vector<Collider*> Physics::overlapSphere(Vec3 centre, float radius, bool includeTriggers) {
  if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(centre.x + centre.y + centre.z)) {
    log::line("Sphere overlap needs a finite centre and a positive radius; nothing found");
    return {};
  }
  return world_->overlapSphere(centre, radius, includeTriggers);
}

int Physics::explode(Vec3 centre, float power, float radius, float upForce) {
  int given = 0;
  // Works on a finished list, so the impulses cannot disturb the search. Triggers are included, so
  // a trigger on a dynamic body earns that body an impulse too.
  for (Collider* c : overlapSphere(centre, radius, true)) {
    RigidBody* b = c->attachedBody();
    // False for a kinematic body, and for one whose centre of mass lies at or beyond the radius
    // although its collider touches the sphere; neither is counted.
    if (b && b->addExplosionForce(power, centre, radius, upForce, ForceMode::Impulse)) ++given;
  }
  return given;
}

void Physics::syncTransforms() { world_->prepare(); }

std::size_t Physics::bodyCount() const { return world_->bodies.size(); }

std::size_t Physics::awakeBodyCount() const {
  std::size_t n = 0;
  // Kinematic bodies are kept from falling asleep, so counting them would hide whether the
  // simulation has come to rest.
  for (RigidBody* b : world_->bodies) n += (b->inWorld() && !b->isKinematic() && !b->isSleeping()) ? 1 : 0;
  return n;
}

std::size_t Physics::colliderCount() const { return world_->colliders.size(); }

std::size_t Physics::contactPairCount() const { return world_->pairs.size(); }

void Physics::physicsStep(float dt) { world_->step(dt); }

// Leaving objects do not report exits into a scene that is going away.
void Physics::sceneUnloading() { world_->unloading = true; }

// Until this is reset, removeCollider drops its pairs without exit events, so each unload has to
// be followed by a load.
void Physics::sceneLoaded() { world_->unloading = false; }

}  // namespace outwit
