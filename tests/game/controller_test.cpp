// The level play controller and the spawner: repairs of the stored level, the success sequence,
// the restart button, the brain guy and the levels answered through the frame.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "levels/frame_answers/frame_answers.h"
#include "levels/level_051.h"
#include "levels/level_096.h"
#include "levels/turntables/turntables.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/balloon_main_script.h"
#include "puzzle/buttons_script.h"
#include "puzzle/levels_screen_script.h"
#include "shared/store_keys.h"
#include "test_templates.h"

using namespace outwit;
using namespace outwit::testing;

namespace {

class ControllerTest : public GameFixture {
 protected:
  BalloonMainScript& controller() { return *first<BalloonMainScript>(); }
  // The opacity of a control's canvas group: 1 is fully shown, and the success sequence takes it
  // towards 0.
  float groupAlpha(const std::string& name) { return named(name)->get<CanvasGroup>()->alpha; }
};

// Numbered templates, so a test can tell which level was spawned.
content::LevelTable numberedLevels() {
  content::LevelTable t;
  for (int n = 1; n <= keys::kLevelCount; ++n) {
    // Level n goes to index n - 1. The lambda captures n by value because it runs at spawn time,
    // long after the loop variable is gone.
    t[static_cast<std::size_t>(n - 1)] = [n](Engine& e) { return &e.createObject("Level" + std::to_string(n) + "Root"); };
  }
  return t;
}

}  // namespace

TEST_F(ControllerTest, StoredLevelNeverIndexesOutsideTheTemplates) {
  useLevels(numberedLevels());
  // `stored` is "Level" before the load, `spawned` the level that is built, `after` what the key
  // holds once loaded, and `trophy` whether the trophy screen greets the player.
  struct Case {
    int stored;
    int spawned;
    int after;
    bool trophy;
  };
  // 101 is the value that finishing level 100 leaves behind, so it alone opens the trophy. The
  // other values outside 1 to 100 are rewritten to 1 without it.
  const Case cases[] = {{7, 7, 7, false},  {100, 100, 100, false}, {0, 1, 1, false},    {101, 1, 1, true},
                        {-3, 1, 1, false}, {5000, 1, 1, false},    {102, 1, 1, false},  {-2147483647, 1, 1, false}};
  // Nothing is reset between cases, so the case after 101 also shows that a load lowers
  // levelsScreen again.
  for (const auto& c : cases) {
    setInt("Level", c.stored);
    loadGame();
    EXPECT_EQ(first<TesselGameScript>()->spawnedLevel, c.spawned) << c.stored;
    EXPECT_NE(engine.find("Level" + std::to_string(c.spawned) + "Root"), nullptr) << c.stored;
    EXPECT_EQ(getInt("Level"), c.after) << c.stored;
    EXPECT_EQ(named("TrophyScreen")->activeSelf(), c.trophy) << c.stored;
    EXPECT_EQ(bool(ButtonsScript::levelsScreen), c.trophy) << c.stored;
    EXPECT_EQ(world.textOf("LevelCaption").value_or(""), "Level " + std::to_string(c.after)) << c.stored;
  }
}

TEST_F(ControllerTest, SpawnerAloneStillPlaysLevelOneForValuesNoLevelHas) {
  // The second argument is the number of levels. A value from 1 to that number plays itself and
  // anything else plays level 1, so 101 of 100 and 3 of 2 both give 1.
  for (int stored : {0, 101, -8, 5000}) EXPECT_EQ(TesselGameScript::levelToSpawn(stored, 100), 1) << stored;
  for (int stored : {1, 42, 100}) EXPECT_EQ(TesselGameScript::levelToSpawn(stored, 100), stored);
  // A build of two levels: its trophy's value and the puzzle game's levels play level 1.
  for (int stored : {3, 42}) EXPECT_EQ(TesselGameScript::levelToSpawn(stored, 2), 1) << stored;
  EXPECT_EQ(TesselGameScript::levelToSpawn(2, 2), 2);
}

