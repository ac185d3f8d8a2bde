// The gem-smash arcade in its own scene: the round flow to the boss and the level clear, the
// world advance with its tier rise and unlock panels, game over by a gem left whole, the end
// screen's accuracy, the endless interval, the game speed and gravity of each world and tier,
// the tap gate, the start-up's first "World" and the arcade's own save file.
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/builds.h"
#include "app/game_world.h"
#include "arcade/arcade.h"
#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/haptics/haptics.h"
#include "platform/audio/audio.h"
#include "platform/headless/host.h"
#include "platform/physics/physics.h"
#include "platform/pool/pool.h"
#include "platform/store/store.h"

namespace outwit::testing {
namespace {

class ArcadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    class_state::resetAll();
    log::clear();
    engine.setStore(store.get());
    engine.setBuild(*app::makeBuild("arcade"));
  }
  void TearDown() override { class_state::resetAll(); }

  void loadGame() {
    engine.loadSceneNow(1);
    host.frames(2);
  }
  void gameSeconds(float s) {
    const double until = engine.time().time + s;
    for (int guard = 0; engine.time().time < until && guard < 1000000; ++guard) host.frame();
  }
  template <class T>
  T* first() {
    return engine.findFirst<T>(true);
  }
  std::string text(const std::string& name) { return world.textOf(name).value_or("<none>"); }
  bool active(const std::string& name) {
    GameObject* o = engine.findAnyByName(name);
    return o && o->activeInHierarchy();
  }
  // Plays the boss round to the moment its count reads 0 at a physics step.
  void clearBoss() {
    SpawnGems::bossBool = true;
    SpawnGems::gemsLeft = 0;
    host.frames(2);
  }
  int getInt(const char* k) { return store->getInt(k); }
  Haptics& haptics() { return engine.facility<Haptics>(); }
  AudioFacility& audio() { return engine.facility<AudioFacility>(); }
  void setInt(const char* k, int v) { store->setInt(k, v); }

  std::unique_ptr<SqliteStore> store = SqliteStore::openInMemory();
  Engine engine;
  HeadlessHost host{engine};
  app::GameWorld world{engine, host};
};

TEST_F(ArcadeTest, TheRoundsRunToTheBossAndItsCountClearsTheLevel) {
  setInt("World", 1);
  loadGame();
  SpawnGems* s = first<SpawnGems>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SpawnGems::roundInt, 0);
  EXPECT_TRUE(SpawnGems::round1Bool);
  first<ArcadeMenu>()->Play();
  EXPECT_EQ(SpawnGems::roundInt, 1);
  EXPECT_EQ(SpawnGems::gemsLeft, 9) << "three groups of three gems at world level 0";
  EXPECT_EQ(engine.facility<ObjectPool>().instanceCount("W1Group0"), 1u);
  // No gem is tapped here: the gems' time-outs are kept from ending the game so that the rounds
  // can be followed to the end.
  auto keepPlaying = [&](float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) {
      HandleGame::isGameOver = false;
      gameSeconds(0.1f);
    }
  };
  keepPlaying(3 * s->waitFloat + 0.1f);
  EXPECT_EQ(SpawnGems::roundInt, 2);
  EXPECT_TRUE(SpawnGems::round2Bool);
  EXPECT_FALSE(SpawnGems::round1Bool);
  keepPlaying(3 * s->waitFloat2 + 0.1f);
  EXPECT_EQ(SpawnGems::roundInt, 3);
  EXPECT_EQ(SpawnGems::gemsLeft, 12);
  EXPECT_EQ(engine.facility<ObjectPool>().instanceCount("W1Pattern0"), 1u);
  keepPlaying(3 * s->waitFloat3 + 1.75f + 0.1f);
  EXPECT_EQ(SpawnGems::roundInt, 4);
  EXPECT_TRUE(SpawnGems::bossBool);
  EXPECT_EQ(SpawnGems::gemsLeft, 24);
  EXPECT_TRUE(active("BossSwords"));
  // Smashes before the count reads exactly 0 clear nothing.
  SpawnGems::gemsLeft = 1;
  host.frames(2);
  EXPECT_EQ(getInt("World1"), 0);
  clearBoss();
  EXPECT_EQ(getInt("World1"), 1);
  EXPECT_FALSE(SpawnGems::bossBool);
  EXPECT_FLOAT_EQ(engine.timeScale(), 0.5f);
  clearBoss();  // once a level
  EXPECT_EQ(getInt("World1"), 1);
  gameSeconds(1.0f);
  EXPECT_TRUE(active("Unlock"));
  EXPECT_EQ(text("UnlockHeadline"), "Level Up!\nNew Pattern!");
  EXPECT_TRUE(active("UnlockW1Pattern1"));
}

