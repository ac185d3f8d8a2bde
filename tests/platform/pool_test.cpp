// Object pool: reuse of inactive instances, on-enable on every spawn, fields that persist, free
// instances by game-code deactivation, timed returns, and instances taken away by a scene load.
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/headless/host.h"
#include "platform/pool/pool.h"

using namespace outwit;

namespace {

// A gem-like component: counts its callbacks, remembers where it was enabled, and keeps a field
// that its own code sets.
struct Gem : Component {
  // Written only by the callbacks below, so a test can compare exact counts with the number of
  // spawns and returns it made.
  int creates = 0, enables = 0, disables = 0;
  Vec3 enabledAt{0, 0, 0};
  int hitsTaken = 0;  // set by code, never by the template
  void onCreate() override { ++creates; }
  void onEnable() override {
    ++enables;
    // Reads the position during the callback, so a pose applied only after activation would show
    // up here as a stale value.
    enabledAt = object().position();
  }
  void onDisable() override { ++disables; }
};

// Builder passed to the pool: a root with one child, both carrying a Gem, so tests can check that
// callbacks reach the whole hierarchy. The child gets no offset and therefore shares the root's
// position.
GameObject* gemGroup(Engine& e) {
  GameObject& root = e.createObject("GemGroup");
  root.add<Gem>();
  e.createObject("Gem1", &root).add<Gem>();
  return &root;
}

// Each test gets its own engine and pool, so counts start from zero. The engine must be declared
// first, because the host and the pool reference are both initialized from it.
class PoolTest : public ::testing::Test {
 protected:
  // The log is shared between tests, so old messages have to go before a test searches it.
  void SetUp() override { log::clear(); }
  GameObject* spawnAt(Vec3 p, float zDeg = 0) { return pool.spawn("GemGroup", gemGroup, p, fromEuler({0, 0, zDeg})); }
  Engine engine;
  HeadlessHost host{engine};
  ObjectPool& pool = engine.facility<ObjectPool>();
};

TEST_F(PoolTest, AnInactiveInstanceIsReusedAtTheNewPose) {
  GameObject* a = spawnAt({-4, 2, 0}, 30);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeSelf());
  pool.despawn(a);
  EXPECT_EQ(pool.freeCount("GemGroup"), 1u);
  GameObject* b = spawnAt({-3.5f, 4, 0}, -90);
  EXPECT_EQ(b, a);
  EXPECT_EQ(pool.createdCount("GemGroup"), 1u);
  EXPECT_EQ(pool.freeCount("GemGroup"), 0u);
  EXPECT_NEAR(b->position().x, -3.5f, 1e-5f);
  EXPECT_NEAR(b->position().y, 4.0f, 1e-5f);
  // A quaternion and its negation describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(b->rotation(), fromEuler({0, 0, -90}))), 1.0f, 1e-5f);
}

TEST_F(PoolTest, OnEnableRunsOnEverySpawnAndSeesTheNewPositionOnCreateOnlyOnce) {
  GameObject* g = spawnAt({-4, 1, 0});
  Gem* root = g->get<Gem>();
  Gem* child = g->child(0)->get<Gem>();
  // One spawn before the loop and three inside it give 4 enables against 3 disables. The last pass
  // uses i = 2, so the final x is -4 + 2 = -2.
  for (int i = 0; i < 3; ++i) {
    pool.despawn(g);
    spawnAt({-4.0f + static_cast<float>(i), 5, 0});
  }
  EXPECT_EQ(root->creates, 1);
  EXPECT_EQ(root->enables, 4);
  EXPECT_EQ(root->disables, 3);
  EXPECT_EQ(child->enables, 4) << "children of the instance are enabled with it";
  EXPECT_NEAR(root->enabledAt.x, -2.0f, 1e-5f) << "on-enable must see the pose of this spawn";
  EXPECT_NEAR(child->enabledAt.y, 5.0f, 1e-5f);
}

TEST_F(PoolTest, FieldsSetByCodePersistOnReuse) {
  GameObject* g = spawnAt({0, 0, 0});
  g->get<Gem>()->hitsTaken = 3;
  g->child(0)->setActive(false);  // a smashed gem of the group
  g->setLocalScale({2, 2, 2});
  pool.despawn(g);
  GameObject* again = spawnAt({1, 1, 0});
  ASSERT_EQ(again, g);
  EXPECT_EQ(again->get<Gem>()->hitsTaken, 3);
  // Spawning reactivates the root only; a child switched off on its own keeps its inactive flag.
  EXPECT_FALSE(again->child(0)->activeSelf());
  EXPECT_FLOAT_EQ(again->localScale().x, 2.0f);
}