TEST_F(ControllerTest, CreationResetsTheLevelFlagsAndSetsTheGameSpeed) {
  // Each value is set to something other than what is expected below, so the checks can pass only
  // if loading the game resets it. These are statics and would otherwise carry over from one level
  // to the next.
  BalloonMainScript::gameFinished = true;
  BalloonMainScript::gameStarted = true;
  BalloonMainScript::cantPlay = true;
  BalloonMainScript::gameOver = true;
  BalloonMainScript::addClothBool = true;
  ButtonsScript::levelsScreen = true;
  LevelsScreenScript::starsInt = 120;
  BalloonEndscreen::failInt = 4;
  engine.setTimeScale(0.2f);
  loadGame();
  frames(1);
  EXPECT_FALSE(BalloonMainScript::gameFinished);
  EXPECT_FALSE(BalloonMainScript::gameStarted);
  EXPECT_FALSE(BalloonMainScript::cantPlay);
  EXPECT_FALSE(BalloonMainScript::gameOver);
  EXPECT_FALSE(BalloonMainScript::addClothBool);
  EXPECT_FALSE(ButtonsScript::levelsScreen);
  EXPECT_EQ(LevelsScreenScript::starsInt, 0);
  EXPECT_EQ(BalloonEndscreen::failInt, 0);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1.25f);
}

TEST_F(ControllerTest, MissingMusicObjectLeavesTheGameSilentAndRunning) {
  loadGame();
  gameSeconds(1);
  EXPECT_TRUE(BalloonMainScript::musicBool);
  // The flag and the sound are separate: musicBool is on, yet no "music" clip has played after a
  // second of game time.
  EXPECT_EQ(audio().timesPlayed("music"), 0u);
}

TEST_F(ControllerTest, SolvingTwiceRunsTheSuccessSequenceOnce) {
  useLevels(tableOf(scriptedLevel(0, 5, 4)));
  loadGame();
  gameSeconds(0.5f);
  EXPECT_TRUE(BalloonMainScript::cantPlay);
  EXPECT_EQ(audio().timesPlayed("success"), 1u);
  EXPECT_EQ(haptics().count(HapticKind::Success), 1u);
  EXPECT_FALSE(named("HintButton")->activeSelf());
  EXPECT_TRUE(first<ParticleSystem>()->isPlaying());
  // Long enough for the level-complete screen to open. A second run of the sequence would raise
  // either count to 2.
  gameSeconds(3);
  EXPECT_EQ(audio().timesPlayed("success"), 1u);
  EXPECT_EQ(audio().timesPlayed("star3"), 1u) << "the level-complete screen came once";
  const std::string praise = world.textOf("PraiseText").value_or("");
  bool known = false;
  // Any entry of kPraise will do; the test does not depend on which one was picked.
  for (const char* w : BalloonMainScript::kPraise) known = known || praise == w;
  EXPECT_TRUE(known) << praise;
}

TEST_F(ControllerTest, SuccessFadesTheFrameAndMovesTheCamera) {
  useLevels(tableOf(scriptedLevel(0, 3)));
  loadGame();
  Vec3 camBefore = engine.findWithTag("MainCamera")->position();
  gameSeconds(1.2f);
  for (const char* g : {"LevelsButton", "OptionsButton", "HintButton", "SkipButton", "RestartButton", "LevelCaption"}) {
    // A control that is switched off, as the hint button is on success, is not drawn, so its
    // opacity is not checked.
    if (named(g)->activeSelf()) {
      EXPECT_LT(groupAlpha(g), 0.01f) << g;
    }
  }
  Vec3 camAfter = engine.findWithTag("MainCamera")->position();
  EXPECT_LT(camAfter.z, camBefore.z) << "backs off";
  EXPECT_GT(camAfter.y, camBefore.y) << "rises";
  // The next-level button comes after the fade and the camera move: not yet at 1.2 s, there by 2.7
  // s.
  EXPECT_FALSE(visible("NextLevelButton"));
  gameSeconds(1.5f);
  EXPECT_TRUE(visible("NextLevelButton"));
}

