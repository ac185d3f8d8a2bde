// The quiz duel's flow: search, start, questions, answers scored, the timer's end and the result.
#include <gtest/gtest.h>
#include <set>

#include "botmatch/match.h"
#include "botmatch_fixture.h"

using namespace outwit;
using namespace outwit::testing;

namespace {

class DuelTest : public BotMatchFixture {
 protected:
  void SetUp() override {
    BotMatchFixture::SetUp();
    start("duel");
  }
  // A touch on the title screen, then the four seconds of search.
  void startMatch() {
    tapAt({540, 1500});
    gameSeconds(4.1f);
  }
  GameScript& game() { return *first<GameScript>(); }
  ActivateObjects& loop() { return *first<ActivateObjects>(); }
  // The name of the button that carries the item's right name.
  std::string rightButton() {
    const auto& item = botmatch::kQuizItems[static_cast<std::size_t>(Spawner::randomInt.get())];
    return textOf("AnswerLeftText") == item.right ? "AnswerLeft" : "AnswerRight";
  }
  std::string wrongButton() { return rightButton() == "AnswerLeft" ? "AnswerRight" : "AnswerLeft"; }
};

}  // namespace

TEST_F(DuelTest, TheSearchStartsOnceAndRevealsTheBotFourSecondsLater) {
  EXPECT_TRUE(visible("TapToPlay"));
  EXPECT_EQ(textOf("WinText"), "Win: 0");
  tapAt({540, 1500});
  EXPECT_TRUE(GameScript::gameStarted);
  EXPECT_TRUE(visible("SearchingText"));
  gameSeconds(2);
  const std::string roulette = textOf("RouletteName");
  tapAt({540, 1500});  // a further touch only marks the finger
  gameSeconds(1.5f);
  EXPECT_FALSE(GameScript::gameBegan);
  EXPECT_EQ(textOf("RouletteName"), roulette) << "the roulette stops where the search began";
  gameSeconds(0.6f);
  EXPECT_TRUE(GameScript::gameBegan);
  EXPECT_TRUE(visible("QuestionCard"));
  const std::string bot = store->getString(botmatch::kBotName);
  EXPECT_FALSE(bot.empty());
  EXPECT_EQ(textOf("BotName"), bot);
  EXPECT_EQ(textOf("PlayerScore"), "0");
  EXPECT_EQ(textOf("BotScore"), "0");
}

TEST_F(DuelTest, TheRightNameSitsOnTheButtonThatScores) {
  startMatch();
  gameSeconds(2.5f);  // the first answer window is open
  ASSERT_TRUE(loop().windowOpen());
  const std::string right = rightButton();
  EXPECT_EQ(right == "AnswerLeft" ? 0 : 1, ActivateObjects::correctButtonInt.get());
  press(right);
  press(wrongButton());  // a second press of the cycle is ignored
  gameSeconds(6);
  EXPECT_EQ(GuessScoreScript::score, 1);
  EXPECT_EQ(textOf("PlayerScore"), "1");
}

TEST_F(DuelTest, AWrongPickScoresNothingAndTheNextQuestionIsAnotherItem) {
  startMatch();
  std::set<int> items;
  int last = -1;
  for (int q = 0; q < 4; ++q) {
    for (int i = 0; i < 600 && !loop().windowOpen(); ++i) frames(1);
    ASSERT_TRUE(loop().windowOpen()) << q;
    EXPECT_NE(Spawner::randomInt.get(), last) << "no item twice in a row";
    last = Spawner::randomInt;
    press(wrongButton());
    for (int i = 0; i < 600 && loop().windowOpen(); ++i) frames(1);
  }
  EXPECT_EQ(GuessScoreScript::score, 0);
}

