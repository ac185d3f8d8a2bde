// The level registry and the stand-in card of levels whose template is not built yet.
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>

#include "game_fixture.h"
#include "levels/registry.h"
#include "puzzle/level_table.h"
#include "puzzle/not_built_card.h"
#include "shared/store_keys.h"

using namespace outwit;
using namespace outwit::testing;

namespace {

class RegistryTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    useLevels(content::playableLevels(content::LevelTable{}));
  }
};

}  // namespace

// The to-do list of the level issues: which levels still play the stand-in card. Every level
// either has its own template or plays the card; none is left without anything.
TEST(LevelRegistry, ListsTheLevelsStillToBuild) {
  const auto missing = content::missingLevels();
  std::ostringstream list;
  for (int n : missing) list << (list.tellp() > 0 ? " " : "") << n;
  std::cout << "Levels not built yet (" << missing.size() << "): " << list.str() << "\n";
  ::testing::Test::RecordProperty("LevelsNotBuilt", list.str());
  const auto playable = content::playableLevels();
  for (int n = 1; n <= keys::kLevelCount; ++n) EXPECT_TRUE(static_cast<bool>(playable[static_cast<std::size_t>(n - 1)])) << n;
  content::LevelTable some{};
  some[4] = [](Engine& e) { return &e.createObject("Five"); };
  some[99] = some[4];
  const auto gaps = content::missingLevels(some);
  EXPECT_EQ(gaps.size(), 98u);
  EXPECT_EQ(gaps.front(), 1);
  EXPECT_EQ(gaps.back(), 99);
  EXPECT_EQ(std::count(gaps.begin(), gaps.end(), 5), 0);
}

// A level still missing from the real table plays its card in the game scene; with every level
// built there is none to show.
TEST_F(RegistryTest, MissingLevelShowsItsCard) {
  const auto missing = content::missingLevels();
  if (missing.empty()) GTEST_SKIP() << "every level is built";
  const int level = missing.front();
  useLevels(content::playableLevels());
  setInt("Level", level);
  loadGame();
  frames(1);
  EXPECT_EQ(world.textOf("NotBuiltTitle").value_or(""), "Level " + std::to_string(level) + " is not built yet");
  EXPECT_TRUE(visible("MoveOnButton"));
}

TEST_F(RegistryTest, TheCardOffersNoHintAndMovesOnToTheNextBuiltLevel) {
  content::LevelTable some{};
  some[8] = [](Engine& e) { return &e.createObject("Nine"); };  // level 9
  some[29] = some[8];                                               // level 30
  const std::pair<int, int> moves[] = {{5, 9}, {10, 30}, {29, 30}, {31, keys::kTrophyLevel}, {100, keys::kTrophyLevel}};
  for (auto [from, to] : moves) {
    wipeStore();
    useLevels(content::playableLevels(some));
    setInt("Level", from);
    loadGame();
    frames(2);
    EXPECT_FALSE(visible("HintButton")) << from << ": no hint for a puzzle that is not there";
    setInt("HintInt", 2);
    auto* card = first<content::NotBuiltCard>();
    ASSERT_NE(card, nullptr);
    card->MoveOn();
    card->MoveOn();  // a second press before the load moves on no further
    EXPECT_EQ(getInt("Level"), to) << from;
    frames(2);
    if (to == keys::kTrophyLevel) {
      EXPECT_TRUE(visible("TrophyCloseButton")) << from << ": after the last built level, the trophy";
    } else {
      EXPECT_EQ(first<TesselGameScript>()->spawnedLevel, to);
    }
    EXPECT_EQ(getInt("HintInt"), 2) << "moving on is free";
    EXPECT_EQ(getInt(keys::levelReached(from)), 1) << from;
  }
}

TEST_F(RegistryTest, MovingOnActsAsASkip) {
  struct Case {
    int level;
    int starsBefore;  // -1: none stored
    bool reachedBefore;
    int starsAfter;
  };
  const Case cases[] = {{5, -1, false, 0}, {5, 2, true, 0}, {5, 1, true, 0}, {5, 3, true, 3}};
  for (const auto& c : cases) {
    wipeStore();
    setInt("Level", c.level);
    if (c.reachedBefore) setInt(keys::levelReached(c.level), 1);
    if (c.starsBefore >= 0) setInt(keys::levelStars(c.level), c.starsBefore);
    loadGame();
    frames(1);
    press("MoveOnButton");
    EXPECT_EQ(getInt("Level"), c.level + 1);
    EXPECT_EQ(getInt(keys::levelReached(c.level)), 1);
    EXPECT_EQ(getInt(keys::levelStars(c.level)), c.starsAfter) << c.starsBefore;
    EXPECT_FALSE(store->hasKey(keys::levelReached(c.level + 1))) << "the next level is not unlocked by a skip";
    EXPECT_FALSE(store->hasKey("Color"));
    EXPECT_EQ(world.textOf("NotBuiltTitle").value_or(""), "Level " + std::to_string(c.level + 1) + " is not built yet");
  }
}

TEST_F(RegistryTest, MovingOnFromLevelHundredShowsTheTrophy) {
  setInt("Level", 100);
  loadGame();
  frames(1);
  press("MoveOnButton");
  EXPECT_EQ(getInt("Level"), 1);
  EXPECT_TRUE(visible("TrophyCloseButton"));
  EXPECT_EQ(getInt("Level100Stars"), 0);
}
