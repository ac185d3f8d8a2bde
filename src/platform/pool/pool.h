#pragma once
// Object pool: spawns templates by re-enabling an inactive instance made earlier, or makes a new
// one. One instance per engine: `engine.facility<ObjectPool>()`.
//
//   auto& pool = engine().facility<ObjectPool>();
//   GameObject* group = pool.spawn("GemGroup3", gemGroup3, {x, y, 0}, fromEuler({0, 0, z}));
//
// - A template is a builder (`std::function<GameObject*(Engine&)>`) under an id; the id names the
//   template, so one id must always come with the same builder.
// - spawn() places the instance at the world position and rotation first and activates it after,
//   so its components' on-enable (which runs on every spawn) already sees the new pose. On-create
//   runs only once, when the instance is first made (through Engine::instantiate).
// - A reused instance is the very object used before: fields its components set by code keep
//   their values, and so does everything else about it (scale, children, their active flags).
// - An instance is free again once it is inactive: despawn() deactivates it, and an instance that
//   game code deactivates itself counts as free just the same. Destroyed instances (a scene load
//   takes them) simply leave the pool.
// - The oldest free instance is reused first, so runs are repeatable.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace outwit {

class ObjectPool : public Facility {
 public:
  using Template = std::function<GameObject*(Engine&)>;

  explicit ObjectPool(Engine& engine) : engine_(engine) {}

  // Returns the spawned instance (active), or null when the builder made nothing. With a parent
  // the instance is put under it (position and rotation are still world values).
  GameObject* spawn(const std::string& templateId, const Template& build, Vec3 position, Quat rotation,
                    GameObject* parent = nullptr);
  // Returns an instance to the pool (deactivates it), now or after `delay` seconds of scaled game
  // time. A delayed return is dropped if the instance was returned and spawned again meanwhile.
  // Objects the pool did not spawn are only deactivated.
  void despawn(GameObject* obj, float delay = 0);

  // Live instances of a template, and how many of them are free.
  std::size_t instanceCount(std::string_view templateId) const;
  std::size_t freeCount(std::string_view templateId) const;
  // Instances made by the builder so far (reuse does not count).
  std::size_t createdCount(std::string_view templateId) const;

  void advance(float dt) override;
  void sceneLoaded() override;

 private:
  struct Instance {
    Ref<GameObject> obj;
    uint64_t spawns = 0;  // times it was spawned
  };
  struct Entry {
    std::vector<Instance> instances;
    std::size_t created = 0;
  };
  struct TimedReturn {
    Ref<GameObject> obj;
    uint64_t spawns = 0;
    double at = 0;
  };
  static bool isFree(const Instance& i);
  Instance* findInstance(GameObject* obj);
  void prune();

  Engine& engine_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::vector<TimedReturn> returns_;
};

}  // namespace outwit
