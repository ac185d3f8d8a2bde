// The arena build in the puzzle game's frame: its splash, a level select of its two levels, and
// the trophy after the second.
#include <gtest/gtest.h>
#include <string>

#include "arena/arena_levels.h"
#include "game/game_fixture.h"

namespace outwit::testing {
namespace {

// Runs the two-level arena build through the puzzle game's own fixture, checking its splash, its
// level select and which level a stored number spawns. The fixture's set-up runs first and the
// arena build is put in after it, so the scenes a test then loads come from this build. Progress
// goes into the store before the game scene is loaded, and the results are read back from texts,
// visible objects and the store.
class ArenaBuildTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine.setBuild(content::arenaBuild());
  }
  std::string text(const std::string& name) { return world.textOf(name).value_or("(none)"); }
};

TEST_F(ArenaBuildTest, TheSplashSaysWhatTheBuildHolds) {
  engine.loadSceneNow(0);
  frames(1);
  EXPECT_EQ(text("SplashTagline"), "Two walk-in puzzles. Steer and think!");
  EXPECT_NE(named("SplashPicture"), nullptr);
  EXPECT_EQ(named("SplashBrain"), nullptr);
}

TEST_F(ArenaBuildTest, LevelSelectListsTheTwoLevelsAndCountsThem) {
  setInt(keys::levelReached(1), 1);
  setInt(keys::levelStars(1), 3);
  setInt(keys::levelReached(2), 1);
  // Starts on level 2, so the 1 read at the end can only come from the press on the first tile.
  setInt(keys::kLevel, 2);
  loadGame();
  frames(1);
  press("LevelsButton");
  gameSeconds(0.3f);
  EXPECT_TRUE(visible("LevelButton1"));
  EXPECT_TRUE(visible("LevelButton2"));
  EXPECT_EQ(named("LevelButton3"), nullptr) << "no tile for a level the build does not have";
  EXPECT_EQ(text("LevelsCounter"), "2/2");
  // Three stars are stored for level 1 and none for level 2, out of three for each level.
  EXPECT_EQ(text("StarsCounter"), "3/6");
  EXPECT_FALSE(visible("LevelsNextPage")) << "one page: nothing to turn";
  EXPECT_EQ(text("LevelsPageText"), "Levels 1-2");
  press("LevelButton1");
  frames(2);
  EXPECT_EQ(getInt(keys::kLevel), 1);
}

TEST_F(ArenaBuildTest, TheTrophyFollowsTheSecondLevelAndValuesBeyondPlayLevelOne) {
  // `stored` is the level key before the load, `spawned` the level put on the screen, and `after`
  // the key once loaded: a stored 3 shows the trophy, spawns level 1 and leaves 1 in the key.
  struct Case {
    int stored, spawned, after;
    bool trophy;
  };
  // 3 is the trophy's; 4 and the puzzle game's 101 are values no arena level has.
  const Case cases[] = {{2, 2, 2, false}, {3, 1, 1, true}, {4, 1, 1, false}, {101, 1, 1, false}};
  for (const Case& c : cases) {
    // Each case starts from an empty store, so the key rewritten by the case before does not carry
    // over.
    wipeStore();
    setInt(keys::levelReached(1), 1);
    setInt(keys::levelStars(1), 2);
    setInt(keys::kLevel, c.stored);
    loadGame();
    frames(2);
    EXPECT_EQ(first<TesselGameScript>()->spawnedLevel, c.spawned) << c.stored;
    EXPECT_EQ(visible("TrophyText"), c.trophy) << c.stored;
    if (c.trophy) {
      EXPECT_EQ(text("TrophyText"), "You solved 1 of 2 levels!\nEvery level stays open.");
    }
    EXPECT_EQ(getInt(keys::kLevel), c.after) << c.stored;
  }
}

}  // namespace
}  // namespace outwit::testing
