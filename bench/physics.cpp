// Physics cost: one step with a number of awake bodies piled in a pit, and the transform sync of
// static colliders that a turning parent carries (as when the player swipes a set around).
#include "platform/physics/physics.h"

#include <benchmark/benchmark.h>
#include <string>

#include "platform/core/engine.h"

namespace {

using outwit::BoxCollider;
using outwit::Engine;
using outwit::GameObject;
using outwit::Physics;
using outwit::RigidBody;
using outwit::SphereCollider;
using outwit::Vec3;

// A pit with a floor and four walls, and `n` bodies (boxes and balls) that never fall asleep.
void buildPit(Engine& e, int n) {
  auto wall = [&](const char* name, Vec3 pos, Vec3 size) {
    auto& o = e.createObject(name);
    o.setPosition(pos);
    o.add<BoxCollider>(size);
  };
  wall("floor", {0, -0.5f, 0}, {8, 1, 8});
  wall("west", {-4.5f, 4, 0}, {1, 10, 8});
  wall("east", {4.5f, 4, 0}, {1, 10, 8});
  wall("south", {0, 4, -4.5f}, {8, 10, 1});
  wall("north", {0, 4, 4.5f}, {8, 10, 1});
  for (int i = 0; i < n; ++i) {
    auto& o = e.createObject("body" + std::to_string(i));
    o.setPosition({static_cast<float>(i % 6) - 2.5f, 0.5f + static_cast<float>(i / 36) * 1.1f,
                   static_cast<float>((i / 6) % 6) - 2.5f});
    o.setLocalEuler({static_cast<float>(i * 13 % 90), static_cast<float>(i * 7 % 90), 0});
    if (i % 2) {
      o.add<BoxCollider>(Vec3(0.8f, 0.8f, 0.8f));
    } else {
      o.add<SphereCollider>(0.45f);
    }
    auto& rb = o.add<RigidBody>();
    rb.setSleepThreshold(0);
  }
}

void BM_StepAwakeBodies(benchmark::State& state) {
  Engine e;
  const int n = static_cast<int>(state.range(0));
  buildPit(e, n);
  auto& physics = e.facility<Physics>();
  // Let the pile form first: a step of a settled heap in contact is the steady cost.
  for (int i = 0; i < 100; ++i) physics.physicsStep(outwit::GameTime::kPhysicsStep);
  for (auto _ : state) physics.physicsStep(outwit::GameTime::kPhysicsStep);
  state.counters["awake"] = static_cast<double>(physics.awakeBodyCount());
  state.counters["pairs"] = static_cast<double>(physics.contactPairCount());
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StepAwakeBodies)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// `n` static colliders on a parent that the benchmark turns a little before every sync.
GameObject& buildCarousel(Engine& e, int n) {
  auto& set = e.createObject("set");
  for (int i = 0; i < n; ++i) {
    auto& o = e.createObject("piece" + std::to_string(i), &set);
    o.setLocalPosition({static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) - 5.0f, 3.0f});
    o.add<BoxCollider>(Vec3(0.5f, 0.5f, 0.5f));
  }
  e.facility<Physics>().syncTransforms();
  return set;
}

void BM_SyncMovedStaticColliders(benchmark::State& state) {
  Engine e;
  const int n = static_cast<int>(state.range(0));
  GameObject& set = buildCarousel(e, n);
  auto& physics = e.facility<Physics>();
  for (auto _ : state) {
    set.rotate({0, 0.5f, 0});
    physics.syncTransforms();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SyncMovedStaticColliders)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same colliders standing still: what every step pays to find that nothing moved.
void BM_SyncUnmovedStaticColliders(benchmark::State& state) {
  Engine e;
  const int n = static_cast<int>(state.range(0));
  buildCarousel(e, n);
  auto& physics = e.facility<Physics>();
  for (auto _ : state) physics.syncTransforms();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SyncUnmovedStaticColliders)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