TEST_F(ArcadeTest, AClearedLevelAdvancesTheWorldRaisesTheTierAndOpensItsPanel) {
  struct Case {
    int world, level, tier;
    int levelAfter, tierAfter, worldAfter;
    const char* headline;  // "" : no panel
    const char* picture;
  };
  const Case cases[] = {
      {1, 0, 0, 1, 0, 1, "Level Up!\nNew Pattern!", "UnlockW1Pattern1"},
      {1, 3, 0, 4, 0, 1, "New Pattern!", "UnlockW1Pattern4"},
      {1, 5, 0, 0, 1, 2, "New World!", "UnlockNewWorld"},  // the sixth normal level: a new world, no pattern
      {2, 4, 0, 5, 0, 2, "New Pattern", "UnlockW2Pattern5"},
      {2, 5, 0, 0, 1, 1, "Unlocked", "UnlockHardMode"},
      {1, 2, 1, 3, 1, 1, "", nullptr},
      {1, 5, 2, 6, 3, 1, "", nullptr},  // the insane tier's last level completes the world
      {1, 6, 3, 6, 3, 1, "", nullptr},  // a complete world stays complete
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("world " + std::to_string(c.world) + " level " + std::to_string(c.level) + " tier " +
                 std::to_string(c.tier));
    store->deleteAll();
    class_state::resetAll();
    setInt("World", c.world);
    store->setInt(arcade::levelKey(c.world), c.level);
    store->setInt(arcade::tierKey(c.world), c.tier);
    loadGame();
    first<ArcadeMenu>()->Play();
    clearBoss();
    gameSeconds(1.0f);
    EXPECT_EQ(store->getInt(arcade::levelKey(c.world)), c.levelAfter);
    EXPECT_EQ(store->getInt(arcade::tierKey(c.world)), c.tierAfter);
    EXPECT_EQ(getInt("World"), c.worldAfter);
    EXPECT_EQ(active("Unlock"), c.headline[0] != 0);
    if (c.picture) {
      EXPECT_EQ(text("UnlockHeadline"), c.headline);
      EXPECT_TRUE(active(c.picture));
    }
    EXPECT_FALSE(active("UnlockW1Pattern1") && c.level != 0) << "only the pattern of the level just reached";
  }
}

TEST_F(ArcadeTest, AFreshSaveOrAWorldOutsideTheTableSpawnsNothingAndNeverClears) {
  struct Case {
    int world, level;
  };
  for (Case c : {Case{0, 0}, Case{3, 0}, Case{1, 12}, Case{1, -1}}) {
    SCOPED_TRACE("World " + std::to_string(c.world) + " level " + std::to_string(c.level));
    store->deleteAll();
    class_state::resetAll();
    setInt("World", c.world);
    setInt("World1", c.level);
    loadGame();
    first<SpawnGems>()->StartSpawner();
    gameSeconds(1.0f);
    EXPECT_EQ(first<SpawnGems>()->spawned.size(), 0u);
    EXPECT_EQ(getInt("World"), c.world) << "the key is not rewritten";
    EXPECT_EQ(getInt("World1"), c.level);
  }
  // A world level of 7 to 9 takes its own group and the patterns by L mod 5; the count is left.
  store->deleteAll();
  class_state::resetAll();
  setInt("World", 1);
  setInt("World1", 8);
  loadGame();
  SpawnGems::gemsLeft = 40;
  first<SpawnGems>()->StartSpawner();
  EXPECT_EQ(SpawnGems::gemsLeft, 40);
  EXPECT_EQ(engine.facility<ObjectPool>().instanceCount("W1Group8"), 1u);
  first<SpawnGems>()->PatternSpawn01();
  EXPECT_EQ(engine.facility<ObjectPool>().instanceCount("W1Pattern3"), 1u);
}

