/*
 * Keeps a list of instances for each template id and hands out an inactive one, calling the
 * builder only when none is free. No separate record says who is in use: the object's own active
 * flag decides, so returning an object means deactivating it. Delayed returns wait in returns_
 * until advance() finds them due. References to destroyed objects are skipped by the counts and by
 * spawn(), and a scene load prunes them.
 */
#include "platform/pool/pool.h"

#include <algorithm>

#include "platform/core/log.h"

namespace outwit {

// An object waiting to be destroyed may be inactive too, but reusing it would hand out something
// about to vanish.
bool ObjectPool::isFree(const Instance& i) {
  GameObject* o = i.obj.get();
  return o && !o->isPendingDestroy() && !o->activeSelf();
}

// Only instances are dropped. The entry stays, so createdCount() still includes objects that are
// gone.
void ObjectPool::prune() {
  for (auto& [id, e] : entries_) {
    auto& v = e.instances;
    v.erase(std::remove_if(v.begin(), v.end(),
                           [](const Instance& i) { return !i.obj || i.obj->isPendingDestroy(); }),
            v.end());
  }
  returns_.erase(std::remove_if(returns_.begin(), returns_.end(), [](const TimedReturn& r) { return !r.obj; }),
                 returns_.end());
}

GameObject* ObjectPool::spawn(const std::string& templateId, const Template& build, Vec3 position, Quat rotation,
                              GameObject* parent) {
  Entry& e = entries_[templateId];
  for (auto& inst : e.instances) {
    if (!isFree(inst)) continue;
    GameObject* o = inst.obj.get();
    // The parent is set before the pose, so the world position and rotation written next hold
    // under the new parent.
    if (parent && o->parent() != parent) o->setParent(parent, false);
    o->setPosition(position);
    o->setRotation(rotation);
    // Counted before activation, so a delayed despawn() asked for in an on-enable handler records
    // this spawn. Nothing touches inst after setActive(), since a nested spawn may grow the vector
    // and move it.
    ++inst.spawns;
    o->setActive(true);
    return o;
  }

  GameObject* o = engine_.instantiate(build, position, rotation, parent);
  if (!o) {
    log::line("Pool: template \"" + templateId + "\" made no object");
    return nullptr;
  }
  ++e.created;
  // A spawned instance is active even if its template starts inactive.
  if (!o->activeSelf()) o->setActive(true);
  e.instances.push_back({Ref<GameObject>(o), 1});
  return o;
}

ObjectPool::Instance* ObjectPool::findInstance(GameObject* obj) {
  for (auto& [id, e] : entries_) {
    for (auto& inst : e.instances) {
      if (inst.obj.get() == obj) return &inst;
    }
  }
  return nullptr;
}

void ObjectPool::despawn(GameObject* obj, float delay) {
  if (!obj || obj->isPendingDestroy()) return;
  if (delay > 0) {
    Instance* inst = findInstance(obj);
    // The spawn count works as a stamp: a return queued at count 3 is dropped in advance() if a
    // reuse has made the count 4 by then.
    returns_.push_back({Ref<GameObject>(obj), inst ? inst->spawns : 0, engine_.time().time + delay});
    return;
  }
  obj->setActive(false);
}

void ObjectPool::advance(float /*dt*/) {
  if (returns_.empty()) return;
  const double now = engine_.time().time;
  // Due returns leave returns_ before any is carried out, so a despawn() reached from
  // setActive(false) can append to it without breaking the iteration.
  std::vector<TimedReturn> due;
  for (auto it = returns_.begin(); it != returns_.end();) {
    if (!it->obj) {
      it = returns_.erase(it);
    } else if (now + 1e-9 >= it->at) {
      due.push_back(*it);
      it = returns_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& r : due) {
    GameObject* o = r.obj.get();
    if (!o || o->isPendingDestroy()) continue;
    Instance* inst = findInstance(o);
    // Returned and spawned again since this return was asked for: the new spawn keeps it.
    if (inst && inst->spawns != r.spawns) continue;
    o->setActive(false);
  }
}

void ObjectPool::sceneLoaded() { prune(); }

std::size_t ObjectPool::instanceCount(std::string_view templateId) const {
  auto it = entries_.find(templateId);
  if (it == entries_.end()) return 0;
  return static_cast<std::size_t>(std::count_if(it->second.instances.begin(), it->second.instances.end(),
                                                 [](const Instance& i) { return i.obj && !i.obj->isPendingDestroy(); }));
}

std::size_t ObjectPool::freeCount(std::string_view templateId) const {
  auto it = entries_.find(templateId);
  if (it == entries_.end()) return 0;
  return static_cast<std::size_t>(
      std::count_if(it->second.instances.begin(), it->second.instances.end(), [](const Instance& i) { return isFree(i); }));
}

std::size_t ObjectPool::createdCount(std::string_view templateId) const {
  auto it = entries_.find(templateId);
  return it == entries_.end() ? 0 : it->second.created;
}

}  // namespace outwit
