// The trophy after level 100 says what the player did: how many of the 100 levels were solved
// (rated 1 to 3 stars), the rest having been skipped.
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "game/game_fixture.h"

namespace outwit::testing {
namespace {

class TrophyTextTest : public GameFixture {
 protected:
  std::string trophyText() { return world.textOf("TrophyText").value_or("(none)"); }
};

TEST_F(TrophyTextTest, CountsTheSolvedLevelsFromTheRatings) {
  struct Case {
    const char* what;
    std::function<int(int)> stars;  // the stored rating of level n
    std::string text;
  };
  const Case cases[] = {
      {"every level solved", [](int n) { return 1 + n % 3; }, "You outwitted all 100 levels!\nEvery level stays open."},
      {"every eighth skipped", [](int n) { return n % 8 == 0 ? 0 : 3; }, "You solved 88 of 100 levels!\nEvery level stays open."},
      {"only level 1 solved", [](int n) { return n == 1 ? 2 : 0; }, "You solved 1 of 100 levels!\nEvery level stays open."},
      {"everything skipped", [](int) { return 0; }, "You solved 0 of 100 levels!\nEvery level stays open."},
      {"a rating no level can have", [](int n) { return n == 50 ? 7 : 1; }, "You solved 99 of 100 levels!\nEvery level stays open."},
  };
  for (const Case& c : cases) {
    wipeStore();
    for (int n = 1; n <= keys::kLevelCount; ++n) {
      setInt(keys::levelReached(n), 1);
      setInt(keys::levelStars(n), c.stars(n));
    }
    setInt(keys::kLevel, keys::kTrophyLevel);
    loadGame();
    frames(2);
    EXPECT_TRUE(visible("TrophyText")) << c.what;
    EXPECT_EQ(trophyText(), c.text) << c.what;
  }
}

TEST_F(TrophyTextTest, SkippingTheLastLevelIsNotCountedAsSolved) {
  // Every level plays the not-built card, whose button moves on as a skip does.
  useLevels(content::playableLevels(content::LevelTable{}));
  for (int n = 1; n < keys::kLevelCount; ++n) {
    setInt(keys::levelReached(n), 1);
    setInt(keys::levelStars(n), n <= 90 ? 3 : 0);
  }
  setInt(keys::kLevel, keys::kLevelCount);
  loadGame();
  frames(1);
  press("MoveOnButton");
  ASSERT_TRUE(visible("TrophyCloseButton"));
  EXPECT_EQ(trophyText(), "You solved 90 of 100 levels!\nEvery level stays open.");
}

}  // namespace
}  // namespace outwit::testing
