// The level-complete screen: the star rule, what the next-level button stores, the colour theme,
// the "levelup" event, and the trophy after level 100.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/buttons_script.h"
#include "puzzle/demo_reward_listener.h"
#include "puzzle/hint_script.h"
#include "shared/colour_theme.h"
#include "shared/palette.h"
#include "shared/store_keys.h"
#include "test_templates.h"

using namespace outwit;
using namespace outwit::testing;

namespace {

class EndscreenTest : public GameFixture {
 protected:
  // Plays the stored level to its level-complete screen with `wrong` wrong attempts.
  void playToStars(int wrong) {
    // The level makes `wrong` wrong attempts and then solves itself. The wait adds up to 2.8 s of
    // game time, by which the screen has opened and, unless an ad covers it, the stars have been
    // revealed.
    useLevels(tableOf(scriptedLevel(wrong, 2)));
    loadGame();
    gameSeconds(0.2f + 1.5f + 1.0f + 0.1f);
  }
  void playAndAdvance() {
    playToStars(0);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(visible("NextLevelButton"));
    press("NextLevelButton");
  }
};

}  // namespace

TEST_F(EndscreenTest, StarsFollowTheWrongAttemptsAndAreStoredWhenTheScreenOpens) {
  using H = HapticKind;
  struct Case {
    int wrong;
    bool quiet;  // "mute" = 1 and "Vibrate" = 1
    int stars;
    std::vector<H> pulses;  // after the controller's success pulse
    const char* sound;
    float volume;
  };
  // No wrong attempt gives 3 stars, one gives 2, and two or more give 1, so 2 and 6 share a row's
  // results. The quiet cases earn the same stars but expect no pulse and no sound.
  const Case cases[] = {
      {0, false, 3, {H::MediumImpact, H::Success}, "star3", 0.4f},
      {1, false, 2, {H::MediumImpact, H::HeavyImpact}, "star2", 0.3f},
      {2, false, 1, {H::LightImpact}, "star1", 0.2f},
      {6, false, 1, {H::LightImpact}, "star1", 0.2f},
      {0, true, 3, {}, nullptr, 0},
      {1, true, 2, {}, nullptr, 0},
  };
  for (const auto& c : cases) {
    // Static flags, the store, the recorded pulses and the sound history all outlive a scene load,
    // so each case clears them to start afresh.
    class_state::resetAll();
    wipeStore();
    haptics().clearRecord();
    audio().clearHistory();
    setInt("Level", 7);
    setInt("Level7", 1);
    setInt("Level7Stars", 3);  // a better earlier rating is replaced too
    setInt("mute", c.quiet ? 1 : 0);
    setInt("Vibrate", c.quiet ? 1 : 0);
    playToStars(c.wrong);
    EXPECT_EQ(world.starsShown(), c.stars) << c.wrong;
    EXPECT_EQ(world.textOf("LevelCompleteTitle").value_or(""), "Level 7 Completed!");
    std::vector<H> kinds = haptics().kinds();
    // The first pulse belongs to the controller's success and not to this screen. In the quiet
    // cases nothing was recorded, and erasing from an empty vector would be undefined.
    if (!kinds.empty()) kinds.erase(kinds.begin());
    EXPECT_EQ(kinds, c.pulses) << c.wrong;
    if (c.sound) {
      ASSERT_EQ(audio().timesPlayed(c.sound), 1u) << c.wrong;
      EXPECT_FLOAT_EQ(audio().lastPlayed()->volume, c.volume);
    } else {
      EXPECT_EQ(oneShots(), 0u);
    }
    // Stored before the player does anything: quitting on the stars keeps the win.
    EXPECT_EQ(getInt("Level7Stars"), c.stars) << c.wrong;
    EXPECT_EQ(getInt("Level"), 8) << c.wrong;
    // Raised by hand so that the checks after the press show that moving on lowers them.
    HintScript::useOnce = true;
    HintScript::useOnce2 = true;
    HintScript::useOnce4 = true;
    HintScript::useOnce7 = true;
    DemoRewardListener::usedFirstHint = true;
    press("NextLevelButton");
    // The same values as before the press: the win was stored when the screen opened, and the
    // button does not advance the level a second time.
    EXPECT_EQ(getInt("Level7Stars"), c.stars) << c.wrong;
    EXPECT_EQ(getInt("Level7"), 1);
    EXPECT_EQ(getInt("Level"), 8);
    EXPECT_EQ(getInt("Level8"), 1);
    EXPECT_EQ(getInt("Color"), 1);
    EXPECT_TRUE(log::contains("Level7Stars"));
    EXPECT_FALSE(HintScript::useOnce || HintScript::useOnce2 || HintScript::useOnce4 || HintScript::useOnce7);
    EXPECT_FALSE(DemoRewardListener::usedFirstHint);
  }
}

