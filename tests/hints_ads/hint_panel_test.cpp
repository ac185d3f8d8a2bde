// The hint panel and the rewarded-video flows in the game scene: what opening the panel and the
// reveals do to the rating, tokens, the request guards, skips, plus-one, the notices, the levels
// answered through the frame, the counters' blinking, and the ad listeners' lifetime.
#include <string>
#include <vector>

#include "game/test_templates.h"
#include "hints_fixture.h"
#include "levels/frame_answers/frame_answers.h"
#include "levels/level_051.h"
#include "levels/turntables/turntables.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/demo_native_ad_listener.h"
#include "puzzle/hint_texts.h"
#include "shared/store_keys.h"

using namespace outwit;
using namespace outwit::testing;

namespace {

// Plays the hint panel's flows in the loaded game scene by pressing its buttons, running scaled
// game time and letting scripted videos end in real time. A reveal is paid with a token or,
// without one, with a rewarded video whose events reach the registered reward listener. That
// listener grants the hint, token or skip, while static guards on HintScript hold back a second
// request. The tests follow this through the stored counts, the failure counter behind the stars,
// the notices and the pause of the sound.
std::string firstHint(int level) { return std::string(hintsFor(level)->first); }
// The result of hintsFor is used unchecked, so the level must be from 1 to 100; outside that range
// there is no value to read.
std::string secondHint(int level) { return std::string(hintsFor(level)->second); }

class HintPanelTest : public HintsFixture {
 protected:
  // The wait lets the panel fade in before a test uses what is on it. Opening also sets the
  // failure counter to 2 and blocks level input through levelsScreen.
  void openPanel() {
    press("HintButton");
    gameSeconds(0.4f);
  }
  // Lets a rewarded video play to its end (real seconds: videos do not follow the time scale).
  void watchVideo() { host.seconds(static_cast<float>(AdsService::kRewardedPlaySeconds) + 0.1f); }
  // The three places that show the token count, in a fixed order, so one comparison proves that
  // they agree.
  std::vector<std::string> counters() { return {text("HintCount1"), text("HintCount2"), text("HintCount3")}; }
  using Strings = std::vector<std::string>;
};

// ---------------------------------------------------------------------------------------------
// The rating

TEST_F(HintPanelTest, PanelAndRevealsAssignTheFailureCounterAndWrongAttemptsAddToIt) {
  struct Case {
    const char* what;
    int wrongBefore;
    bool open;
    int reveals;
    int wrongAfter;
    int failInt;
    int stars;
  };
  // Opening the panel sets failInt to 2, the first hint sets it to 1 and the second to 2 again;
  // these are assignments, so earlier wrong attempts are lost. Three wrong attempts and then one
  // hint go 3, 2, 1 and give two stars. A wrong attempt after the hint adds to it, 1 to 2, and
  // leaves one star. In these rows the stars are 3 minus failInt.
  const Case cases[] = {
      {"nothing", 0, false, 0, 0, 0, 3},
      {"panel opened and closed", 0, true, 0, 0, 2, 1},
      {"first hint", 0, true, 1, 0, 1, 2},
      {"both hints", 0, true, 2, 0, 2, 1},
      {"three wrong attempts, then the first hint", 3, true, 1, 0, 1, 2},
      {"the first hint, then a wrong attempt", 0, true, 1, 1, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    class_state::resetAll();
    store->deleteAll();
    setInt("HintInt", 5);
    loadLevel(7);
    // The wrong attempts are added once the level is loaded and before the panel opens, so the
    // panel's assignment has something to overwrite.
    BalloonEndscreen::failInt += c.wrongBefore;
    if (c.open) {
      openPanel();
      EXPECT_EQ(BalloonEndscreen::failInt, 2) << "opening the panel";
      EXPECT_TRUE(ButtonsScript::levelsScreen);
      if (c.reveals >= 1) {
        press("Hint1Button");
        EXPECT_EQ(BalloonEndscreen::failInt, 1) << "the first hint";
      }
      if (c.reveals >= 2) {
        press("Hint2Button");
        EXPECT_EQ(BalloonEndscreen::failInt, 2) << "the second hint";
      }
      press("CloseHintButton");
      EXPECT_FALSE(ButtonsScript::levelsScreen);
    }
    BalloonEndscreen::failInt += c.wrongAfter;
    EXPECT_EQ(BalloonEndscreen::failInt, c.failInt);
    EXPECT_EQ(getInt("HintInt"), 5 - c.reveals);
    // Setting the flag stands in for solving the level. The stars are on show after 3.2 s, and the
    // stored rating is read after the next-level press.
    BalloonMainScript::gameFinished = true;
    gameSeconds(3.2f);
    EXPECT_EQ(world.starsShown(), c.stars);
    press("NextLevelButton");
    EXPECT_EQ(getInt("Level7Stars"), c.stars);
  }
}

// ---------------------------------------------------------------------------------------------
// Tokens and texts

TEST_F(HintPanelTest, TokensRevealTheHintsInOrderWhicheverButtonIsPressedFirst) {
  setInt("HintInt", 2);
  loadLevel(1);
  EXPECT_EQ(counters(), (Strings{"2", "2", "2"}));
  openPanel();
  EXPECT_TRUE(visible("Hint1Button"));
  EXPECT_FALSE(visible("HintText1"));
  EXPECT_FALSE(visible("HintText2"));

  press("Hint2Button");  // the lower lock first: it still shows the first hint
  EXPECT_TRUE(visible("HintText1"));
  EXPECT_EQ(text("HintText1"), firstHint(1));
  EXPECT_FALSE(visible("Hint1Button"));
  EXPECT_TRUE(visible("Hint2Button"));
  EXPECT_FALSE(visible("HintText2"));
  // The flag tells the next reveal that the first hint is out, so the same lower button now shows
  // the second. It belongs to one play of the level, and the reload further down finds it cleared.
  EXPECT_TRUE(DemoRewardListener::usedFirstHint);
  EXPECT_EQ(getInt("HintInt"), 1);
  EXPECT_EQ(counters(), (Strings{"1", "1", "1"}));

  press("Hint2Button");
  EXPECT_TRUE(visible("HintText2"));
  EXPECT_EQ(text("HintText2"), secondHint(1));
  EXPECT_FALSE(visible("Hint2Button"));
  EXPECT_EQ(getInt("HintInt"), 0);
  EXPECT_EQ(counters(), (Strings{"0", "0", "0"}));

  // A restart hides them again: they must be paid again.
  loadLevel(1);
  openPanel();
  EXPECT_TRUE(visible("Hint1Button"));
  EXPECT_FALSE(visible("HintText1"));
  EXPECT_FALSE(DemoRewardListener::usedFirstHint);
}

TEST_F(HintPanelTest, ADamagedNegativeTokenCountSpendsNothing) {
  setInt("HintInt", -3);
  loadLevel(1);
  openPanel();
  press("Hint1Button");
  // The count has to stay at -3: a test for zero alone would have spent a token and stored -4.
  EXPECT_EQ(getInt("HintInt"), -3);
  EXPECT_FALSE(visible("HintText1"));
  EXPECT_TRUE(isActive("NoVideoNotice")) << "treated as no token: the video route (none ready here)";
}

TEST_F(HintPanelTest, TheTextsAreThoseOfTheStoredLevel) {
  struct Case {
    int level;
    const char* first;
    const char* second;
  };
  // Level 51 is in the table for its empty texts, which must replace those of the level loaded
  // before it. Level 100 comes last because the check after the loop relies on its texts still
  // being there.
  const Case cases[] = {
      {1, "Maybe use the 'think' text somehow?", "Try dragging the 'think' text towards the bubble"},
      {2, "Maybe you need to get rid of the brain somehow?", "Try swiping the brain off the screen"},
      {51, "", ""},
      {83, "Maybe there is another way of a fresh start?",
       "Try tapping the 'restart' button (fresh start? Get it?..? Huh? huh? Ok no ..)"},
      {100, "Maybe love (the heart) ... is the answer?",
       "Try tapping on both hearts the same time ... then drag the heart towards the 'answer' text"},
  };
  for (const auto& c : cases) {
    loadLevel(c.level);
    EXPECT_EQ(hints().showInt, c.level);
    EXPECT_EQ(text("HintText1"), c.first) << c.level;
    EXPECT_EQ(text("HintText2"), c.second) << c.level;
  }
  // A stored level outside 1 to 100 leaves the texts as they are.
  setInt("Level", 150);
  // CheckHint is called directly because a load may change a level number past the last one, as it
  // turns 101 into 1. showInt takes the 150 all the same; only the texts are left alone.
  hints().CheckHint();
  EXPECT_EQ(hints().showInt, 150);
  EXPECT_EQ(text("HintText1"), cases[4].first);
}

TEST_F(HintPanelTest, EveryLevelButFiftyOneHasTwoHints) {
  for (int level = 1; level <= keys::kLevelCount; ++level) {
    auto h = hintsFor(level);
    // Level 51 has an entry too, with both texts empty, so a missing entry is an error for each
    // level in the range. ASSERT is needed because the lines below read the value.
    ASSERT_TRUE(h.has_value()) << level;
    EXPECT_EQ(h->first.empty(), level == 51) << level;
    EXPECT_EQ(h->second.empty(), level == 51) << level;
    if (level != 51) {
      EXPECT_NE(h->first, h->second) << level;
    }
  }
  // The neighbours just outside the range, 0 and 101, and a negative level have no entry at all,
  // which differs from level 51's empty one.
  for (int level : {0, -1, 101}) EXPECT_FALSE(hintsFor(level).has_value()) << level;
}

// ---------------------------------------------------------------------------------------------
// Videos for hints, skips and tokens

TEST_F(HintPanelTest, WithoutTokensAWatchedVideoRevealsTheHintForFree) {
  adsReady();
  setInt("HintInt", 0);
  loadLevel(5);
  openPanel();
  press("Hint1Button");
  EXPECT_TRUE(engine.facility<AdsService>().coversScreen());
  EXPECT_TRUE(audio().paused()) << "the game is silent while the video plays";
  // The reward comes when the video completes, while its close button is still waiting. The hint
  // is therefore checked before the close, and the sound stays paused until after it.
  watchVideo();
  EXPECT_TRUE(log::contains("onRewardedVideoCompleted: hinta"));
  EXPECT_TRUE(isActive("HintText1"));
  EXPECT_EQ(text("HintText1"), firstHint(5));
  EXPECT_FALSE(isActive("Hint1Button"));
  EXPECT_EQ(getInt("HintInt"), 0);
  EXPECT_EQ(BalloonEndscreen::failInt, 1);
  EXPECT_TRUE(audio().paused()) << "until the video is closed";
  press("AdCloseButton");
  EXPECT_FALSE(audio().paused());
  EXPECT_FALSE(HintScript::useOnce);

  // The second reveal uses its own placement, "hintb", and raises failInt from 1 to 2, just as a
  // hint bought with a token does.
  press("Hint2Button");  // the second reveal through the other placement
  watchVideo();
  press("AdCloseButton");
  EXPECT_TRUE(log::contains("onRewardedVideoCompleted: hintb"));
  EXPECT_TRUE(isActive("HintText2"));
  EXPECT_EQ(BalloonEndscreen::failInt, 2);
}

TEST_F(HintPanelTest, ARequestGuardBlocksASecondRequestUntilItsVideoAnswers) {
  struct Case {
    void (HintScript::*op)();
    ClassFlag<bool>* guard;
    const char* placement;
  };
  // Pairs each request with its own guard and ad placement. HintInt is set to 0 below, because
  // with a token the two hint functions would pay with it and ask for no video.
  const Case cases[] = {{&HintScript::Hint1Func, &HintScript::useOnce, "hinta"},
                        {&HintScript::Hint2Func, &HintScript::useOnce2, "hintb"},
                        {&HintScript::SkipButton, &HintScript::useOnce4, "skip"},
                        {&HintScript::PlusOne, &HintScript::useOnce7, "plusone"}};
  AdsService& ads = adsReady();
  setInt("HintInt", 0);
  loadLevel(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placement);
    // All four cases share one scene and one log, so it is cleared to make the count of started
    // videos belong to this case.
    log::clear();
    const std::string started = std::string("Ads: rewarded video '") + c.placement + "' started";
    // A guard left up (a request nobody answered) keeps the button from asking again.
    *c.guard = true;
    (hints().*c.op)();
    EXPECT_EQ(logLinesWith(started), 0);
    EXPECT_FALSE(isActive("NoVideoNotice"));
    *c.guard = false;

    ads.scriptNextRewarded(AdOutcome::CloseEarly);  // the viewer leaves: nothing is granted
    (hints().*c.op)();
    // The request raises the guard at once, and it comes down only when the ad service's event
    // arrives on the next frame. The second call falls in between, and the single "started" line
    // shows that it was stopped.
    EXPECT_TRUE(*c.guard);
    (hints().*c.op)();  // a second press before the video answers
    EXPECT_EQ(logLinesWith(started), 1);
    frames(1);  // "started" arrives
    EXPECT_FALSE(*c.guard);
    EXPECT_FALSE(isActive("FailNotice")) << "no second request went out to fail";
    // Three real seconds are enough for the viewer's early exit. Neither the token of "plusone"
    // nor the level change of "skip" may follow from a video that was not watched to its end.
    host.seconds(3);
    EXPECT_FALSE(ads.coversScreen());
    EXPECT_EQ(getInt("HintInt"), 0);
    EXPECT_EQ(getInt("Level"), 3);
  }
}

TEST_F(HintPanelTest, ClosingThePanelClearsTheGuardsAtOnceAndHidesItHalfASecondLater) {
  loadLevel(3);
  openPanel();
  // The guards are raised by hand, as if requests had gone unanswered. Closing has to lower all
  // four, or the buttons would stay dead when the panel is opened again.
  for (auto* guard : {&HintScript::useOnce, &HintScript::useOnce2, &HintScript::useOnce4, &HintScript::useOnce7}) {
    *guard = true;
  }
  press("CloseHintButton");
  EXPECT_FALSE(HintScript::useOnce || HintScript::useOnce2 || HintScript::useOnce4 || HintScript::useOnce7);
  EXPECT_FALSE(ButtonsScript::levelsScreen);
  EXPECT_TRUE(isActive("HintPanel")) << "fading out";
  hints().CloseHint();  // a second close while it closes is ignored
  // 0.55 s is just past the half second of the fade. The repeated close must neither restart that
  // time nor disturb the next opening.
  gameSeconds(0.55f);
  EXPECT_FALSE(isActive("HintPanel"));
  openPanel();
  EXPECT_TRUE(visible("HintCard")) << "it opens again, faded in";
}

TEST_F(HintPanelTest, SkipVideoMovesOnAndKeepsOnlyAThreeStarRating) {
  struct Case {
    const char* what;
    int reachedBefore;
    int starsBefore;
    const char* button;
    int starsAfter;
  };
  // The skip marks level 7 as reached in all four cases. It stores no stars unless there were
  // three: two stars become 0, while three remain 3. The buttons alternate between the level's own
  // and the panel's, and both must do the same.
  const Case cases[] = {
      {"never completed", 0, 0, "SkipButton", 0},
      {"two stars", 1, 2, "SkipButton", 0},
      {"one star", 1, 1, "PanelSkipButton", 0},
      {"three stars", 1, 3, "PanelSkipButton", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    class_state::resetAll();
    store->deleteAll();
    adsReady();
    // Zeros are not written, so the first case starts with no keys for level 7, as for a player
    // who never finished it.
    if (c.reachedBefore) setInt("Level7", c.reachedBefore);
    if (c.starsBefore) setInt("Level7Stars", c.starsBefore);
    loadLevel(7);
    if (std::string(c.button) == "PanelSkipButton") openPanel();
    // Taken after the level's own load, so the difference of 1 is the reload made by the skip
    // alone.
    const uint64_t loads = engine.sceneLoadCount();
    press(c.button);
    watchVideo();
    EXPECT_TRUE(log::contains("onRewardedVideoCompleted: skip"));
    EXPECT_EQ(engine.sceneLoadCount(), loads + 1) << "the scene reloads for the next level";
    EXPECT_EQ(getInt("Level"), 8);
    EXPECT_EQ(getInt("Level7"), 1);
    EXPECT_EQ(getInt("Level7Stars"), c.starsAfter);
    // Asks for the key itself, because a stored 0 would be an entry too and reading the number
    // could not tell the two apart.
    EXPECT_FALSE(store->hasKey("Level8")) << "a skip does not unlock the next level";
    EXPECT_EQ(getInt("Color"), 0) << "nor advance the colour theme";
    EXPECT_EQ(text("LevelCaption"), "Level 8");
    press("AdCloseButton");
    EXPECT_FALSE(audio().paused());
  }
}

TEST_F(HintPanelTest, SkippingLevelHundredShowsTheTrophy) {
  adsReady();
  loadLevel(100);
  press("SkipButton");
  watchVideo();
  // The skip stores 101 and reloads. The frames let the new scene start, where the number past the
  // last level becomes 1 and the trophy is shown.
  frames(2);
  EXPECT_EQ(getInt("Level"), 1) << "101 became 1 at the next load";
  EXPECT_EQ(getInt("Level100"), 1);
  EXPECT_TRUE(isActive("TrophyScreen"));
  EXPECT_TRUE(ButtonsScript::levelsScreen);
}

TEST_F(HintPanelTest, PlusOneGrantsATokenThatEveryCounterShowsAtOnce) {
  adsReady();
  setInt("HintInt", 2);
  loadLevel(9);
  openPanel();
  press("PlusOneButton");
  // The token is granted at completion, before the video is closed, so the counters, the coin
  // sound and the pop animation are checked while it is still up.
  watchVideo();
  EXPECT_EQ(getInt("HintInt"), 3);
  EXPECT_EQ(counters(), (Strings{"3", "3", "3"})) << "the hint button's badge too, not only after a reload";
  EXPECT_FALSE(HintScript::useOnce7);
  EXPECT_EQ(audio().timesPlayed("coin"), 1u);
  EXPECT_FLOAT_EQ(audio().lastPlayed()->volume, 0.3f);
  EXPECT_TRUE(named("HintTokens")->get<AnimationPlayer>()->isPlaying("PlusOnePop"));
  press("AdCloseButton");

  // Mute is written straight to the store. The token still arrives, 3 to 4, but the coin count
  // stays at the 1 from the first video.
  setInt("mute", 1);
  press("PlusOneButton");
  watchVideo();
  EXPECT_EQ(getInt("HintInt"), 4);
  EXPECT_EQ(audio().timesPlayed("coin"), 1u) << "no sound while muted";
  press("AdCloseButton");
  frames(1);
  EXPECT_TRUE(audio().paused()) << "after the video the audio pause is what \"mute\" says";
  loadLevel(9);
  EXPECT_EQ(counters(), (Strings{"4", "4", "4"})) << "the next load shows it everywhere";
}

TEST_F(HintPanelTest, APlaybackErrorReleasesTheGuardAndShowsTheFailureNoticeForThreeSeconds) {
  struct Case {
    void (HintScript::*op)();
    ClassFlag<bool>* guard;
  };
  const Case cases[] = {{&HintScript::Hint1Func, &HintScript::useOnce},
                        {&HintScript::Hint2Func, &HintScript::useOnce2},
                        {&HintScript::SkipButton, &HintScript::useOnce4},
                        {&HintScript::PlusOne, &HintScript::useOnce7}};
  AdsService& ads = adsReady();
  setInt("HintInt", 0);
  loadLevel(6);
  for (const auto& c : cases) {
    // The error is scripted for the next video only, so each case sets it again before its
    // request.
    ads.scriptNextRewarded(AdOutcome::Error);
    (hints().*c.op)();
    EXPECT_TRUE(*c.guard);
    // The error reaches the listener a frame after the request, which is why the guard is still up
    // on the line before and down after it.
    frames(1);
    EXPECT_FALSE(*c.guard) << "the button works again at once";
    EXPECT_TRUE(isActive("FailNotice"));
    EXPECT_TRUE(ButtonsScript::levelsScreen) << "level input is blocked under the notice";
    // 2.8 s is inside the notice's 3 s and the further 0.3 s makes 3.1 s, past its end. Its going
    // also gives level input back, which the next case in this same scene starts from.
    gameSeconds(2.8f);
    EXPECT_TRUE(isActive("FailNotice"));
    gameSeconds(0.3f);
    EXPECT_FALSE(isActive("FailNotice"));
    EXPECT_FALSE(ButtonsScript::levelsScreen);
    EXPECT_EQ(getInt("HintInt"), 0);
    EXPECT_EQ(getInt("Level"), 6);
    EXPECT_FALSE(isActive("HintText1"));
  }
}

TEST_F(HintPanelTest, NoVideoReadyShowsTheNoVideoNoticeOncePerThreeSeconds) {
  struct Case {
    const char* button;
    bool panel;
  };
  const Case cases[] = {{"Hint1Button", true}, {"Hint2Button", true}, {"PlusOneButton", true},
                        {"PanelSkipButton", true}, {"SkipButton", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // No token and no ready video: the hint buttons turn to the video route, find nothing to play
    // and show the notice, as the plus-one and skip buttons do.
    setInt("HintInt", 0);
    loadLevel(4);
    if (c.panel) openPanel();
    press(c.button);
    EXPECT_TRUE(isActive("NoVideoNotice"));
    EXPECT_TRUE(ButtonsScript::levelsScreen);
    gameSeconds(1.5f);
    if (c.panel) press(c.button);  // while the notice is up: no second notice
    // 1.5 s and 1.6 s make 3.1 s, so the first notice is over. Had the press at 1.5 s started a
    // notice of its own, it would stay up until 4.5 s.
    gameSeconds(1.6f);
    EXPECT_FALSE(isActive("NoVideoNotice")) << "the second press did not start its own 3 s";
    EXPECT_FALSE(ButtonsScript::levelsScreen) << "the notice ends the overlay, even over the panel";
    EXPECT_FALSE(HintScript::useOnce || HintScript::useOnce2 || HintScript::useOnce4 || HintScript::useOnce7);
    EXPECT_EQ(getInt("HintInt"), 0);
    EXPECT_EQ(getInt("Level"), 4);
  }
}

// ---------------------------------------------------------------------------------------------
// Finished levels and levels answered through the frame

TEST_F(HintPanelTest, AfterSuccessThePanelAndTheSkipDoNothing) {
  adsReady();
  loadLevel(12);
  BalloonMainScript::gameFinished = true;
  // The methods are called directly, so it is their own test of gameFinished that has to stop
  // them. Ads are ready, so a skip that got through would have started a video.
  hints().OpenHint();
  hints().SkipButton();
  frames(2);
  EXPECT_FALSE(isActive("HintPanel"));
  EXPECT_EQ(BalloonEndscreen::failInt, 0);
  EXPECT_FALSE(engine.facility<AdsService>().coversScreen());
  EXPECT_FALSE(HintScript::useOnce4);
}

TEST_F(HintPanelTest, TheHintButtonAnswersItsLevelWithoutOpeningThePanel) {
  AnsweredByFrame<Level92ScriptPart2>::finished = 0;
  useRewardLevels(tableOf(answeredLevel<Level92ScriptPart2>()));
  loadLevel(92);
  // hintBool is what makes the hint button answer this level instead of opening the panel, so the
  // press proves nothing unless it is set.
  ASSERT_TRUE(Level92ScriptPart2::hintBool);
  press("HintButton");
  EXPECT_EQ(AnsweredByFrame<Level92ScriptPart2>::finished, 1);
  EXPECT_TRUE(BalloonMainScript::gameFinished);
  EXPECT_FALSE(isActive("HintPanel"));
  EXPECT_EQ(BalloonEndscreen::failInt, 0) << "the rating is not lowered";
}

TEST_F(HintPanelTest, TheSkipButtonAnswersItsLevelWithoutAVideo) {
  AnsweredByFrame<Level8ScriptPart3>::finished = 0;
  // With a video ready, the skip would normally play one. Its absence shows that the level took
  // the press for itself, and Level stays at 8 because nothing was skipped.
  adsReady();
  useRewardLevels(tableOf(answeredLevel<Level8ScriptPart3>()));
  loadLevel(8);
  press("SkipButton");
  EXPECT_EQ(AnsweredByFrame<Level8ScriptPart3>::finished, 1);
  EXPECT_FALSE(engine.facility<AdsService>().coversScreen());
  EXPECT_EQ(getInt("Level"), 8);

  // Without its tag the level object cannot be found: the button does nothing at all.
  AnsweredByFrame<Level8ScriptPart3>::finished = 0;
  useRewardLevels(tableOf(answeredLevel<Level8ScriptPart3>(false)));
  loadLevel(8);
  press("SkipButton");
  EXPECT_EQ(AnsweredByFrame<Level8ScriptPart3>::finished, 0);
  // The failed search must not fall back to the ordinary skip either, although a video is ready.
  EXPECT_FALSE(engine.facility<AdsService>().coversScreen());
}

// ---------------------------------------------------------------------------------------------
// The counters' blinking

TEST_F(HintPanelTest, CountersBlinkBlackAndWhiteWithATwoSecondPeriodStartingBlack) {
  loadLevel(1);
  auto colours = [&] {
    std::vector<Color> out;
    for (const char* n : {"HintCount1", "HintCount2", "HintCount3"}) out.push_back(named(n)->get<UIText>()->color);
    return out;
  };
  auto lights = [&] {
    return std::vector<std::string>{hints().lightImg->sprite, hints().lightImg2->sprite, hints().lightImg3->sprite};
  };
  const Color black = hints().blackColor, white = hints().whiteColor;
  // The first sprite goes with white digits and the second with black ones, so the lamps and the
  // numbers change together.
  const std::string lit = hints().sprites[0], dark = hints().sprites[1];
  EXPECT_EQ(colours(), (std::vector<Color>{black, black, black}));
  EXPECT_EQ(lights(), (Strings{dark, dark, dark}));
  // The samples fall at 0, 0.9, 1.1 and 2.1 s: black through the first second, white in the next,
  // black again after two. Each is 0.1 s or more away from a change, so frame length does not
  // decide the result.
  gameSeconds(0.9f);
  EXPECT_EQ(colours(), (std::vector<Color>{black, black, black}));
  gameSeconds(0.2f);
  EXPECT_EQ(colours(), (std::vector<Color>{white, white, white}));
  EXPECT_EQ(lights(), (Strings{lit, lit, lit}));
  gameSeconds(1.0f);
  EXPECT_EQ(colours(), (std::vector<Color>{black, black, black}));
}

// ---------------------------------------------------------------------------------------------
// The listeners' lifetime

TEST_F(HintPanelTest, ASkipReloadsFromInsideCompletedAndTheLateClosedReachesTheNewListener) {
  AdsService& ads = adsReady();
  setInt("HintInt", 1);
  loadLevel(20);
  // The object's id is kept instead of its address, because a new object could be given the memory
  // of the old one.
  const uint64_t before = rewards().object().id();
  EXPECT_EQ(DemoRewardListener::registered(), &rewards());
  press("SkipButton");
  EXPECT_TRUE(audio().paused());
  // The skip's completion reloads the scene from within the listener's own callback. The video is
  // not part of the scene and stays up, so its "closed" is still to come when the old listener is
  // gone.
  watchVideo();
  frames(2);
  EXPECT_NE(rewards().object().id(), before) << "a new scene";
  EXPECT_EQ(DemoRewardListener::registered(), &rewards()) << "the new scene's listener replaced the old one";
  EXPECT_TRUE(ads.coversScreen()) << "the video is still up, waiting for its close button";
  EXPECT_TRUE(audio().paused()) << "and the game stays silent under it";

  // If the event had been tied to the old listener it would be dropped and the sound would stay
  // paused. Level must read 21 and not 22, which shows that "closed" does not skip again.
  press("AdCloseButton");
  frames(1);
  EXPECT_FALSE(log::contains("dropped: no listener"));
  EXPECT_FALSE(audio().paused()) << "the new listener's 'closed' lifts the pause";
  EXPECT_EQ(getInt("Level"), 21) << "skipped once";
  EXPECT_FALSE(HintScript::useOnce4);

  // The next video reports to the listener of this scene.
  openPanel();
  // One token plus one makes 2, granted by a video that began and ended within the new scene.
  press("PlusOneButton");
  watchVideo();
  press("AdCloseButton");
  EXPECT_EQ(getInt("HintInt"), 2);
  EXPECT_EQ(text("HintCount2"), "2");
}

TEST_F(HintPanelTest, AHintVideoWatchedAcrossARestartPaysTheHintInTheNewScene) {
  adsReady(AdFill::RewardedOnly);
  setInt("HintInt", 0);
  loadLevel(49);
  openPanel();
  press("Hint1Button");  // no token: the video starts
  frames(1);
  // The scene is replaced while the video plays, so the panel and listener that asked for it no
  // longer exist when it completes.
  engine.loadScene(1);  // the level restarts under the video (a wrong move with a restart pending)
  frames(2);
  watchVideo();
  press("AdCloseButton");
  frames(2);
  EXPECT_FALSE(log::contains("dropped: no listener"));
  EXPECT_TRUE(DemoRewardListener::usedFirstHint) << "the watched video is paid";
  EXPECT_EQ(BalloonEndscreen::failInt, 1) << "and the hint lowers the rating as a hint does";
  EXPECT_FALSE(ButtonsScript::levelsScreen) << "the panel is shut in the new scene: the level is not frozen";
  EXPECT_EQ(getInt("HintInt"), 0) << "nothing spent";
  // The panel's first hint was paid for while the panel was shut, so it has to be opened to see
  // that the text is already out and the second one still locked.
  openPanel();
  EXPECT_TRUE(isActive("HintText1")) << "the hint waits in the panel";
  EXPECT_FALSE(isActive("HintText2")) << "paid once";
}

TEST_F(HintPanelTest, ADestroyedListenerIsUnregisteredAndNeverCalled) {
  AdsService& ads = adsReady();
  setInt("HintInt", 0);
  loadLevel(2);
  openPanel();
  press("Hint1Button");
  frames(1);
  // Removes the listener with its video still running. After the frame nothing is registered, so
  // the service must log and drop both later events instead of calling a destroyed object.
  engine.destroy(&rewards().object());
  frames(1);
  EXPECT_EQ(DemoRewardListener::registered(), nullptr);
  watchVideo();
  EXPECT_TRUE(log::contains("Ads: rewarded video completed for 'hinta' dropped: no listener"));
  EXPECT_FALSE(isActive("HintText1"));
  // The close goes to the ad service directly; its "closed" event takes the same way as
  // "completed" and is dropped for want of a listener.
  ads.pressClose();
  frames(1);
  EXPECT_TRUE(log::contains("Ads: rewarded video closed for 'hinta' dropped: no listener"));
}

TEST_F(HintPanelTest, NativeAdListenerShowsClosesAndLogs) {
  loadLevel(1);
  auto& native = *first<DemoNativeAdListener>();
  // No ads have been made ready yet, so this call must stop after logging that there is none. The
  // log is cleared before the second try so that its lines are not mixed with these.
  native.ShowAd();
  EXPECT_TRUE(log::contains("SHOW NATIVE AD"));
  EXPECT_TRUE(log::contains("don't have native ad"));
  EXPECT_FALSE(log::contains("call showNativeAd "));

  log::clear();
  AdsService& ads = adsReady();
  native.ShowAd();
  EXPECT_TRUE(log::contains("call showNativeAd "));
  ASSERT_TRUE(ads.nativeCard().has_value());
  EXPECT_FLOAT_EQ(ads.nativeSpacing(), 0);
  // Shown, clicked and dismissed are each reported on a later frame, so a frame is run before each
  // is looked for in the log.
  frames(1);
  EXPECT_TRUE(log::contains("NativeAd Did Shown: default"));
  ads.pressCard(true);
  frames(1);
  EXPECT_TRUE(log::contains("NativeAd Did Clicked: default"));
  native.CloseAd();
  frames(1);
  EXPECT_FALSE(ads.nativeCard().has_value());
  EXPECT_TRUE(log::contains("NativeAd Did Dismissed: default"));
  native.CloseAd();  // harmless when none is shown
}

TEST_F(HintPanelTest, TheLevelCompleteScreenShowsTheNativeAdAndClosesItOnNextLevel) {
  AdsService& ads = adsReady(AdFill::All);
  loadLevel(3);
  BalloonMainScript::gameFinished = true;
  gameSeconds(1.6f);
  EXPECT_TRUE(ads.nativeCard().has_value());
  // The interstitial may be up at this point and would cover the next-level button, so it is
  // closed first when it is there.
  if (ads.coversScreen()) ads.pressClose();  // the interstitial
  // With the 1.6 s before, 3.4 s have passed since the level was finished, a little more than the
  // 3.2 s the rating test waits before it presses the same button.
  gameSeconds(1.8f);
  press("NextLevelButton");
  EXPECT_FALSE(ads.nativeCard().has_value());
}

}  // namespace