TEST_F(ControllerTest, RestartReloadsWhilePlayingAndDoesNothingOnceSolved) {
  useLevels(tableOf(scriptedLevel(0, 30)));
  loadGame();
  // Counted after the first load, so the difference below is the restart's alone.
  const auto loads = engine.sceneLoadCount();
  press("RestartButton");
  EXPECT_EQ(engine.sceneLoadCount(), loads + 1);
  // Enough frames for the freshly loaded level to solve itself; the assertion after it confirms
  // that.
  frames(40);
  ASSERT_TRUE(BalloonMainScript::cantPlay);
  const auto solvedLoads = engine.sceneLoadCount();
  // Called directly, so this tests RestartGame's own refusal and not whether the faded button can
  // still be pressed.
  first<BalloonMainScript>()->RestartGame();
  frames(2);
  gameSeconds(3);
  EXPECT_EQ(engine.sceneLoadCount(), solvedLoads);
  EXPECT_TRUE(visible("NextLevelButton"));
}

TEST_F(ControllerTest, BrainGuyVisitsEveryTwelveSecondsUntilSolved) {
  // The huge number keeps the level from solving itself while the visits are timed.
  useLevels(tableOf(scriptedLevel(0, 1000000)));
  loadGame();
  // The clock through this test: hidden at 9.9 s, up at 10.1, gone at 12.1, still hidden at 21.9
  // and up again at 22.1. Visits therefore start near 10 s and 22 s.
  gameSeconds(9.9f);
  EXPECT_FALSE(named("BrainGuy")->activeSelf());
  gameSeconds(0.2f);
  EXPECT_TRUE(named("BrainGuy")->activeSelf());
  EXPECT_NE(named("BrainGuyTap0")->activeSelf(), named("BrainGuyTap1")->activeSelf()) << "one side at a time";
  gameSeconds(2.0f);
  EXPECT_FALSE(named("BrainGuy")->activeSelf());
  EXPECT_FALSE(named("BrainGuyTap0")->activeSelf());
  EXPECT_FALSE(named("BrainGuyTap1")->activeSelf());
  gameSeconds(9.8f);
  EXPECT_FALSE(named("BrainGuy")->activeSelf());
  gameSeconds(0.2f);
  EXPECT_TRUE(named("BrainGuy")->activeSelf()) << "back 12 s after the first visit";
  // Solved while he is up: he finishes his visit and never comes back.
  gameSeconds(0.3f);
  // Raised at 22.4 s, in the middle of the second visit. He is still up at 23.4 s and gone at 24.4
  // s, as in a visit that nothing interrupts.
  BalloonMainScript::gameFinished = true;
  gameSeconds(1.0f);
  EXPECT_TRUE(named("BrainGuy")->activeSelf());
  gameSeconds(1.0f);
  EXPECT_FALSE(named("BrainGuy")->activeSelf());
  // Runs to 49.4 s, past the visits that would have been due near 34 s and 46 s.
  gameSeconds(25);
  EXPECT_FALSE(named("BrainGuy")->activeSelf());
}

TEST_F(ControllerTest, TappingTheBrainGuyInAnOrdinaryLevel) {
  loadGame();
  gameSeconds(10.2f);
  // The side is random, so the test asks which tap area is active before pressing it.
  const std::string tap = named("BrainGuyTap0")->activeSelf() ? "BrainGuyTap0" : "BrainGuyTap1";
  press(tap);
  press(tap);
  EXPECT_EQ(audio().timesPlayed("pop"), 2u);
  EXPECT_EQ(named("BrainGuyFace")->get<UIImage>()->sprite, first<BalloonMainScript>()->brainGuySprites[4]);
  EXPECT_FALSE(BalloonMainScript::gameFinished);
  // In an ordinary level each tap is answered: two presses give two pops and two "TOUCH" lines,
  // and the level stays unsolved.
  std::size_t touches = 0;
  for (const auto& l : log::lines()) touches += l == "TOUCH" ? 1 : 0;
  EXPECT_EQ(touches, 2u);
}

