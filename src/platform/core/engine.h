#pragma once
// The engine runtime: owns the scene objects, runs the frame, loads scenes of a build, keeps
// game time and the timed sequences, and hosts the facilities (physics, UI, animation, ...).
//
// Frame order (runFrame):
//   1. take the input snapshot
//   2. the due physics steps, each: pending first activations, physics-step callbacks,
//      then every facility's physics step (the physics world steps and reports its events)
//   3. pointer events (facilities)
//   4. pending first activations, then frame callbacks
//   5. resume timed sequences whose waits are over
//   6. facilities advance (animations, tweens, particles)
//   7. deferred destroys, then a pending scene load
// Rendering (8) is done by the host after runFrame returns.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/sequence.h"
#include "platform/input/input.h"

namespace outwit {

class Store;

// A scene builder creates the objects of one scene. It runs inside a creation batch, so every
// object it makes is created (in the order it made them) only after it returns.
using SceneBuilder = std::function<void(Engine&)>;

struct SceneDef {
  std::string name;
  SceneBuilder build;
};

// A build: the scenes of one game mode by index (0 start-up, 1 the mode's game scene) plus
// extra names under which a scene can be loaded.
struct Build {
  std::string mode;
  // The settings store file of this build in the data directory: each build keeps its own, so
  // modes that use the same key names for different things never overwrite each other's progress.
  std::string saveFile = "outwit.db";
  std::vector<SceneDef> scenes;
  std::map<std::string, int, std::less<>> aliases;
  // Index of a scene by its own name or an alias; -1 when unknown.
  int indexOf(std::string_view name) const;
};

// An engine extension: physics, UI, animation and the like hook into the frame through this.
class Facility {
 public:
  virtual ~Facility() = default;
  // Step 2, once per physics step after the physics-step callbacks.
  virtual void physicsStep(float /*dt*/) {}
  // Step 3.
  virtual void pointerEvents() {}
  // Step 6, with the frame's scaled delta time.
  virtual void advance(float /*dt*/) {}
  // Called before the objects of the old scene are destroyed by a scene load.
  virtual void sceneUnloading() {}
  // Called after the new scene's objects were built and created.
  virtual void sceneLoaded() {}
  // Order among facilities for each hook (lower first).
  virtual int facilityOrder() const { return 0; }
};

struct GameTime {
  static constexpr float kPhysicsStep = 0.02f;
  static constexpr int kMaxStepsPerFrame = 10;

  float deltaTime = 0;          // scaled frame time (the physics step inside physics callbacks)
  float unscaledDeltaTime = 0;  // real frame time
  float smoothDeltaTime = 0;    // smoothed scaled frame time
  double time = 0;              // scaled time since start
  double unscaledTime = 0;      // real time since start
  uint64_t frameCount = 0;
  int stepsThisFrame = 0;
  bool inPhysicsStep = false;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- Build and scenes ---
  void setBuild(Build b);
  const Build& build() const { return build_; }
  // Loads a scene at the end of the frame (step 7). Unknown indices and names are logged and ignored.
  void loadScene(int index);
  void loadScene(std::string_view name);
  // Loads a scene right away (hosts and tests, outside a frame).
  void loadSceneNow(int index);
  int sceneIndex() const { return sceneIndex_; }
  const std::string& sceneName() const { return sceneName_; }
  uint64_t sceneLoadCount() const { return sceneLoads_; }
  bool sceneLoadPending() const { return pendingLoad_.has_value(); }

  // --- Objects ---
  // Creates an object (active). Outside a creation batch, components added later are created at once.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Runs `build` inside a creation batch; every object it made is created after it returns, in
  // the order made, before this returns. Returns what `build` returned.
  GameObject* instantiate(const std::function<GameObject*(Engine&)>& build);
  GameObject* instantiate(const std::function<GameObject*(Engine&)>& build, Vec3 position, Quat rotation,
                          GameObject* parent = nullptr);
  // Deferred destroy at the end of this frame, or after `delay` seconds of scaled game time.
  void destroy(GameObject* obj, float delay = 0);
  void destroy(Component* c);

  // Active objects only, in creation order.
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  GameObject* find(std::string_view name) const;
  // Also inactive objects.
  GameObject* findAnyByName(std::string_view name) const;
  // Every live object in creation order.
  std::vector<GameObject*> allObjects() const;
  template <class T>
  std::vector<T*> findAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
      if (!includeInactive && !o->activeInHierarchy()) continue;
      for (auto* t : o->getAll<T>()) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* findFirst(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (!includeInactive && !o->activeInHierarchy()) continue;
      if (auto* t = o->get<T>()) return t;
    }
    return nullptr;
  }
  std::size_t objectCount() const { return objects_.size(); }

  // The live components of type T (enabled, on an object active in the hierarchy), in the order
  // findAll gives them: by object creation, then by place on the object. What facilities look up
  // every frame comes from here: the first call for a type starts a registry of it, which
  // components join as they go live and leave as they stop or are destroyed, so a frame walks
  // only what it draws or simulates, not every component of every object. The result is a copy:
  // callbacks made while walking it may change the registry; check isLive() before each use.
  template <class T>
  std::vector<T*> liveComponents() const {
    static_assert(std::is_base_of_v<Component, T>);
    const LiveRegistry& reg = registry(std::type_index(typeid(T)), [](Component* c) -> void* {
      return dynamic_cast<T*>(c);
    });
    std::vector<T*> out;
    out.reserve(reg.entries.size());
    for (const LiveEntry& e : reg.entries) out.push_back(static_cast<T*>(e.typed));
    return out;
  }
  // How many types have a live registry (diagnostics and tests).
  std::size_t liveRegistryCount() const { return registries_.size(); }