TEST_F(DuelTest, TheTimerEndsTheMatchWithTheResult) {
  struct Case {
    int p, b;
    const char* victory;
    const char* first;
    int win, loss, best;
  };
  const Case cases[] = {
      {3, 1, "You Win!", "You", 1, 0, 3},
      {1, 2, "Try Again", "bot", 0, 1, 1},
      {2, 2, "Draw!", "You", 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.victory);
    store->deleteAll();
    store->setInt(botmatch::kBestScore, 2);  // raised only when strictly beaten
    class_state::resetAll();
    engine.loadSceneNow(1);
    startMatch();
    GuessScoreScript::score = c.p;
    GuessBotScoreScript::score = c.b;
    game().gameSliderValue = 1;
    gameSeconds(0.2f);
    EXPECT_TRUE(GameScript::gameFinished);
    EXPECT_TRUE(log::contains("TIMES UP!"));
    EXPECT_EQ(textOf("VictoryText"), c.victory);
    const std::string bot = store->getString(botmatch::kBotName);
    EXPECT_EQ(textOf("FirstPlaceName"), std::string(c.first) == "You" ? "You" : bot);
    EXPECT_EQ(store->getInt(botmatch::kWin), c.win);
    EXPECT_EQ(store->getInt(botmatch::kLoss), c.loss);
    EXPECT_EQ(store->getInt(botmatch::kBestScore), std::max(c.best, 2));
    EXPECT_TRUE(visible("TimeUp"));
    EXPECT_FALSE(visible("PlayAgainButton"));
    gameSeconds(3);
    EXPECT_TRUE(visible("PlayAgainButton"));
    EXPECT_EQ(store->getInt(botmatch::kColor), 1);
    EXPECT_EQ(LevelCompleteEndScreen::lastScore, c.p);
  }
}

// The match bar of the answer loop reaches exactly 0 in the same frame as the match timer: the
// timer runs first, so the match still ends with its result.
TEST_F(DuelTest, BothBarsAtZeroInOneFrameStillGiveAResult) {
  startMatch();
  const float step = 10 * (1.0f / 60.0f);
  game().gameSliderValue = step;
  loop().gameSliderValue = step;
  frames(1);
  EXPECT_TRUE(GameScript::gameFinished);
  EXPECT_TRUE(log::contains("TIMES UP!"));
  EXPECT_EQ(textOf("VictoryText"), "Draw!");
}

TEST_F(DuelTest, ColourAndBackgroundWrapOverSuccessiveMatches) {
  LevelCompleteEndScreen& end = *first<LevelCompleteEndScreen>();
  for (int i = 1; i <= 24; ++i) {
    end.ShowEndScreen();
    EXPECT_EQ(store->getInt(botmatch::kColor), i % 8);
    EXPECT_EQ(store->getInt(botmatch::kBGSprite), i % 12);
  }
  store->setInt(botmatch::kColor, 42);  // out of range: starts over
  end.ShowEndScreen();
  EXPECT_EQ(store->getInt(botmatch::kColor), 0);
}

TEST_F(DuelTest, PlayAgainStartsAtTheTitleWithTheRecordAndLastScore) {
  startMatch();
  GuessScoreScript::score = 5;
  game().gameSliderValue = 0.5f;
  gameSeconds(3);
  press("PlayAgainButton");
  frames(5);
  EXPECT_FALSE(GameScript::gameStarted);
  EXPECT_EQ(textOf("WinText"), "Win: 1");
  EXPECT_TRUE(visible("LastScore"));
  EXPECT_EQ(textOf("LastScore"), "Last match: 5");
  EXPECT_EQ(textOf("BestScore"), "Best score: 5");
}

// Nothing scores a pick the match's end overtook: the result on screen stays true.
TEST_F(DuelTest, APickInTheWindowTimeRanOutOnIsNotScored) {
  startMatch();
  gameSeconds(2.5f);
  ASSERT_TRUE(loop().windowOpen());
  game().gameSliderValue = 3;
  loop().gameSliderValue = 3;
  press(rightButton());
  gameSeconds(2);
  EXPECT_TRUE(GameScript::gameFinished);
  EXPECT_EQ(GuessScoreScript::score, 0);
  EXPECT_EQ(textOf("FirstPlaceScore"), "0");
}
