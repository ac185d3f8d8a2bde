// The rider quiz: the matchmaking intro, the bots' colours, their simulated scores and the placing.
#include <gtest/gtest.h>

#include "botmatch_fixture.h"
#include "riders/riders.h"

using namespace outwit;
using namespace outwit::testing;

namespace {

class RidersTest : public BotMatchFixture {
 protected:
  void SetUp() override {
    BotMatchFixture::SetUp();
    start("riders");
  }
  AIStartFunctions& intro() { return *first<AIStartFunctions>(); }
};

}  // namespace

// The waits add up from the press: at 0.5 s one slot is filled, at 1.1 s two, at 2.1 s all three,
// and by 5.1 s the question card has replaced the lobby. Changing one wait shifts every later
// check.
TEST_F(RidersTest, TheIntroFillsTheLobbyInTwoWavesOnceAndStartsTheRace) {
  press("FindRidersButton");
  EXPECT_EQ(textOf("FindingPlayersText"), "Finding Players");
  gameSeconds(0.5f);
  EXPECT_EQ(textOf("FindingPlayersText"), "Finding Players.");
  EXPECT_TRUE(visible("SlotFill1"));
  EXPECT_FALSE(visible("SlotFill2"));
  const int first = intro().randomSliderInt;
  EXPECT_GE(first, 5);
  EXPECT_LT(first, 30);
  gameSeconds(0.6f);
  EXPECT_TRUE(visible("SlotFill2"));
  EXPECT_FALSE(visible("SlotFill3"));
  intro().StartMatchmaking();  // a second call does nothing
  gameSeconds(1);
  EXPECT_TRUE(AIStartFunctions::matchmakingBool);
  EXPECT_EQ(intro().randomSliderInt, 100);
  EXPECT_TRUE(visible("SlotFill3"));
  EXPECT_EQ(textOf("FindingPlayersText"), "");
  EXPECT_FALSE(GameScript::gameBegan);
  gameSeconds(3);
  EXPECT_TRUE(GameScript::gameBegan);
  EXPECT_TRUE(visible("QuestionCard"));
  EXPECT_FALSE(visible("Matchmaking"));
}

TEST_F(RidersTest, NeighbouringBotsNeverShareAColour) {
  AIStartFunctions& a = intro();
  // Turns an image's colour back into its palette index by exact comparison, the first match
  // winning; -1 means the colour is not from the palette.
  auto colourOf = [&a](const Ref<UIImage>& img) {
    for (int i = 0; i < 7; ++i) {
      if (img->color == a.botPlayerColors[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
  };
  // The colours are drawn at random, so one draw proves little; 300 rounds give a forbidden
  // pairing many chances to show.
  for (int round = 0; round < 300; ++round) {
    a.SelectRandomColorsBot01();
    a.SelectRandomColorsBot02();
    // Bots 1 to 3 are in the scene; the fourth's colour is the one drawn between them.
    const int bot1 = colourOf(a.botPlayerMat), bot2 = colourOf(a.botPlayerMat2), bot3 = colourOf(a.botPlayerMat3);
    ASSERT_GE(bot1, 0);
    EXPECT_NE(bot2, bot3);
    EXPECT_NE(a.randomBotColor001, bot1) << "bot 4 differs from bot 1";
    EXPECT_NE(a.randomBotColor001, bot2) << "bot 2 differs from bot 4";
    // The rider and vehicle palettes run in parallel: one index picks both.
    EXPECT_EQ(a.botVehicleMat->color, a.botVehicleColors[static_cast<std::size_t>(bot1)]);
  }
}

TEST_F(RidersTest, BotScoresRiseByAtMostOneAWaitAndStopWithTheRace) {
  BotScoreEmojiBehavior& bots = *first<BotScoreEmojiBehavior>();
  bots.Bot1Script();
  bots.Bot2Script();
  bots.Bot3Script();
  std::array<int, 3> last{0, 0, 0};
  // One-second samples are finer than the shortest wait, so a rise of 2 between samples would mean
  // two points from one wait.
  for (int s = 0; s < 120; ++s) {
    gameSeconds(1);
    const std::array<int, 3> now{BotScoreEmojiBehavior::bot1Score.get(), BotScoreEmojiBehavior::bot2Score.get(),
                                 BotScoreEmojiBehavior::bot3Score.get()};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_GE(now[i], last[i]);
      EXPECT_LE(now[i] - last[i], 1);
    }
    last = now;
  }
  // 120 s: at least 9 s between two points, so no more than 13 each; some points surely came.
  EXPECT_LE(last[0], 120 / 11 + 1);
  EXPECT_LE(last[2], 120 / 13 + 1);
  EXPECT_GT(last[0] + last[1] + last[2], 0);
  GameScript::gameFinished = true;
  const std::array<int, 3> atEnd = last;
  gameSeconds(30);
  EXPECT_EQ(BotScoreEmojiBehavior::bot1Score.get(), atEnd[0]) << "no point after the race is over";
  bots.Bot2Script();  // a loop started after the end ends at once
  gameSeconds(20);
  // The 0 is expected whatever bot 2 had scored before, so starting its loop has to clear the
  // score even when the race is over.
  EXPECT_EQ(BotScoreEmojiBehavior::bot2Score.get(), 0);
  EXPECT_EQ(textOf("LaneScore3"), "0");
}

TEST_F(RidersTest, YourPlaceCountsTheRidersStrictlyAhead) {
  struct Case {
    std::array<int, 4> scores;
    int place;
  };
  // The player is the first entry, and the place is one plus the riders with more points: {2, 3,
  // 2, 1} has one ahead and gives 2, {1, 3, 2, 2} has three and gives 4, while the tie in {3, 3,
  // 1, 0} stays 1.
  const Case cases[] = {{{4, 3, 2, 2}, 1}, {{3, 3, 1, 0}, 1}, {{1, 3, 2, 2}, 4}, {{2, 3, 2, 1}, 2}, {{0, 0, 0, 0}, 1}};
  for (const Case& c : cases) EXPECT_EQ(RiderRace::placeOf(c.scores), c.place);
}

TEST_F(RidersTest, AShareOfFirstPlaceIsNeitherAWinNorALoss) {
  RiderRace& race = *first<RiderRace>();
  race.Begin();
  // The scores go in after Begin, so nothing it sets up can replace them.
  GuessScoreScript::score = 2;
  BotScoreEmojiBehavior::bot1Score = 2;
  // Less than one 1/60 s frame at normal speed: time runs out before a bot's wait can end and
  // break the tie.
  race.remaining = 0.01f;
  frames(2);
  EXPECT_TRUE(GameScript::gameFinished);
  EXPECT_EQ(store->getInt(botmatch::kWin), 0);
  EXPECT_EQ(store->getInt(botmatch::kLoss), 0);
  EXPECT_EQ(store->getInt(botmatch::kBestScore), 2);
  gameSeconds(2);
  EXPECT_EQ(textOf("PlaceText"), "1st place!");
}