  // --- Frame ---
  // Runs one frame of `realDt` seconds (the headless host passes exactly 1/60).
  void runFrame(float realDt);
  const GameTime& time() const { return time_; }
  float deltaTime() const { return time_.inPhysicsStep ? GameTime::kPhysicsStep : time_.deltaTime; }
  // The global time scale: process-wide, survives scene loads.
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setVSync(bool on) { vsync_ = on; }
  bool vsync() const { return vsync_; }

  Input& input() { return input_; }
  const InputState& inputState() const { return input_.state(); }
  Random& random() { return random_; }

  // The settings store (not owned). Must be set before a scene that uses it loads.
  void setStore(Store* s) { store_ = s; }
  Store& store() const;
  bool hasStore() const { return store_ != nullptr; }

  // --- Facilities ---
  // The facility of type T, created on first use.
  template <class T>
  T& facility() {
    auto key = std::type_index(typeid(T));
    auto it = facilityIndex_.find(key);
    if (it != facilityIndex_.end()) return static_cast<T&>(*facilities_[it->second]);
    auto f = std::make_unique<T>(*this);
    T& ref = *f;
    addFacility(key, std::move(f));
    return ref;
  }
  template <class T>
  T* findFacility() const {
    auto it = facilityIndex_.find(std::type_index(typeid(T)));
    return it == facilityIndex_.end() ? nullptr : static_cast<T*>(facilities_[it->second].get());
  }

  // --- Sequences (used by Component) ---
  SequenceId startSequence(Component& owner, Sequence seq, std::string name);
  void stopSequence(Component& owner, SequenceId id);
  void stopSequences(Component& owner, std::string_view name);
  void stopAllSequences(Component& owner);
  bool isSequenceRunning(SequenceId id) const;
  std::size_t runningSequenceCount() const;

  // Runs `fn` after the current frame's deferred work (step 7), on the main thread. Services use
  // this to hand results of background work to the game between frames.
  void post(std::function<void()> fn);

 private:
  friend class GameObject;
  friend class Component;
  // A registry of the live components of one type, kept sorted by (object id, component order):
  // object ids grow with creation and objects_ keeps creation order, and a component's order grows
  // with its place on its object, so this is findAll's order.
  struct LiveEntry {
    uint64_t objectId;
    uint64_t order;
    Component* component;
    void* typed;  // the component as the registry's type
  };
  struct LiveRegistry {
    void* (*cast)(Component*);
    std::vector<LiveEntry> entries;
  };
  static bool liveBefore(const LiveEntry& a, const LiveEntry& b);
  const LiveRegistry& registry(std::type_index type, void* (*cast)(Component*)) const;
  // Bit i set: the component's class belongs in registryList_[i] (for the first 64).
  uint64_t registriesOf(Component& c) const;
  void registerLive(Component& c);
  void unregisterLive(Component& c);

  void addFacility(std::type_index key, std::unique_ptr<Facility> f);
  std::vector<Facility*> facilitySnapshot() const;
  void registerObject(std::unique_ptr<GameObject> obj);
  void componentAttached(GameObject& obj, Component& c);
  void activateTree(GameObject& obj);
  void deactivateTree(GameObject& obj);
  void makeLive(Component& c);
  void makeDead(Component& c);
  void runPendingStarts();
  void resumeSequences();
  void resumeRecord(SequenceRecord& r);
  void cancelRecord(SequenceRecord& r);
  void processDestroys();
  void destroyNow(GameObject& obj);
  void performLoad(int index);
  void beginBatch();
  void endBatch();
  void compact();

  Build build_;
  std::optional<int> pendingLoad_;
  int sceneIndex_ = -1;
  std::string sceneName_;
  uint64_t sceneLoads_ = 0;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order
  std::vector<Ref<Component>> pendingStarts_;
  struct TimedDestroy {
    Ref<GameObject> obj;
    double at;
  };
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  int batchDepth_ = 0;
  std::vector<Ref<GameObject>> batch_;
  uint64_t nextObjectId_ = 1;
  uint64_t nextComponentOrder_ = 1;
  bool needCompact_ = false;

  std::vector<std::unique_ptr<SequenceRecord>> sequences_;
  SequenceId nextSequenceId_ = 1;
  bool inSequencePass_ = false;
  std::vector<std::function<void()>> posted_;

  // Started by the first lookup of a type, which may come from a const caller.
  mutable std::map<std::type_index, std::unique_ptr<LiveRegistry>> registries_;
  mutable std::vector<LiveRegistry*> registryList_;
  struct TypeMatch {
    std::size_t registries = 0;  // how many registries the mask has looked at
    uint64_t mask = 0;
  };
  // By the class's type_info: were there two for one class, each would find the same mask.
  mutable std::unordered_map<const std::type_info*, TypeMatch> typeMatches_;

  std::vector<std::unique_ptr<Facility>> facilities_;
  std::map<std::type_index, std::size_t> facilityIndex_;
  std::vector<Facility*> facilityOrder_;

  GameTime time_;
  double physicsAccumulator_ = 0;
  float timeScale_ = 1.0f;
  int targetFrameRate_ = 60;
  bool vsync_ = true;
  Input input_;
  Random random_;
  Store* store_ = nullptr;
};

}  // namespace outwit