TEST_F(ArcadeTest, AGemLeftWholeEndsTheGameAndTheEndScreenOpensOnce) {
  setInt("World", 1);
  loadGame();
  first<ArcadeMenu>()->Play();
  HandleGame* h = first<HandleGame>();
  ASSERT_NE(h, nullptr);
  gameSeconds(4.1f);  // the first gem (shown at once) is past its 4 s
  EXPECT_TRUE(HandleGame::isGameOver);
  EXPECT_FALSE(active("EndScreen"));
  for (int i = 0; i < 200 && !active("EndScreen"); ++i) host.frame();
  ASSERT_TRUE(active("EndScreen"));
  EXPECT_FALSE(HandleGame::isGameOver) << "cleared by the end sequence";
  EXPECT_FLOAT_EQ(engine.timeScale(), 0.25f);
  EXPECT_EQ(text("AccuracyText"), "Accuracy: 100%");
  h->RestartButton();
  EXPECT_FALSE(engine.sceneLoadPending()) << "not yet: restartable 0.25 s later";
  gameSeconds(0.3f);
  EXPECT_TRUE(active("EndScreen"));
  EXPECT_EQ(haptics().count(HapticKind::Failure), 1u);
  EXPECT_EQ(audio().timesPlayed("fail"), 1u) << "the game-over sound, once";
  h->RestartButton();
  EXPECT_TRUE(engine.sceneLoadPending());
}

TEST(ArcadeAccuracy, ExactWithoutMissesElseRoundedHalfToEven) {
  struct Case {
    int smashes, misses, shown;
  };
  const Case cases[] = {{0, 0, 100}, {7, 0, 100},  {135, 65, 68}, {133, 67, 66},
                        {1, 2, 33},  {2, 1, 67},   {0, 4, 0},     {199, 1, 100}};
  for (Case c : cases) {
    EXPECT_EQ(arcade::accuracy(c.smashes, c.misses), c.shown) << c.smashes << " / " << c.misses;
  }
  EXPECT_EQ(arcade::roundHalfEven(67.5f), 68);
  EXPECT_EQ(arcade::roundHalfEven(66.5f), 66);
}

TEST_F(ArcadeTest, TheEndlessIntervalSettlesAtSixtyFiveHundredthsAfterTwentyTwoSteps) {
  setInt("World", 0);  // nothing spawns, so nothing ends the game while the interval shrinks
  loadGame();
  SpawnGems* s = first<SpawnGems>();
  s->StartEndlessSpawner();
  EXPECT_FLOAT_EQ(engine.timeScale(), 1.1f);
  // The interval in single precision, step by step.
  float expected = 1.75f;
  int steps = 0;
  while (expected > 0.7f) {
    expected -= 0.05f;
    ++steps;
  }
  EXPECT_EQ(steps, 22);
  EXPECT_NEAR(expected, 0.65f, 1e-6f);
  gameSeconds(40);
  EXPECT_EQ(SpawnGems::endlessFloat, expected);
  gameSeconds(5);
  EXPECT_EQ(SpawnGems::endlessFloat, expected) << "never lower";
}

TEST_F(ArcadeTest, EachWorldAndTierSetsItsGameSpeedAndGravity) {
  struct Case {
    int world, level, tier;
    float timeScale;
    float gravityY;
  };
  const Case cases[] = {
      {1, 0, 0, 0.8f, -19.81f}, {1, 3, 0, 0.86f, -19.81f}, {1, 5, 1, 1.1f, -19.81f},
      {2, 0, 0, 0.8f, 19.81f},  {2, 2, 2, 1.24f, 19.81f},  {1, 6, 3, 1.2f, -19.81f},
  };
  for (Case c : cases) {
    SCOPED_TRACE("world " + std::to_string(c.world) + " level " + std::to_string(c.level) + " tier " +
                 std::to_string(c.tier));
    store->deleteAll();
    setInt("World", c.world);
    store->setInt(arcade::levelKey(c.world), c.level);
    store->setInt(arcade::tierKey(c.world), c.tier);
    loadGame();
    EXPECT_NEAR(engine.timeScale(), c.timeScale, 1e-5f);
    EXPECT_FLOAT_EQ(engine.facility<Physics>().gravity().y, c.gravityY);
  }
  // With "World" 0 the speed is left as it was.
  store->deleteAll();
  engine.setTimeScale(1.7f);
  loadGame();
  EXPECT_FLOAT_EQ(engine.timeScale(), 1.7f);
}