TEST_F(ControllerTest, BrainGuyAnswersHisLevelOnTheFirstTapOnly) {
  // A static counter that outlives a scene load, so it is cleared before the level is built.
  AnsweredByFrame<Level88Script>::finished = 0;
  useLevels(tableOf(answeredLevel<Level88Script>()));
  loadGame();
  gameSeconds(10.2f);
  const std::string tap = named("BrainGuyTap0")->activeSelf() ? "BrainGuyTap0" : "BrainGuyTap1";
  press(tap);
  EXPECT_EQ(AnsweredByFrame<Level88Script>::finished, 1);
  EXPECT_TRUE(BalloonMainScript::gameFinished);
  // Once the first tap has finished the level, further taps neither count as an answer nor pop,
  // unlike in an ordinary level where each one pops.
  press(tap);
  press(tap);
  EXPECT_EQ(AnsweredByFrame<Level88Script>::finished, 1);
  EXPECT_EQ(audio().timesPlayed("pop"), 1u) << "later taps are ignored entirely";
}

TEST_F(ControllerTest, RestartAnswersItsLevelInsteadOfReloading) {
  AnsweredByFrame<Level92ScriptPart5>::finished = 0;
  useLevels(tableOf(answeredLevel<Level92ScriptPart5>()));
  loadGame();
  frames(2);
  // Read after the level's own load, so an unchanged number means the button did not reload the
  // scene.
  const auto loads = engine.sceneLoadCount();
  press("RestartButton");
  EXPECT_EQ(AnsweredByFrame<Level92ScriptPart5>::finished, 1);
  EXPECT_EQ(engine.sceneLoadCount(), loads);
}

TEST_F(ControllerTest, UntaggedAnswerObjectMeansDoingNothing) {
  AnsweredByFrame<Level92ScriptPart5>::finished = 0;
  // With `false` the answer object goes untagged. The button then neither answers the level nor
  // falls back to a reload.
  useLevels(tableOf(answeredLevel<Level92ScriptPart5>(false)));
  loadGame();
  frames(2);
  const auto loads = engine.sceneLoadCount();
  press("RestartButton");
  frames(2);
  EXPECT_EQ(AnsweredByFrame<Level92ScriptPart5>::finished, 0);
  EXPECT_EQ(engine.sceneLoadCount(), loads);
  EXPECT_FALSE(BalloonMainScript::gameFinished);
}

TEST_F(ControllerTest, SuccessKeepsTheControlThatAnswersTheLevel) {
  // `raise` sets the static flag of one level script, and `kept` is the control that must stay
  // fully opaque when that flag is up at success.
  struct Case {
    std::function<void()> raise;
    const char* kept;
  };
  const Case cases[] = {
      {[] { Level92ScriptPart4::hintBool = true; }, "LevelsButton"},
      {[] { Level92ScriptPart3::hintBool = true; }, "OptionsButton"},
      {[] { Level92ScriptPart2::hintBool = true; }, "HintButton"},
      {[] { Level8ScriptPart3::hintBool = true; }, "SkipButton"},
      {[] { Level92ScriptPart5::hintBool = true; }, "RestartButton"},
  };
  for (const auto& c : cases) {
    // Lowers the flag raised by the case before; left up, it would keep a second control from
    // fading.
    class_state::resetAll();
    useLevels(tableOf(scriptedLevel(0, 2)));
    loadGame();
    // Raised after the load but before the clock runs on, so the flag is already up when success
    // fades the frame.
    c.raise();
    gameSeconds(1.0f);
    // HintButton is not in this list, so its case checks that the four others all fade.
    for (const char* g : {"LevelsButton", "OptionsButton", "SkipButton", "RestartButton"}) {
      if (std::string(g) == c.kept) {
        EXPECT_FLOAT_EQ(groupAlpha(g), 1.0f) << g;
      } else {
        EXPECT_LT(groupAlpha(g), 0.01f) << c.kept << ": " << g;
      }
    }
  }
}