TEST_F(EndscreenTest, QuittingOnTheStarsKeepsTheWinAndNextLevelMovesOnOnce) {
  setInt("Level", 7);
  setInt("Level7", 1);
  // One wrong attempt, hence the 2 stars expected below.
  playToStars(1);
  ASSERT_TRUE(visible("NextLevelButton"));
  // What a restart of the program finds: the rating, the unlock and the next level.
  EXPECT_EQ(getInt("Level7Stars"), 2);
  EXPECT_EQ(getInt("Level8"), 1);
  EXPECT_EQ(getInt("Level"), 8);
  EXPECT_EQ(getInt("Color"), 1);
  // Two presses before the load (two fingers, a double tap) move on once and write nothing twice.
  auto& end = *first<BalloonEndscreen>();
  // Both calls come before any frame runs, so the second one meets the same screen. Were it to
  // count, "Level" would be 9 and "Level9" would be 1.
  end.NextLevel();
  end.NextLevel();
  frames(2);
  EXPECT_EQ(getInt("Level"), 8);
  EXPECT_EQ(getInt("Level9"), 0) << "no level advanced that was never played";
  EXPECT_EQ(getInt("Color"), 1);
  EXPECT_EQ(first<TesselGameScript>()->spawnedLevel, 8);
  std::size_t levelups = 0;
  // Both presses and the opening of the screen together may log the event only once.
  for (const auto& l : engine.facility<AdsService>().analytics().lines()) {
    levelups += l.find("\"name\":\"levelup\"") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(levelups, 1u);
}

TEST_F(EndscreenTest, TheStarRevealWaitsForTheInterstitialToClose) {
  AdsService& ads = engine.facility<AdsService>();
  // The ad service is given ads and initialised before the level is played, so that an
  // interstitial is ready when the screen opens.
  ads.setFill(AdFill::All);
  ads.initialise([] {}, [](const std::string&) {});
  frames(1);
  setInt("Level", 3);
  playToStars(0);
  ASSERT_TRUE(ads.coversScreen()) << "the interstitial shows as the screen opens";
  EXPECT_EQ(world.starsShown(), 0) << "no stars under the ad";
  EXPECT_EQ(audio().timesPlayed("star3"), 0u) << "and no star sound";
  EXPECT_EQ(getInt("Level3Stars"), 3) << "the win is stored before the ad covers the screen";
  // More game time than the reveal normally takes. Still no stars, so the reveal is tied to the ad
  // closing and not to a longer delay.
  gameSeconds(3.0f);
  EXPECT_EQ(world.starsShown(), 0);
  host.seconds(6.0);  // the close button shows after a while of real time
  ads.pressClose();
  gameSeconds(0.3f);
  EXPECT_FALSE(ads.coversScreen());
  EXPECT_EQ(world.starsShown(), 3) << "the reveal starts when the ad is closed";
  EXPECT_EQ(audio().timesPlayed("star3"), 1u);
}

TEST_F(EndscreenTest, StarRuleForEveryCounterValue) {
  // Zero or less gives 3, exactly 1 gives 2, and anything above gives 1; the counter has no upper
  // limit.
  const std::pair<int, int> rule[] = {{0, 3}, {1, 2}, {2, 1}, {3, 1}, {100, 1}, {-1, 3}};
  for (auto [fails, stars] : rule) EXPECT_EQ(BalloonEndscreen::starsFor(fails), stars) << fails;
}

TEST_F(EndscreenTest, FirstCompletionMarksTheLevelReached) {
  setInt("Level", 12);  // reached through a skip chain: "Level12" was never written
  playAndAdvance();
  // The completion itself writes "Level12", besides unlocking level 13.
  EXPECT_EQ(getInt("Level12"), 1);
  EXPECT_EQ(getInt("Level13"), 1);
  EXPECT_EQ(getInt("Level12Stars"), 3);
}

TEST_F(EndscreenTest, ColorCyclesThroughTheSevenThemes) {
  setInt("Level", 1);
  std::vector<int> seen;
  // The store is not wiped between rounds. "Color" starts unset at 0 and each win adds one, with 6
  // wrapping to 0, while seven wins take "Level" from 1 to 8.
  for (int i = 0; i < 7; ++i) {
    playAndAdvance();
    seen.push_back(getInt("Color"));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(getInt("Level"), 8);
}

TEST_F(EndscreenTest, ThemeFollowsColorAndUnknownThemesShowThemeZero) {
  struct Case {
    int stored;
    int shown;
    Color text;
  };
  // Values outside 0 to 6 are drawn as theme 0, but only for display: the stored number is not
  // corrected. Theme 1 turns the caption's text black, while 0 and 6 keep it white.
  const Case cases[] = {{0, 0, palette::kWhite}, {1, 1, palette::kBlack}, {6, 6, palette::kWhite},
                        {7, 0, palette::kWhite}, {-2, 0, palette::kWhite}, {40, 0, palette::kWhite}};
  for (const auto& c : cases) {
    setInt("Color", c.stored);
    loadGame();
    frames(1);
    EXPECT_EQ(named("LevelCaption")->get<UIImage>()->color, palette::kThemes[static_cast<std::size_t>(c.shown)])
        << c.stored;
    EXPECT_EQ(named("LevelCaption")->get<UIText>()->color, c.text) << c.stored;
    EXPECT_EQ(getInt("Color"), c.stored) << "the key is left as it is";
  }
}

TEST_F(EndscreenTest, LevelupEventCarriesDecimalStrings) {
  setInt("Level", 100);
  setInt("Level100", 1);
  playToStars(0);
  // Called directly with no frame run afterwards, so the load has not happened yet and "Level" can
  // still be seen at 101.
  first<BalloonEndscreen>()->NextLevel();
  EXPECT_EQ(getInt("Level"), 101) << "until the next load turns it into the trophy";
  EXPECT_EQ(getInt("Level101"), 1);
  const auto& lines = engine.facility<AdsService>().analytics().lines();
  ASSERT_FALSE(lines.empty());
  const std::string& last = lines.back();
  EXPECT_NE(last.find("\"name\":\"levelup\""), std::string::npos) << last;
  // The quotes around the number are part of the check: 100 must be sent as a string and not as a
  // bare number.
  EXPECT_NE(last.find("\"oldLevel\":\"100\""), std::string::npos) << last;
  EXPECT_NE(last.find("\"newLevel\":\"101\""), std::string::npos) << last;
}

TEST_F(EndscreenTest, CompletingLevelHundredGreetsWithTheTrophyOverLevelOne) {
  setInt("Level", 100);
  setInt("Level100", 1);
  // A rating from an earlier level, planted to show that starting over at level 1 does not erase
  // it.
  setInt("Level55Stars", 2);
  playAndAdvance();
  // The load after the press finds 101 in the store, writes 1 back and opens the trophy over level
  // 1.
  frames(1);
  EXPECT_EQ(getInt("Level"), 1);
  EXPECT_EQ(first<TesselGameScript>()->spawnedLevel, 1);
  EXPECT_TRUE(visible("TrophyCloseButton"));
  EXPECT_TRUE(ButtonsScript::levelsScreen);
  EXPECT_EQ(audio().timesPlayed("chime"), 1u);
  EXPECT_EQ(getInt("Level100Stars"), 3);
  EXPECT_EQ(getInt("Level55Stars"), 2) << "ratings stay";

  press("TrophyCloseButton");
  // Checked before any more time passes: the flag falls with the press, while the screen itself is
  // only expected to be gone 0.6 s later.
  EXPECT_FALSE(ButtonsScript::levelsScreen) << "level input resumes at once";
  EXPECT_TRUE(log::contains("WORKS!"));
  gameSeconds(0.6f);
  EXPECT_FALSE(named("TrophyScreen")->activeSelf());

  // "Level" is now 1 and no longer 101, so another load of the game has no reason to bring the
  // trophy back.
  engine.loadScene(1);
  frames(2);
  EXPECT_FALSE(named("TrophyScreen")->activeSelf()) << "once per completion of level 100";
}