TEST_F(PoolTest, InstancesStillActiveAreNotReusedAndGameCodeDeactivationFreesOne) {
  GameObject* a = spawnAt({0, 0, 0});
  GameObject* b = spawnAt({1, 0, 0});
  GameObject* c = spawnAt({2, 0, 0});
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(pool.instanceCount("GemGroup"), 3u);
  // The game deactivates two of them on its own, newest first; the oldest free one is reused.
  c->setActive(false);
  a->setActive(false);
  EXPECT_EQ(pool.freeCount("GemGroup"), 2u);
  // c was freed first, so a queue ordered by time of deactivation would hand out c here instead of
  // a.
  EXPECT_EQ(spawnAt({0, 0, 0}), a);
  EXPECT_EQ(spawnAt({0, 0, 0}), c);
  EXPECT_EQ(pool.createdCount("GemGroup"), 3u);
}

TEST_F(PoolTest, TemplatesAreKeptApartByTheirId) {
  // Both ids use the same builder, so only the id can keep their instances apart.
  GameObject* a = pool.spawn("A", gemGroup, {0, 0, 0}, identityQuat());
  pool.despawn(a);
  GameObject* b = pool.spawn("B", gemGroup, {0, 0, 0}, identityQuat());
  EXPECT_NE(a, b);
  EXPECT_EQ(pool.freeCount("A"), 1u);
  EXPECT_EQ(pool.instanceCount("B"), 1u);
}

TEST_F(PoolTest, DelayedReturnRunsInScaledGameTimeAndYieldsToARespawn) {
  engine.setTimeScale(0.5f);
  GameObject* g = spawnAt({0, 0, 0});
  // The delay counts game time: at half scale, 1 s takes 120 frames, so the return is due on the
  // single frame after the first 119.
  pool.despawn(g, 1.0f);
  host.frames(119);  // 119 frames at half speed: just under 1 s of game time
  EXPECT_TRUE(g->activeSelf());
  host.frame();
  EXPECT_FALSE(g->activeSelf());

  // Returned early by hand and spawned again: the old timed return must not take it back.
  GameObject* h = spawnAt({0, 0, 0});
  ASSERT_EQ(h, g);
  pool.despawn(h, 0.5f);
  pool.despawn(h);
  spawnAt({0, 0, 0});
  // The cancelled 0.5 s return would have come due after 60 of these frames, so 120 leave ample
  // room for it to misfire.
  host.frames(120);
  EXPECT_TRUE(g->activeSelf());
}

TEST_F(PoolTest, InstancesDestroyedByASceneLoadLeaveThePool) {
  Build b;
  b.mode = "test";
  b.scenes.push_back({"Game", [](Engine&) {}});
  engine.setBuild(b);
  engine.loadSceneNow(0);
  GameObject* g = spawnAt({0, 0, 0});
  pool.despawn(g);
  engine.loadScene(0);
  // The load requested above is carried out during this frame; g is destroyed by it and must not
  // be used afterwards.
  host.frame();
  EXPECT_EQ(pool.instanceCount("GemGroup"), 0u);
  GameObject* fresh = spawnAt({0, 0, 0});
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeInHierarchy());
  // The created count is a running total: it keeps the destroyed instance, while the instance
  // count above fell to 0.
  EXPECT_EQ(pool.createdCount("GemGroup"), 2u);
}

TEST_F(PoolTest, ABuilderThatMakesNothingIsLogged) {
  GameObject* none = pool.spawn("Empty", [](Engine&) -> GameObject* { return nullptr; }, {0, 0, 0}, identityQuat());
  EXPECT_EQ(none, nullptr);
  EXPECT_TRUE(log::contains("Pool: template \"Empty\" made no object"));
}

TEST_F(PoolTest, ATemplateThatStartsInactiveIsSpawnedActive) {
  auto hidden = [](Engine& e) {
    GameObject* g = gemGroup(e);
    g->setActive(false);
    return g;
  };
  GameObject* g = pool.spawn("Hidden", hidden, {0, 0, 0}, identityQuat());
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->activeInHierarchy());
  // A count of 1 also rules out an extra on-enable during the build, where Gem is added before the
  // object is switched off.
  EXPECT_EQ(g->get<Gem>()->enables, 1);
  EXPECT_EQ(pool.freeCount("Hidden"), 0u);
}

TEST_F(PoolTest, SpawnUnderAParentKeepsWorldPose) {
  GameObject& parent = engine.createObject("Board");
  parent.setPosition({10, 0, 0});
  GameObject* g = pool.spawn("GemGroup", gemGroup, {-4, 2, 0}, identityQuat(), &parent);
  EXPECT_EQ(g->parent(), &parent);
  EXPECT_NEAR(g->position().x, -4.0f, 1e-5f);
  // The pose passed to spawn is in world space, so under a parent at x = 10 the local x becomes -4
  // - 10 = -14.
  EXPECT_NEAR(g->localPosition().x, -14.0f, 1e-5f);
}

}  // namespace