TEST_F(ArcadeTest, TheMenuShowsTheWorldItsLevelNumberBadgeAndArrows) {
  struct Case {
    int world, level, tier, tier1;
    const char* name;
    const char* number;
    const char* mode;
    bool left, right;
  };
  const Case cases[] = {
      {1, 2, 0, 0, "World 1", "3", "", false, false},  // at world 1's normal tier no arrows
      {1, 2, 1, 1, "World 1", "9", "Hard Mode", false, true},
      {2, 4, 2, 1, "World 2", "18", "Insane Mode", true, false},
      {2, 6, 3, 1, "World Complete", "", "", true, false},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.name + std::string(" ") + c.number);
    store->deleteAll();
    setInt("World", c.world);
    store->setInt(arcade::levelKey(c.world), c.level);
    store->setInt(arcade::tierKey(c.world), c.tier);
    if (c.world == 2) setInt("World1Difficulty", c.tier1);
    loadGame();
    EXPECT_EQ(text("WorldText"), c.name);
    EXPECT_EQ(text("LevelNumber"), c.number);
    EXPECT_EQ(text("ModeText"), c.mode);
    EXPECT_EQ(active("LeftArrow"), c.left);
    EXPECT_EQ(active("RightArrow"), c.right);
    EXPECT_EQ(active("BadgeStar1"), c.tier >= 1);
    EXPECT_EQ(active("BadgeStar3"), c.tier >= 3);
  }
}

TEST_F(ArcadeTest, TwoTapsAtOnceReachTheirGemsInSuccessiveStepsSoTheCountPassesZero) {
  for (bool throughGate : {true, false}) {
    SCOPED_TRACE(throughGate ? "through the gate" : "straight to the gems");
    store->deleteAll();
    class_state::resetAll();
    setInt("World", 1);
    loadGame();
    first<ArcadeMenu>()->Play();
    gameSeconds(1.0f);  // the first group's gems are up
    std::vector<GemSmashBoss001*> gems;
    for (GameObject* o : engine.allObjects()) {
      if (auto* g = o->get<GemSmashBoss001>(); g && g->isLive()) gems.push_back(g);
    }
    ASSERT_GE(gems.size(), 2u);
    // The boss round's last smash needed, and two fingers on two gems in the same frame.
    SpawnGems::bossBool = true;
    SpawnGems::gemsLeft = 1;
    GemTapGate* gate = first<GemTapGate>();
    for (int i = 0; i < 2; ++i) {
      if (throughGate) {
        gate->tap(gems[static_cast<std::size_t>(i)]);
      } else {
        gems[static_cast<std::size_t>(i)]->GemSmashFunc();
      }
    }
    EXPECT_EQ(gate->waiting(), throughGate ? 1u : 0u);
    host.frames(3);
    EXPECT_EQ(getInt("World1"), throughGate ? 1 : 0) << "the level clears only if a step saw the 0";
    // Through the gate the second tap comes a step later, when the level is won and what was
    // left of the round has broken away; straight to the gems it took the count past 0 unseen.
    EXPECT_EQ(SpawnGems::gemsLeft, throughGate ? 0 : -1);
  }
}

TEST_F(ArcadeTest, TheStartUpGivesWorldItsFirstValueAndTheArcadeKeepsItsOwnSave) {
  for (int before : {0, 2}) {
    store->deleteAll();
    if (before) setInt("World", before);
    engine.loadSceneNow(0);
    host.frames(2);
    EXPECT_EQ(getInt("World"), before ? before : 1);
    gameSeconds(ArcadeStartup::kSplash + 0.1f);
    EXPECT_EQ(engine.sceneIndex(), 1);
  }
  EXPECT_EQ(app::makeBuild("arcade")->saveFile, "outwit-arcade.db");
  EXPECT_EQ(app::makeBuild("puzzle")->saveFile, "outwit.db");
}

}  // namespace
}  // namespace outwit::testing
