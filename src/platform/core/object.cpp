/*
 * Carries out the hierarchy, transform and activation logic of scene objects, and passes component
 * lifecycle and sequence calls on to the engine. Only local transforms are stored; world values
 * are worked out on demand by walking up the parents. Setters change the local value and then take
 * a fresh stamp, by which a reader can tell that a world transform may have moved. Activation
 * compares the state before and after a change and calls the engine only when the hierarchy state
 * really flips.
 */
#include "platform/core/object.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace outwit {

namespace {
// One counter serves all objects, so stamps from different objects can be compared and a newer
// change has the larger number.
uint64_t& stampCounter() {
  static uint64_t counter = 1;
  return counter;
}
}  // namespace

// ---------------------------------------------------------------- Component

Component::~Component() = default;

Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before creation or after destruction only the flag is recorded; no callbacks are triggered
  // from here.
  if (destroyed_ || !created_) return;
  if (on && object_->activeInHierarchy()) {
    engine().makeLive(*this);
  } else if (!on && live_) {
    engine().makeDead(*this);
  }
}

SequenceId Component::startSequence(Sequence seq, std::string name) {
  return engine().startSequence(*this, std::move(seq), std::move(name));
}
void Component::stopSequence(SequenceId id) { engine().stopSequence(*this, id); }
void Component::stopSequence(std::string_view name) { engine().stopSequences(*this, name); }
void Component::stopAllSequences() { engine().stopAllSequences(*this); }
bool Component::isSequenceRunning(SequenceId id) const { return engine().isSequenceRunning(id); }

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(Engine& e, std::string name, uint64_t id) : engine_(&e), name_(std::move(name)), id_(id) {
  touch();
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = on;
  // Under an inactive parent the hierarchy state stays false either way, so only the flag changes.
  if (!parentActive || pendingDestroy_) return;
  if (on) {
    engine_->activateTree(*this);
  } else {
    engine_->deactivateTree(*this);
  }
}

GameObject* GameObject::findChild(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto* c : children_) {
    if (c->name_ == head) {
      if (slash == std::string_view::npos) return c;
      // When this child lacks the rest of the path, later siblings of the same name are still
      // tried. The last name of a path is looked up as a plain name, so "a/b" also finds a/x/b.
      if (auto* r = c->findChild(path.substr(slash + 1))) return r;
    }
  }
  if (slash == std::string_view::npos) {
    // Search deeper for a plain name.
    for (auto* c : children_) {
      if (auto* r = c->findChild(path)) return r;
    }
  }
  return nullptr;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool GameObject::isDescendantOf(const GameObject* other) const {
  for (const GameObject* o = parent_; o; o = o->parent_) {
    if (o == other) return true;
  }
  return false;
}

void GameObject::setParent(GameObject* p, bool keepWorldPose) {
  // Requests that would make a cycle, or change nothing, are silently ignored.
  if (p == parent_ || p == this || (p && p->isDescendantOf(this))) return;
  bool wasActive = activeInHierarchy();
  // The world pose has to be read while the old parent is still linked.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = p;
  if (p) p->children_.push_back(this);
  if (keepWorldPose) {
    setPosition(wp);
    setRotation(wr);
    Vec3 ps = p ? p->lossyScale() : Vec3(1, 1, 1);
    // With a world scale of 2 under a parent scale of 4, the local scale becomes 0.5. A zero
    // parent axis can't be divided out, so the world value is stored as it is.
    localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  // Needed even when the local pose is kept, because a new parent alone changes the world
  // transform.
  touch();
  bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) {
    // Treat as if this object were deactivated.
    bool self = activeSelf_;
    activeSelf_ = true;
    GameObject* keep = parent_;
    // With the link cut, activeInHierarchy() looks no higher than this object while the engine
    // deactivates the tree.
    parent_ = nullptr;
    engine_->deactivateTree(*this);
    parent_ = keep;
    activeSelf_ = self;
  } else if (!wasActive && nowActive) {
    engine_->activateTree(*this);
  }
}

void GameObject::touch() { stamp_ = ++stampCounter(); }

// The newest stamp on the chain wins: a child at 5 whose parent moves and gets 9 reports 9,
// without the child being touched.
uint64_t GameObject::transformStamp() const {
  uint64_t s = 0;
  for (const GameObject* o = this; o; o = o->parent_) s = std::max(s, o->stamp_);
  return s;
}

Vec3 GameObject::position() const {
  if (!parent_) return localPos_;
  return parent_->transformPoint(localPos_);
}

Quat GameObject::rotation() const {
  if (!parent_) return localRot_;
  return glm::normalize(parent_->rotation() * localRot_);
}

// Multiplies scales axis by axis and ignores the rotations between levels, so it is only
// approximate when a rotated child sits under a non-uniformly scaled parent.
Vec3 GameObject::lossyScale() const {
  if (!parent_) return localScale_;
  return parent_->lossyScale() * localScale_;
}

void GameObject::setPosition(Vec3 p) {
  localPos_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  touch();
}

void GameObject::setRotation(Quat q) {
  localRot_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
  touch();
}

void GameObject::translate(Vec3 d, Space space) {
  Vec3 worldD = space == Space::Self ? rotation() * d : d;
  setPosition(position() + worldD);
}

void GameObject::rotate(Vec3 eulerDeg, Space space) {
  Quat r = fromEuler(eulerDeg);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) {
    setLocalRotation(localRot_ * r);
  } else {
    setRotation(r * rotation());
  }
}

void GameObject::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat r = angleAxis(degrees, axis);
  Vec3 p = position();
  setPosition(point + r * (p - point));
  setRotation(r * rotation());
}

Mat4 GameObject::localToWorld() const {
  // Scale applies first, then rotation, then translation; transformPoint and inverseTransformPoint
  // must keep to the same order.
  Mat4 local = glm::translate(Mat4(1.0f), localPos_) * glm::mat4_cast(localRot_) * glm::scale(Mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorld() * local : local;
}

Mat4 GameObject::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 GameObject::transformPoint(Vec3 local) const {
  Vec3 p = localPos_ + localRot_ * (localScale_ * local);
  return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes the outermost ancestor first. At local position 1 with scale 2, a parent-space 5 gives (5
// - 1) / 2 = 2; an axis scaled to zero gives 0.
Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  Vec3 d = glm::inverse(localRot_) * (p - localPos_);
  return {localScale_.x != 0 ? d.x / localScale_.x : 0, localScale_.y != 0 ? d.y / localScale_.y : 0,
          localScale_.z != 0 ? d.z / localScale_.z : 0};
}

void GameObject::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // Must be set before the engine is told, since Component::engine() goes through object_.
  ref.object_ = this;
  components_.push_back(std::move(c));
  engine_->componentAttached(*this, ref);
}

void GameObject::keepAcrossLoads() {
  if (parent_) setParent(nullptr, true);
  keepAcrossLoads_ = true;
}

}  // namespace outwit
