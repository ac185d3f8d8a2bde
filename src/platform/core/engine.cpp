/*
 * Runs the game's objects through their life: creation, going live, frame and physics callbacks,
 * timed coroutine sequences and destruction, in the fixed order of runFrame. A component is
 * created by componentAttached, endBatch or activateTree; makeLive then enters it in the live
 * registries and queues its first activation for runPendingStarts, and makeDead takes it out
 * again. Destroying only marks things, and compact() frees them later, once the callbacks are
 * done. Callbacks may add objects, components, facilities or sequences at almost any point, so
 * loops here walk by index, over a copy or over a swapped-out queue.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <mutex>

#include "platform/core/log.h"
#include "platform/store/store.h"

namespace outwit {

namespace {
// One lock shared by all engines; it guards posted_ in post() and in the hand-over at the end of
// runFrame.
std::mutex& postMutex() {
  static std::mutex m;
  return m;
}
}  // namespace

// A scene's own name wins over an alias spelt the same, and of two scenes with one name the lower
// index is found.
int Build::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (scenes[i].name == name) return static_cast<int>(i);
  }
  auto it = aliases.find(name);
  return it == aliases.end() ? -1 : it->second;
}

Engine::Engine() = default;

Engine::~Engine() {
  // Coroutine frames may refer to components: end them first.
  sequences_.clear();
  // Roots are collected first because onDestroy callbacks may create objects, which can reallocate
  // objects_ during a walk over it. Children need no entry: destroyNow takes the whole subtree.
  std::vector<GameObject*> roots;
  for (auto& o : objects_) {
    if (!o->parent_) roots.push_back(o.get());
  }
  for (auto* r : roots) destroyNow(*r);
  compact();
  // Facilities are cleared last, so they still exist during the onDestroy callbacks above and
  // while the objects themselves are freed.
  objects_.clear();
  facilityOrder_.clear();
  facilities_.clear();
}

// The fallback is a single static store, so engines without their own share it. It is remembered
// in store_, which makes later calls skip the log line and hasStore() return true; a later
// setStore() still replaces it.
Store& Engine::store() const {
  if (!store_) {
    // A scene that needs the store always gets one from its host; fall back to memory so a
    // forgotten setStore() costs persistence, never a crash.
    static std::unique_ptr<Store> fallback = SqliteStore::openInMemory();
    log::line("No settings store was given; using a temporary one in memory");
    const_cast<Engine*>(this)->store_ = fallback.get();
  }
  return *store_;
}

std::vector<Facility*> Engine::facilitySnapshot() const {
  // A hook may create a facility (the first collider enabled inside a hook creates physics):
  // walk a copy so the list can grow meanwhile. Facilities live as long as the engine.
  return facilityOrder_;
}

// facilityIndex_ stores positions in facilities_, which is only appended to, so they stay valid.
// The hook order is sorted in a separate list, and the stable sort keeps facilities of equal order
// in the order they were created.
void Engine::addFacility(std::type_index key, std::unique_ptr<Facility> f) {
  facilityIndex_[key] = facilities_.size();
  facilityOrder_.push_back(f.get());
  facilities_.push_back(std::move(f));
  std::stable_sort(facilityOrder_.begin(), facilityOrder_.end(),
                   [](Facility* a, Facility* b) { return a->facilityOrder() < b->facilityOrder(); });
}

// ---------------------------------------------------------------- scenes

void Engine::setBuild(Build b) { build_ = std::move(b); }

// Only records the request; runFrame carries it out after the deferred destroys. A second call in
// the same frame replaces the first.
void Engine::loadScene(int index) {
  if (index < 0 || index >= static_cast<int>(build_.scenes.size())) {
    log::line("Scene index " + std::to_string(index) + " is not in the build; ignored");
    return;
  }
  pendingLoad_ = index;
}

void Engine::loadScene(std::string_view name) {
  int index = build_.indexOf(name);
  if (index < 0) {
    log::line("Scene \"" + std::string(name) + "\" is not in the build; ignored");
    return;
  }
  pendingLoad_ = index;
}

void Engine::loadSceneNow(int index) {
  if (index < 0 || index >= static_cast<int>(build_.scenes.size())) {
    log::line("Scene index " + std::to_string(index) + " is not in the build; ignored");
    return;
  }
  performLoad(index);
}

void Engine::performLoad(int index) {
  // Facilities hear of the unload while the old objects still exist.
  for (auto* f : facilitySnapshot()) f->sceneUnloading();
  // The old scene goes completely, on-destroy callbacks included, before the new one is built.
  std::vector<GameObject*> roots;
  // The keep flag is read on roots only: a kept root saves its whole subtree, while a flagged
  // child under an unflagged root goes with that root.
  for (auto& o : objects_) {
    if (!o->parent_ && !o->keepAcrossLoads_) roots.push_back(o.get());
  }
  for (auto* r : roots) destroyNow(*r);
  compact();
  destroyQueue_.clear();
  // compact() has freed the old objects, so their references now read as empty and their timers
  // are dropped. Timers on objects kept across the load go on.
  timedDestroys_.erase(std::remove_if(timedDestroys_.begin(), timedDestroys_.end(),
                                      [](const TimedDestroy& t) { return !t.obj; }),
                       timedDestroys_.end());

  sceneIndex_ = index;
  sceneName_ = build_.scenes[static_cast<std::size_t>(index)].name;
  ++sceneLoads_;
  // The batch holds back the creation callbacks until the builder has returned, so onCreate can
  // find objects that were built later than its own. A scene with no builder adds nothing.
  beginBatch();
  if (build_.scenes[static_cast<std::size_t>(index)].build) build_.scenes[static_cast<std::size_t>(index)].build(*this);
  endBatch();
  for (auto* f : facilitySnapshot()) f->sceneLoaded();
}

// ---------------------------------------------------------------- objects

void Engine::beginBatch() { ++batchDepth_; }

void Engine::endBatch() {
  // Only the outermost batch creates anything. For an instantiate() inside a scene builder the
  // depth drops from 2 to 1 here, and its objects wait for the builder's own endBatch().
  if (--batchDepth_ > 0) return;
  std::vector<Ref<GameObject>> batch;
  batch.swap(batch_);
  // All flags are cleared before the first onCreate, so a callback that adds a component to a
  // later object of the batch gets it created at once. The created_ test below then keeps it from
  // being created twice.
  for (auto& r : batch) {
    if (r) r->inBatch_ = false;
  }
  // Create in the order the objects were made; creations made meanwhile happen at once.
  for (auto& r : batch) {
    GameObject* o = r.get();
    // Objects that are inactive now are passed over; activateTree creates their components when
    // they are first activated.
    if (!o || o->pendingDestroy_ || !o->activeInHierarchy()) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->destroyed_ || c->created_) continue;
      c->created_ = true;
      c->onCreate();
      // onCreate may have disabled or destroyed the component, deactivated its object, or already
      // made it live, so everything is tested again after the call.
      if (c->enabled_ && !c->live_ && !c->destroyed_ && o->activeInHierarchy()) makeLive(*c);
    }
  }
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), nextObjectId_++));
  GameObject& ref = *obj;
  objects_.push_back(std::move(obj));
  // Marked before the caller can add components, so componentAttached leaves them for endBatch().
  // The reference in batch_ lets endBatch() skip an object that is gone by then.
  if (batchDepth_ > 0) {
    ref.inBatch_ = true;
    batch_.emplace_back(&ref);
  }
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(&ref);
  }
  return ref;
}

GameObject* Engine::instantiate(const std::function<GameObject*(Engine&)>& build) {
  beginBatch();
  GameObject* root = build ? build(*this) : nullptr;
  endBatch();
  return root;
}

GameObject* Engine::instantiate(const std::function<GameObject*(Engine&)>& build, Vec3 position, Quat rotation,
                                GameObject* parent) {
  beginBatch();
  GameObject* root = build ? build(*this) : nullptr;
  // Parent, position and rotation are set while the batch is still open, so onCreate and onEnable
  // already see the object in place.
  if (root) {
    if (parent) root->setParent(parent, false);
    root->setPosition(position);
    root->setRotation(rotation);
  }
  endBatch();
  return root;
}

// The order number is given out even when creation has to wait, because the registries sort by it.
// A component on a batched object is created by endBatch(), one on an inactive object by
// activateTree.
void Engine::componentAttached(GameObject& obj, Component& c) {
  c.order_ = nextComponentOrder_++;
  components_.push_back(&c);
  if (obj.inBatch_ || obj.pendingDestroy_ || !obj.activeInHierarchy()) return;
  c.created_ = true;
  c.onCreate();
  if (c.enabled_ && !c.live_ && !c.destroyed_ && obj.activeInHierarchy()) makeLive(c);
}

// ---------------------------------------------------------------- live registries

bool Engine::liveBefore(const LiveEntry& a, const LiveEntry& b) {
  // Order numbers are unique, so two different components never compare equal and lower_bound can
  // find one exact entry.
  return a.objectId != b.objectId ? a.objectId < b.objectId : a.order < b.order;
}

// Builds the registry on the first lookup of a type from the components live at that moment;
// makeLive and makeDead keep it current from then on. The position in registryList_ is also the
// bit number in registriesOf's masks, so it must not change.
const Engine::LiveRegistry& Engine::registry(std::type_index type, void* (*cast)(Component*)) const {
  auto it = registries_.find(type);
  if (it != registries_.end()) return *it->second;
  auto reg = std::make_unique<LiveRegistry>();
  reg->cast = cast;
  // components_ is in creation order, which is not findAll's order when a component was added to
  // an older object later: sort once.
  for (Component* c : components_) {
    if (!c->live_ || c->destroyed_) continue;
    if (void* t = cast(c)) reg->entries.push_back({c->object_->id_, c->order_, c, t});
  }
  std::sort(reg->entries.begin(), reg->entries.end(), liveBefore);
  registryList_.push_back(reg.get());
  return *registries_.emplace(type, std::move(reg)).first->second;
}

uint64_t Engine::registriesOf(Component& c) const {
  // Which registries a component belongs in depends only on its class: found once per class,
  // so going live costs a lookup rather than a cast per registry.
  TypeMatch& m = typeMatches_[&typeid(c)];
  // Only registries added since the last look are tested. If a class was matched against 2
  // registries and there are now 3, only index 2 is cast and may set bit 2. Registries from index
  // 64 on have no bit, and the callers handle them without the mask.
  if (m.registries != registryList_.size()) {
    for (std::size_t i = m.registries; i < registryList_.size() && i < 64; ++i) {
      if (registryList_[i]->cast(&c)) m.mask |= uint64_t{1} << i;
    }
    m.registries = registryList_.size();
  }
  return m.mask;
}

void Engine::registerLive(Component& c) {
  const uint64_t mask = registriesOf(c);
  for (std::size_t i = 0; i < registryList_.size(); ++i) {
    // From index 64 on there is no mask bit to consult, so the cast below decides.
    if (i < 64 && (mask & (uint64_t{1} << i)) == 0) continue;
    LiveRegistry* reg = registryList_[i];
    void* t = reg->cast(&c);
    if (!t) continue;
    LiveEntry e{c.object_->id_, c.order_, &c, t};
    auto at = std::lower_bound(reg->entries.begin(), reg->entries.end(), e, liveBefore);
    // An entry that is already there is left alone, so registering the same component twice
    // doesn't list it twice.
    if (at == reg->entries.end() || at->component != &c) reg->entries.insert(at, e);
  }
}

void Engine::unregisterLive(Component& c) {
  // The typed pointer can stay null because liveBefore compares only the object id and the order.
  const LiveEntry key{c.object_->id_, c.order_, &c, nullptr};
  const uint64_t mask = registriesOf(c);
  for (std::size_t i = 0; i < registryList_.size(); ++i) {
    if (i < 64 && (mask & (uint64_t{1} << i)) == 0) continue;
    auto& v = registryList_[i]->entries;
    auto at = std::lower_bound(v.begin(), v.end(), key, liveBefore);
    if (at != v.end() && at->component == &c) v.erase(at);
  }
}

void Engine::makeLive(Component& c) {
  // The component is live and registered before onEnable runs, so a lookup made inside the
  // callback already finds it.
  c.live_ = true;
  registerLive(c);
  c.onEnable();
  // started_ keeps onFirstActive from running again when a component is re-enabled, and
  // startQueued_ keeps one that is switched off and on before its start from being queued twice.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
  }
}

void Engine::makeDead(Component& c) {
  // The component leaves the registries before onDisable, so lookups made in the callback no
  // longer return it. A queued start stays queued and is dropped by runPendingStarts if the
  // component is still off.
  c.live_ = false;
  unregisterLive(c);
  c.onDisable();
}

void Engine::activateTree(GameObject& root) {
  // A batched object is left to endBatch(), which creates its components in the order the objects
  // were made.
  if (root.inBatch_) return;
  for (std::size_t i = 0; i < root.components_.size(); ++i) {
    Component* c = root.components_[i].get();
    if (c->destroyed_) continue;
    if (!root.activeInHierarchy()) return;
    if (!c->created_) {
      c->created_ = true;
      c->onCreate();
    }
    if (c->enabled_ && !c->live_ && !c->destroyed_ && root.activeInHierarchy()) makeLive(*c);
  }
  // Callbacks may destroy, move or deactivate children, so the walk uses a copy of references and
  // checks each child again. A child that is itself switched off stays off together with
  // everything below it.
  std::vector<Ref<GameObject>> kids(root.children_.begin(), root.children_.end());
  for (auto& k : kids) {
    if (k && k->activeSelf_ && k->parent_ == &root && root.activeInHierarchy()) activateTree(*k);
  }
}

void Engine::deactivateTree(GameObject& root) {
  for (std::size_t i = 0; i < root.components_.size(); ++i) {
    Component* c = root.components_[i].get();
    // Sequences are cancelled, not paused: activating the object again doesn't bring them back.
    if (c->sequenceCount_ > 0) stopAllSequences(*c);
    if (c->live_) makeDead(*c);
  }
  std::vector<Ref<GameObject>> kids(root.children_.begin(), root.children_.end());
  for (auto& k : kids) {
    if (k && k->activeSelf_ && k->parent_ == &root) deactivateTree(*k);
  }
}

void Engine::destroy(GameObject* obj, float delay) {
  if (!obj) return;
  // Delays count scaled time: at time 10 a delay of 0.5 falls due at 10.5, and a time scale of 0
  // holds it back. A zero or negative delay goes straight to the queue for the end of the frame.
  if (delay > 0) {
    timedDestroys_.push_back({Ref<GameObject>(obj), time_.time + delay});
    return;
  }
  destroyQueue_.emplace_back(obj);
}

void Engine::destroy(Component* c) {
  if (c) componentDestroyQueue_.emplace_back(c);
}

void Engine::destroyNow(GameObject& obj) {
  // An object may be queued twice or fall with its parent first; this lets its callbacks run only
  // once.
  if (obj.pendingDestroy_) return;
  if (obj.activeInHierarchy()) deactivateTree(obj);
  // Mark the whole subtree first so nothing below is re-activated by a callback.
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{&obj};
  // Children are pushed in reverse so they pop in their own order, parents first. For A with
  // children B and C, and D under B, the order is A, B, D, C.
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->pendingDestroy_ = true;
    subtree.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  for (auto* o : subtree) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->destroyed_) continue;
      if (c->sequenceCount_ > 0) stopAllSequences(*c);
      // onDestroy is paired with onCreate: a component that was never created, such as one on an
      // object that was never active, is not told.
      if (c->created_) c->onDestroy();
      c->destroyed_ = true;
    }
  }
  // The surviving parent must drop its pointer before compact() frees this object. Links inside
  // the subtree can stay, since it is freed as a whole.
  if (obj.parent_) {
    auto& sib = obj.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &obj), sib.end());
    obj.parent_ = nullptr;
  }
  needCompact_ = true;
}

void Engine::compact() {
  if (!needCompact_) return;
  needCompact_ = false;
  // These are plain pointers, so they are removed while destroyed_ can still be read, before the
  // owning pointers below free the components.
  components_.erase(std::remove_if(components_.begin(), components_.end(), [](Component* c) { return c->destroyed_; }),
                    components_.end());
  // Components destroyed on their own leave their object.
  for (auto& o : objects_) {
    if (o->pendingDestroy_) continue;
    auto& cs = o->components_;
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](const std::unique_ptr<Component>& c) { return c->destroyed_; }),
             cs.end());
  }
  // Free destroyed objects (children first does not matter: the subtree goes together).
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<GameObject>& o) { return o->pendingDestroy_; }),
                 objects_.end());
}

void Engine::processDestroys() {
  for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
    if (!it->obj) {
      it = timedDestroys_.erase(it);
    } else if (time_.time + 1e-9 >= it->at) {
      destroyQueue_.push_back(it->obj);
      it = timedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  // Callbacks may queue further destroys: keep going until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<Component>> comps;
    // Swapping the queue out lets callbacks queue more while this round is walked; the outer loop
    // picks those up before the frame ends.
    comps.swap(componentDestroyQueue_);
    for (auto& r : comps) {
      Component* c = r.get();
      if (!c || c->destroyed_) continue;
      if (c->sequenceCount_ > 0) stopAllSequences(*c);
      if (c->live_) makeDead(*c);
      if (c->created_) c->onDestroy();
      c->destroyed_ = true;
      needCompact_ = true;
    }
    std::vector<Ref<GameObject>> objs;
    objs.swap(destroyQueue_);
    for (auto& r : objs) {
      if (GameObject* o = r.get()) destroyNow(*o);
    }
  }
  compact();
}

// Destroyed objects stay in objects_ until compact() runs, so this and the other searches have to
// skip them.
GameObject* Engine::findWithTag(std::string_view tag) const {
  for (auto& o : objects_) {
    if (!o->pendingDestroy_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_) {
    if (!o->pendingDestroy_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
  }
  return out;
}

GameObject* Engine::find(std::string_view name) const {
  for (auto& o : objects_) {
    if (!o->pendingDestroy_ && o->name_ == name && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

GameObject* Engine::findAnyByName(std::string_view name) const {
  for (auto& o : objects_) {
    if (!o->pendingDestroy_ && o->name_ == name) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Engine::allObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_) {
    if (!o->pendingDestroy_) out.push_back(o.get());
  }
  return out;
}

// ---------------------------------------------------------------- frame

void Engine::runPendingStarts() {
  // An onFirstActive callback may bring further components to life; looping until the queue is
  // empty starts those in the same call.
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> starts;
    starts.swap(pendingStarts_);
    for (auto& r : starts) {
      Component* c = r.get();
      if (!c || c->destroyed_) continue;
      // Cleared even when the component isn't live now, so that makeLive can queue it again later.
      c->startQueued_ = false;
      if (!c->live_ || c->started_) continue;
      c->started_ = true;
      c->onFirstActive();
    }
  }
}

void Engine::runFrame(float realDt) {
  if (realDt < 0) realDt = 0;
  time_.unscaledDeltaTime = realDt;
  time_.deltaTime = realDt * timeScale_;
  // Each frame moves the smoothed value a fifth of the way to the new one: from 0.020 with a frame
  // of 0.010 it becomes 0.016 + 0.002 = 0.018. The first frame sets it directly.
  time_.smoothDeltaTime =
      time_.frameCount == 0 ? time_.deltaTime : time_.smoothDeltaTime * 0.8f + time_.deltaTime * 0.2f;
  time_.time += time_.deltaTime;
  time_.unscaledTime += realDt;
  ++time_.frameCount;

  // 1. input
  input_.beginFrame();

  // 2. physics steps
  physicsAccumulator_ += time_.deltaTime;
  int steps = 0;
  // Frame time is paid out in fixed steps and the rest carried over: 0.05 s gives two steps of
  // 0.02 and leaves 0.01 for the next frame. The margin lets a step run when rounding leaves the
  // sum a hair short.
  while (physicsAccumulator_ + 1e-9 >= GameTime::kPhysicsStep && steps < GameTime::kMaxStepsPerFrame) {
    physicsAccumulator_ -= GameTime::kPhysicsStep;
    ++steps;
    runPendingStarts();
    input_.beginPhysicsStep();
    // While this is set, deltaTime() returns the fixed step, for the component callbacks and the
    // facilities' steps alike.
    time_.inPhysicsStep = true;
    // The count is taken up front, so components added by a callback wait for a later pass.
    // Indexing also survives a reallocation of components_.
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
      Component* c = components_[i];
      if (c->live_ && c->started_ && !c->destroyed_) c->onPhysicsStep();
    }
    for (auto* f : facilitySnapshot()) f->physicsStep(GameTime::kPhysicsStep);
    time_.inPhysicsStep = false;
  }
  input_.endPhysicsSteps();
  // A frame of 0.5 s runs 10 steps, using 0.2 s, and the remaining 0.3 s is dropped. After 0.21 s
  // the 0.01 s left is under one step and is kept.
  if (steps == GameTime::kMaxStepsPerFrame && physicsAccumulator_ > GameTime::kPhysicsStep) {
    // Too far behind: drop the backlog rather than spiral.
    physicsAccumulator_ = 0;
  }
  // The margin in the loop test can leave the remainder just below zero.
  if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
  time_.stepsThisFrame = steps;

  // 3. pointer events
  for (auto* f : facilitySnapshot()) f->pointerEvents();

  // 4. frame callbacks
  runPendingStarts();
  {
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
      Component* c = components_[i];
      if (c->live_ && c->started_ && !c->destroyed_) c->onFrame();
    }
  }

  // 5. timed sequences
  resumeSequences();

  // 6. animations, tweens, particles
  for (auto* f : facilitySnapshot()) f->advance(time_.deltaTime);

  // 7. deferred destroys, then a pending scene load, then work handed over from other threads
  processDestroys();
  if (pendingLoad_) {
    int index = *pendingLoad_;
    // Cleared before the load, so a loadScene() made by a callback during it is kept for the next
    // frame.
    pendingLoad_.reset();
    performLoad(index);
  }
  // The list is taken under the lock but run without it, so a posted function may call post()
  // itself; what it adds runs next frame.
  std::vector<std::function<void()>> posted;
  {
    std::lock_guard<std::mutex> lock(postMutex());
    posted.swap(posted_);
  }
  for (auto& fn : posted) fn();
}

void Engine::post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(postMutex());
  posted_.push_back(std::move(fn));
}

// ---------------------------------------------------------------- sequences

SequenceId Engine::startSequence(Component& owner, Sequence seq, std::string name) {
  // Ids begin at 1, so 0 tells the caller that nothing was started.
  if (!seq.valid()) return 0;
  if (!owner.live_ || owner.destroyed_) {
    log::line("Sequence \"" + name + "\" not started: its object \"" + owner.object().name() + "\" is inactive");
    return 0;
  }
  auto rec = std::make_unique<SequenceRecord>();
  SequenceRecord& r = *rec;
  r.id = nextSequenceId_++;
  r.owner = &owner;
  r.engine = this;
  r.name = std::move(name);
  r.root = std::move(seq);
  // The awaiters reach the scheduler through this pointer, so it must be set before the first
  // resume.
  r.root.handle().promise().record = &r;
  r.leaf = r.root.handle();
  sequences_.push_back(std::move(rec));
  ++owner.sequenceCount_;
  SequenceId id = r.id;
  // The body runs at once up to its first wait, so a short sequence may be over before its id is
  // returned.
  resumeRecord(r);
  return id;
}

void Engine::resumeRecord(SequenceRecord& r) {
  // While this is set, stopAllSequences won't free the record, so a sequence can stop its own
  // component's sequences without losing the frame it runs in.
  r.running = true;
  r.wait = SequenceRecord::Wait::None;
  auto leaf = r.leaf;
  leaf.resume();
  r.running = false;
  if (!r.finished && r.root.done()) r.finished = true;
  // cancelled also means the owner's count has been lowered. A sequence stopped during its own run
  // was already counted off, so it is skipped here.
  if (r.finished && !r.cancelled) {
    r.cancelled = true;
    if (r.owner) --r.owner->sequenceCount_;
  }
}

// Only marks the record and lowers the owner's count once; the coroutine frame is freed later, by
// stopAllSequences or at the end of the sequence pass.
void Engine::cancelRecord(SequenceRecord& r) {
  if (r.cancelled) return;
  r.cancelled = true;
  if (r.owner) --r.owner->sequenceCount_;
}

void Engine::stopSequence(Component& owner, SequenceId id) {
  for (auto& r : sequences_) {
    // An id that belongs to another component is ignored.
    if (r->id == id && r->owner == &owner) cancelRecord(*r);
  }
}

void Engine::stopSequences(Component& owner, std::string_view name) {
  for (auto& r : sequences_) {
    if (r->owner == &owner && r->name == name) cancelRecord(*r);
  }
}

void Engine::stopAllSequences(Component& owner) {
  for (auto& r : sequences_) {
    if (r->owner == &owner) cancelRecord(*r);
  }
  // Frames of stopped sequences that are not running right now can go at once (not while the
  // sequence pass walks the list; it cleans up after itself).
  if (inSequencePass_) return;
  sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                  [&](const std::unique_ptr<SequenceRecord>& r) {
                                    return r->owner == &owner && r->cancelled && !r->running;
                                  }),
                   sequences_.end());
}

bool Engine::isSequenceRunning(SequenceId id) const {
  for (auto& r : sequences_) {
    if (r->id == id) return !r->cancelled;
  }
  return false;
}

std::size_t Engine::runningSequenceCount() const {
  std::size_t n = 0;
  for (auto& r : sequences_) n += r->cancelled ? 0 : 1;
  return n;
}

void Engine::resumeSequences() {
  inSequencePass_ = true;
  // Sequences started during the pass have already run to their first wait and are left for the
  // next frame. Each record has its own allocation, so the reference below holds when the list
  // grows.
  std::size_t n = sequences_.size();
  for (std::size_t i = 0; i < n && i < sequences_.size(); ++i) {
    SequenceRecord& r = *sequences_[i];
    if (r.cancelled || r.running) continue;
    bool due = false;
    switch (r.wait) {
      case SequenceRecord::Wait::Seconds:
        due = time_.frameCount >= r.wakeFrame && time_.time + 1e-6 >= r.wakeAt;
        break;
      case SequenceRecord::Wait::Frame:
        due = time_.frameCount >= r.wakeFrame;
        break;
      case SequenceRecord::Wait::Until:
        // The condition is tested once a frame. An empty one never comes due, so such a sequence
        // waits until it is stopped.
        due = time_.frameCount >= r.wakeFrame && r.until && r.until();
        break;
      case SequenceRecord::Wait::None:
        break;
    }
    // The condition just tested may itself have stopped this sequence.
    if (due && !r.cancelled) resumeRecord(r);
  }
  inSequencePass_ = false;
  sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                  [](const std::unique_ptr<SequenceRecord>& r) { return r->cancelled && !r->running; }),
                   sequences_.end());
}

// ---------------------------------------------------------------- awaiters

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  // A sequence awaited by another hands control straight back to the one waiting. Only the
  // outermost has no continuation; it marks the record finished and returns to resumeRecord.
  if (p.continuation) return p.continuation;
  if (p.record) p.record->finished = true;
  return std::noop_coroutine();
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
  SequenceRecord* r = h.promise().record;
  if (!r) return;
  // The innermost waiting coroutine is stored, so the scheduler resumes it directly instead of the
  // root.
  r->leaf = h;
  r->wait = SequenceRecord::Wait::Seconds;
  r->wakeAt = r->engine->time().time + static_cast<double>(s);
  // The frame test makes even a wait of 0 seconds last until the next frame. A wait of 0.5 begun
  // at time 2.0 in frame 120 needs time 2.5 and at least frame 121.
  r->wakeFrame = r->engine->time().frameCount + 1;
}

void WaitNextFrame::await_suspend(Sequence::Handle h) const noexcept {
  SequenceRecord* r = h.promise().record;
  if (!r) return;
  r->leaf = h;
  r->wait = SequenceRecord::Wait::Frame;
  // A wait begun in a frame callback isn't resumed by the sequence pass of that same frame.
  r->wakeFrame = r->engine->time().frameCount + 1;
}

void WaitUntil::await_suspend(Sequence::Handle h) noexcept {
  SequenceRecord* r = h.promise().record;
  if (!r) return;
  r->leaf = h;
  r->wait = SequenceRecord::Wait::Until;
  // The condition moves into the record because resumeSequences tests it there.
  r->until = std::move(pred);
  r->wakeFrame = r->engine->time().frameCount + 1;
}

}  // namespace outwit
