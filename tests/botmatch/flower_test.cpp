// The flower mode: the wind's petals, the end screen's stars and facts, the advance and game over.
#include <gtest/gtest.h>

#include "botmatch_fixture.h"
#include "flower/flower.h"

using namespace outwit;
using namespace outwit::testing;

namespace {

class FlowerTest : public BotMatchFixture {
 protected:
  void SetUp() override {
    BotMatchFixture::SetUp();
    start("flower");
  }
  // Reloads the game scene at a chosen level without passing through the start-up scene. The store
  // is kept, so star records and other keys carry over from one call to the next; only the
  // class-level state is cleared, or a finished round would leak into the new scene.
  void restartAt(int level) {
    store->setInt(flower::kLevel, level);
    class_state::resetAll();
    engine.loadSceneNow(1);
    frames(2);
  }
  FlowerWind& wind() { return *first<FlowerWind>(); }
  // Plays the level letting the first `missed` gusts through and tapping every later one away.
  void play(int missed) {
    press("PlayButton");
    // At most 250 steps of 0.1 game seconds, so a round that fails to end stops the loop after 25
    // game seconds instead of hanging the test.
    for (int step = 0; step < 250 && wind().running; ++step) {
      gameSeconds(0.1f);
      // With three petals and missed = 1, the first gust is left alone because 3 <= 2 is false;
      // once it has cost a petal, 2 <= 2 holds and gusts are tapped. With missed = 3 nothing is
      // tapped while a petal is left.
      if (wind().petals <= FlowerWind::kPetals - missed && visible("Gust")) press("Gust");
    }
    gameSeconds(1);
  }
};

}  // namespace

TEST_F(FlowerTest, AFreshSaveStartsAtTheFirstFlower) {
  EXPECT_EQ(store->getInt(flower::kLevel), 1);
  EXPECT_EQ(textOf("LevelText"), "Level 1");
  EXPECT_EQ(textOf("FlowerName"), "Rose");
  EXPECT_FALSE(store->hasKey(flower::kColor)) << "start-up writes only what the mode needs";
}

TEST_F(FlowerTest, StarsArePetalsKeptAndTheFactNamesTheFlower) {
  struct Case {
    int level, missed, stars;
    const char* flower;
    const char* fact;
  };
  const Case cases[] = {
      {1, 0, 3, "Rose", "The tallest ever recorded rose bush stands at over 23 feet (7 metres) tall"},
      {6, 1, 2, "Cherry Blossom", "Cherry blossoms are Japan's national flower"},
      {12, 2, 1, "Orange Star", "Surprisingly, this flower grows best indoors"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flower);
    restartAt(c.level);
    EXPECT_EQ(textOf("FlowerName"), c.flower);
    play(c.missed);
    ASSERT_TRUE(visible("FunFactScreen"));
    EXPECT_EQ(wind().petals, c.stars);
    EXPECT_EQ(textOf("FunFactText"), c.fact);
    press("ContinueButton");
    gameSeconds(2);
    int lit = 0;
    for (int i = 1; i <= 3; ++i) {
      const UIImage* star = engine.findAnyByName("Star" + std::to_string(i))->get<UIImage>();
      // The three star images are found whatever the rating, so a star counts as lit by its alpha.
      lit += star->color.a > 0.9f ? 1 : 0;
    }
    EXPECT_EQ(lit, c.stars);
  }
}

TEST_F(FlowerTest, ThreeGustsThroughIsGameOverAndTheLevelStays) {
  play(3);
  gameSeconds(2);
  EXPECT_EQ(wind().petals, 0);
  EXPECT_TRUE(visible("RestartButton"));
  EXPECT_FALSE(visible("FunFactScreen"));
  press("RestartButton");
  frames(3);
  EXPECT_EQ(store->getInt(flower::kLevel), 1);
  EXPECT_TRUE(visible("PlayButton"));
}

TEST_F(FlowerTest, NextLevelAdvancesOnceAndTheColourRunsToNine) {
  EndLevelScript& end = *first<EndLevelScript>();
  store->setInt(flower::kColor, 9);
  end.NextLevel();
  // This second call comes before any frame has run; if it counted, the level would be 3 and the
  // colour 1.
  end.NextLevel();
  frames(2);
  EXPECT_EQ(store->getInt(flower::kLevel), 2);
  EXPECT_EQ(store->getInt(flower::kColor), 0);
  EXPECT_EQ(textOf("FlowerName"), "Sunflower");
}

TEST_F(FlowerTest, PastTheTwentiethLevelTheTextsStayAsTheyAre) {
  restartAt(20);
  EXPECT_EQ(textOf("FlowerName"), "Italian Aster");
  restartAt(21);
  EXPECT_EQ(textOf("LevelText"), "Level 21");
  EXPECT_EQ(textOf("FlowerName"), "Wildflower");
  first<FunFactScript>()->CheckFlower();
  EXPECT_EQ(textOf("FunFactText"), "Every flower has a story of its own");
  // Stored before the reload so that the new scene's label picks it up: 100 + 3 gives 103.
  store->setInt(flower::kLevelAdd, 100);
  restartAt(3);
  EXPECT_EQ(textOf("LevelText"), "Level 103");
}

TEST_F(FlowerTest, AGameOverAfterTheWinOnlyFlashes) {
  // Set by hand in place of a played win, which is why StartCard is still up at the end.
  GameScript::gameFinished = true;
  first<GameOverScript>()->GameOver();
  gameSeconds(3);
  EXPECT_FALSE(visible("GameOverScreen"));
  EXPECT_TRUE(visible("StartCard"));
}

TEST_F(FlowerTest, EachFlowerKeepsItsBestStarsAndTheNextLevelScreenTotalsThem) {
  store->setInt(flower::starsKey(5), 2);
  store->setInt(flower::starsKey(9), 7);  // a value no rating has: counts nothing, is replaced
  struct Case {
    int level, missed, kept;
    const char* total;
  };
  // The order matters, as the cases share one store. Flower 5 adds 2 throughout: 2 + 2 = 4, then 3
  // + 2 = 5 twice, and last 3 + 2 + 1 = 6, where the stray 7 has given way to 1.
  const Case cases[] = {
      {1, 1, 2, "Your stars: 4 of 60"},   // a first win is kept
      {1, 0, 3, "Your stars: 5 of 60"},   // a better one replaces it
      {1, 2, 3, "Your stars: 5 of 60"},   // a worse one leaves the record
      {9, 2, 1, "Your stars: 6 of 60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    restartAt(c.level);
    play(c.missed);
    ASSERT_TRUE(visible("FunFactScreen"));
    EXPECT_EQ(store->getInt(flower::starsKey(c.level)), c.kept);
    press("ContinueButton");
    gameSeconds(0.5f);
    EXPECT_EQ(textOf("StarTotal"), c.total);
  }
  // Past the twentieth flower nothing is recorded: the total stays out of sixty.
  restartAt(21);
  play(0);
  EXPECT_FALSE(store->hasKey(flower::starsKey(21)));
}
