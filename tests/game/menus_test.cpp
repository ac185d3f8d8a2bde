// The options panel and its toggles, the overlay flag, level select and its counters.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "levels/frame_answers/frame_answers.h"
#include "levels/level_096.h"
#include "puzzle/balloon_main_script.h"
#include "puzzle/buttons_script.h"
#include "puzzle/levels_screen_script.h"
#include "puzzle/ui_outline.h"
#include "shared/game_config.h"
#include "shared/music.h"
#include "shared/palette.h"
#include "shared/store_keys.h"
#include "test_templates.h"

using namespace outwit;
using namespace outwit::testing;

namespace {

// Drives the options panel, its toggles and level select in the headless game scene, mostly
// through simulated touches, and reads the results back from the store, widgets, sounds, haptics
// and log. A typical test seeds the store, loads the scene, runs a frame, presses a button and
// lets game time pass before it checks the panel. The keys "mute", "Vibrate" and "Music" hold 1
// for off and 0 for on. ButtonsScript::levelsScreen is static and shared by both panels, so tests
// that start over within one body reset class state themselves.
class MenusTest : public GameFixture {
 protected:
  void openLevelSelect() {
    press("LevelsButton");
    gameSeconds(0.2f);
  }
  // The lookup result is used unchecked, so the tile helpers need a loaded game scene and a level
  // from 1 to 100.
  UIImage* tile(int n) { return named("LevelButton" + std::to_string(n))->get<UIImage>(); }
  Button* tileButton(int n) { return named("LevelButton" + std::to_string(n))->get<Button>(); }
  // The star names repeat in the tiles, so the search starts from the tile and not from the whole
  // scene; s runs from 1 to 3.
  GameObject* tileStar(int n, int s) {
    return named("LevelButton" + std::to_string(n))->findChild("Star" + std::to_string(s));
  }
  bool outlined(int n) { return named("LevelButton" + std::to_string(n))->get<UIOutline>()->isLive(); }
};

}  // namespace

TEST_F(MenusTest, OptionsOpenAndCloseRaiseAndLowerTheOverlayFlag) {
  loadGame();
  frames(1);
  press("OptionsButton");
  EXPECT_TRUE(ButtonsScript::levelsScreen);
  gameSeconds(0.4f);
  for (const char* n : {"SoundToggle", "VibrationToggle", "MusicToggle", "RateButton", "CharactersButton",
                        "OptionsReturnButton"}) {
    EXPECT_TRUE(visible(n)) << n;
  }
  press("OptionsReturnButton");
  EXPECT_FALSE(ButtonsScript::levelsScreen) << "lowered at once";
  EXPECT_TRUE(named("OptionsPanel")->activeSelf()) << "still fading out";
  // Calling the script directly bypasses the pointer, so this tests the script's own refusal and
  // not whether the button can be reached.
  first<ButtonsScript>()->OptionButton();  // ignored while the panel closes
  EXPECT_FALSE(ButtonsScript::levelsScreen);
  // Once the fade is over the flag must still be down and the panel inactive, which shows that the
  // ignored call did not queue a reopening.
  gameSeconds(0.6f);
  EXPECT_FALSE(named("OptionsPanel")->activeSelf());
  EXPECT_FALSE(ButtonsScript::levelsScreen);
}

TEST_F(MenusTest, PanelsStayShutOnceTheLevelIsSolved) {
  useLevels(tableOf(scriptedLevel(0, 2)));
  loadGame();
  frames(6);
  // Stops the test if the level has not finished by now, since shut panels would then prove
  // nothing.
  ASSERT_TRUE(BalloonMainScript::gameFinished);
  first<ButtonsScript>()->OptionButton();
  first<ButtonsScript>()->LevelsButton();
  frames(2);
  EXPECT_FALSE(named("OptionsPanel")->activeSelf());
  EXPECT_FALSE(named("LevelSelect")->activeSelf());
  EXPECT_FALSE(ButtonsScript::levelsScreen);
}

TEST_F(MenusTest, FrameButtonsAnswerTheirLevelsInsteadOfOpening) {
  // The counter is static, so it starts from zero here and a value of 1 after the press means
  // exactly one answer.
  AnsweredByFrame<Level92ScriptPart3>::finished = 0;
  useLevels(tableOf(answeredLevel<Level92ScriptPart3>()));
  loadGame();
  frames(2);
  press("OptionsButton");
  EXPECT_EQ(AnsweredByFrame<Level92ScriptPart3>::finished, 1);
  EXPECT_FALSE(named("OptionsPanel")->activeSelf());
  EXPECT_FALSE(ButtonsScript::levelsScreen);

  // The second half starts a new game in the same engine, so the static state left by the first is
  // cleared as SetUp would do it.
  class_state::resetAll();
  AnsweredByFrame<Level92ScriptPart4>::finished = 0;
  useLevels(tableOf(answeredLevel<Level92ScriptPart4>()));
  loadGame();
  frames(2);
  press("LevelsButton");
  EXPECT_EQ(AnsweredByFrame<Level92ScriptPart4>::finished, 1);
  EXPECT_FALSE(named("LevelSelect")->activeSelf());
}

TEST_F(MenusTest, TogglesIgnorePressesForHalfASecond) {
  loadGame();
  frames(1);
  press("OptionsButton");
  gameSeconds(0.4f);
  // Presses 0.3 s apart: only the first counts.
  press("SoundToggle");
  EXPECT_EQ(getInt("mute"), 1);
  EXPECT_TRUE(audio().paused());
  // The second press comes about 0.3 s after the one that counted and is ignored. The third comes
  // about 0.6 s after it and counts, so an ignored press does not restart the wait.
  gameSeconds(0.3f);
  press("SoundToggle");
  EXPECT_EQ(getInt("mute"), 1);
  gameSeconds(0.3f);
  press("SoundToggle");
  EXPECT_EQ(getInt("mute"), 0);
  EXPECT_FALSE(audio().paused());

  // This press counts although the sound toggle was pressed just before, so the toggles do not
  // share one wait. The repeat right after it is ignored, which leaves "Music" at 1 and not back
  // at 0.
  press("MusicToggle");
  press("MusicToggle");
  EXPECT_EQ(getInt("Music"), 1);
  gameSeconds(0.6f);
  press("MusicToggle");
  EXPECT_EQ(getInt("Music"), 0);
}

TEST_F(MenusTest, SwitchingVibrationOnConfirmsWithOnePulse) {
  // Starts with vibration off, so the first press switches it on and must give the single pulse.
  setInt("Vibrate", 1);
  loadGame();
  frames(1);
  press("OptionsButton");
  gameSeconds(0.4f);
  press("VibrationToggle");
  EXPECT_EQ(getInt("Vibrate"), 0);
  EXPECT_EQ(haptics().kinds(), std::vector<HapticKind>{HapticKind::HeavyImpact});
  EXPECT_TRUE(log::contains("VIBRATES WORKS"));
  gameSeconds(0.6f);
  press("VibrationToggle");
  EXPECT_EQ(getInt("Vibrate"), 1);
  // The total is still 1 after switching off, so only the change to on gives a pulse.
  EXPECT_EQ(haptics().total(), 1u);
}

TEST_F(MenusTest, TogglesShowTheStoredStateWhenThePanelOpens) {
  struct Case {
    int mute, vibrate, music;
  };
  // All on, all off, then two mixed rows where vibration is the opposite of the other two, which
  // would expose a vibration toggle that follows the wrong key.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{1, 0, 1}, Case{0, 1, 0}}) {
    setInt("mute", c.mute);
    setInt("Vibrate", c.vibrate);
    setInt("Music", c.music);
    // The values are stored before the load because the pause is checked before the panel has been
    // opened.
    loadGame();
    frames(1);
    EXPECT_EQ(audio().paused(), c.mute == 1) << "the global pause follows mute from the start";
    press("OptionsButton");
    gameSeconds(0.4f);
    const std::pair<const char*, bool> toggles[] = {
        {"SoundToggle", c.mute == 0}, {"VibrationToggle", c.vibrate == 0}, {"MusicToggle", c.music == 0}};
    for (auto [name, on] : toggles) {
      GameObject* knob = named(std::string(name) + "Knob");
      // The knob rests right of its centre for on and left for off; the mark's opacity and the
      // toggle's colour must agree with it.
      EXPECT_EQ(knob->localPosition().x > 0, on) << name;
      EXPECT_EQ(named(std::string(name) + "OnMark")->get<CanvasGroup>()->alpha > 0.5f, on) << name;
      EXPECT_EQ(named(name)->get<UIImage>()->color, on ? palette::kToggleOnOuter : palette::kToggleOffOuter) << name;
    }
  }
}

TEST_F(MenusTest, MuteSilencesEveryOneShotAndTheNextSoundAfterwardsPlays) {
  setInt("mute", 1);
  useLevels(tableOf(scriptedLevel(0, 1000000)));
  loadGame();
  gameSeconds(10.2f);
  // Either of the two tap objects may be the active one after the wait, so the test takes
  // whichever it finds.
  const std::string tap = named("BrainGuyTap0")->activeSelf() ? "BrainGuyTap0" : "BrainGuyTap1";
  press(tap);
  EXPECT_EQ(oneShots(), 0u);
  // Unmutes without a button press, so no click enters the history and the one-shot counted below
  // is the tap's own pop.
  first<ButtonsScript>()->AudioButton();
  EXPECT_EQ(getInt("mute"), 0);
  press(tap);
  EXPECT_EQ(oneShots(), 1u);
  EXPECT_EQ(audio().lastPlayed()->clip, "pop");
  EXPECT_FALSE(audio().lastPlayed()->startedPaused);
}

TEST_F(MenusTest, EveryPressIsHeardAsASoftClickUnlessMuted) {
  // Counts only "click" one-shots played by the "Menus" object, so other sounds of the scene
  // cannot make a row pass or fail.
  auto clicks = [this] {
    std::size_t n = 0;
    for (const auto& r : audio().history()) n += r.oneShot && r.clip == "click" && r.object == "Menus" ? 1 : 0;
    return n;
  };
  struct Case {
    const char* press;     // pressed after opening what `open` names
    const char* open;      // "" or a button that opens a panel first
  };
  const Case cases[] = {{"RestartButton", ""},    {"SkipButton", ""},           {"HintButton", ""},
                        {"OptionsButton", ""},    {"SoundToggle", "OptionsButton"}, {"OptionsReturnButton", "OptionsButton"},
                        {"LevelsButton", ""},     {"LevelsNextPage", "LevelsButton"}, {"LevelsReturnButton", "LevelsButton"}};
  for (bool muted : {false, true}) {
    for (const auto& c : cases) {
      // The nine rows run twice, unmuted and muted. Each run clears static state and the save, so
      // a setting or level changed by one press does not reach the next.
      class_state::resetAll();
      wipeStore();
      setInt("mute", muted ? 1 : 0);
      loadGame();
      frames(2);
      if (*c.open) {
        press(c.open);
        gameSeconds(0.6f);
      }
      // Drops the click of the button that opened the panel, leaving only the press under test to
      // count.
      audio().clearHistory();
      press(c.press);
      // For SoundToggle the setting from before the press decides: the press that mutes is heard,
      // the one that unmutes is not.
      EXPECT_EQ(clicks(), muted ? 0u : 1u) << c.press << (muted ? " (muted)" : "");
    }
  }
}

TEST_F(MenusTest, ComingSoonNoticeShowsForItsMoment) {
  loadGame();
  frames(1);
  press("OptionsButton");
  gameSeconds(0.4f);
  press("CharactersButton");
  EXPECT_TRUE(named("ComingSoon")->activeSelf());
  // Nothing dismisses the notice; it must go away by itself within this time.
  gameSeconds(1.3f);
  EXPECT_FALSE(named("ComingSoon")->activeSelf());
}

TEST_F(MenusTest, RateButtonOpensTheStorePage) {
  std::vector<std::string> opened;
  // Returning true reports that the page was opened, so no notice appears. The next test returns
  // false and expects the notice instead.
  engine.facility<GameConfig>().openUrl = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  loadGame();
  frames(1);
  press("OptionsButton");
  gameSeconds(0.4f);
  press("RateButton");
  EXPECT_EQ(opened, std::vector<std::string>{GameConfig::kDefaultStorePage});
  EXPECT_FALSE(named("ComingSoon")->activeSelf());
}

TEST_F(MenusTest, WithoutAUrlOpenerTheRateButtonSaysSoOnScreen) {
  engine.facility<GameConfig>().openUrl = [](const std::string&) { return false; };
  loadGame();
  frames(1);
  press("OptionsButton");
  gameSeconds(0.4f);
  press("RateButton");
  EXPECT_TRUE(named("ComingSoon")->activeSelf());
  EXPECT_EQ(world.textOf("ComingSoonText").value_or(""), ButtonsScript::kNoStorePage);
}

TEST_F(MenusTest, AHouseAdLeadsToItsModeOrSaysItIsComingSoon) {
  AdsService& ads = engine.facility<AdsService>();
  // SetUp turns ad fill off for the other tests, so it is switched on here before the service is
  // initialised.
  ads.setFill(AdFill::All);
  ads.initialise([] {}, [](const std::string&) {});
  frames(1);
  ads.showBanner();
  loadGame();
  frames(2);
  // The banner was requested before the scene load and must still be up after it.
  ASSERT_TRUE(ads.bannerShown());
  const HouseAd& shown = houseAds()[ads.bannerCreative()];
  ads.pressBanner();
  frames(2);
  EXPECT_TRUE(named("ComingSoon")->activeSelf()) << "no such mode in this build yet";
  EXPECT_EQ(world.textOf("ComingSoonText").value_or(""), shown.title + " is coming soon!");

  // A full-screen card tapped: the notice waits for the ad to close.
  gameSeconds(1.5f);
  ads.showInterstitial("inter");
  frames(2);
  ASSERT_TRUE(ads.coversScreen());
  ads.pressCard();
  frames(3);
  EXPECT_FALSE(named("ComingSoon")->activeSelf()) << "not under the ad";
  // This is host time: gameSeconds(6) at time scale 1.25 would run only 6 / 1.25 = 4.8 seconds.
  host.seconds(6.0);
  ads.pressClose();
  frames(3);
  EXPECT_TRUE(named("ComingSoon")->activeSelf());

  // A build that can switch modes opens the advertised one instead.
  std::vector<std::string> opened;
  engine.facility<GameConfig>().openMode = [&](const std::string& mode) {
    opened.push_back(mode);
    return true;
  };
  // Lets the notice raised by the closed ad run out; otherwise the last check would see that one
  // and not the result of this press.
  gameSeconds(1.5f);
  ads.pressBanner();
  frames(2);
  ASSERT_EQ(opened.size(), 1u);
  // The creative is looked up again, so the check does not depend on the banner still showing the
  // earlier one.
  EXPECT_EQ(opened[0], houseAds()[ads.bannerCreative()].mode);
  EXPECT_FALSE(opened[0].empty());
  EXPECT_FALSE(named("ComingSoon")->activeSelf());
}

TEST_F(MenusTest, LevelSelectOnAFreshStore) {
  setInt("Level", 1);
  setInt("Level1", 1);
  loadGame();
  frames(1);
  openLevelSelect();
  EXPECT_EQ(world.textOf("LevelsCounter").value_or(""), "1/100");
  // The total is three stars for each of the 100 levels.
  EXPECT_EQ(world.textOf("StarsCounter").value_or(""), "0/300");
  EXPECT_TRUE(log::contains("STARS INT = 0"));
  EXPECT_TRUE(tileButton(1)->interactable);
  EXPECT_TRUE(outlined(1));
  // No star value is stored for level 1, which must look different from a stored 0, the sign of a
  // skip.
  EXPECT_EQ(tile(1)->color, palette::kThemes[5]) << "reached, no rating yet: not the look of a skip";
  EXPECT_TRUE(isActive("CurrentRing1")) << "the level being played is marked";
  EXPECT_FALSE(isActive("Lock1"));
  for (int n = 2; n <= 100; ++n) {
    // ASSERT ends the test at the first wrong tile, which avoids up to 99 repeats of the same
    // failure.
    ASSERT_EQ(tile(n)->color, palette::kLocked) << n;
    ASSERT_FALSE(outlined(n)) << n;
    ASSERT_TRUE(isActive("Lock" + std::to_string(n))) << n << ": locked tiles show a lock";
    ASSERT_FALSE(isActive("CurrentRing" + std::to_string(n))) << n;
  }
  for (int s = 1; s <= 3; ++s) EXPECT_FALSE(tileStar(1, s)->activeSelf());
}

TEST_F(MenusTest, LevelSelectAfterATwoStarLevelAndASkippedOne) {
  setInt("Level", 3);
  setInt("Level1", 1);
  setInt("Level1Stars", 2);
  setInt("Level2", 1);
  setInt("Level2Stars", 0);  // skipped
  setInt("Level3", 1);
  setInt("Level3Stars", 7);  // a value no rating has
  setInt("Level4Stars", 3);  // not reached: its stars are not counted
  loadGame();
  frames(1);
  openLevelSelect();
  EXPECT_EQ(world.textOf("LevelsCounter").value_or(""), "3/100");
  // Level 1 adds 2, the skipped level 2 adds 0, the 7 of level 3 is no rating, and level 4 is not
  // reached, so the sum is 2.
  EXPECT_EQ(world.textOf("StarsCounter").value_or(""), "2/300");

  EXPECT_EQ(tile(1)->color, palette::kGo);
  EXPECT_TRUE(outlined(1));
  EXPECT_TRUE(tileStar(1, 1)->activeSelf());
  EXPECT_TRUE(tileStar(1, 2)->activeSelf());
  // A rated tile shows all three stars; the rating decides only how many are gold and outlined.
  EXPECT_TRUE(tileStar(1, 3)->activeSelf());
  EXPECT_EQ(tileStar(1, 1)->get<UIText>()->color, palette::kGold);
  EXPECT_EQ(tileStar(1, 2)->get<UIText>()->color, palette::kGold);
  EXPECT_NE(tileStar(1, 3)->get<UIText>()->color, palette::kGold) << "shown plain";
  EXPECT_TRUE(tileStar(1, 1)->get<UIOutline>()->isLive());
  EXPECT_FALSE(tileStar(1, 3)->get<UIOutline>()->isLive());

  EXPECT_EQ(tile(2)->color, palette::kStop);
  EXPECT_TRUE(isActive("Skipped2")) << "a skip carries its mark";
  EXPECT_FALSE(isActive("Skipped1"));
  EXPECT_FALSE(isActive("Skipped3"));
  EXPECT_EQ(tile(3)->color, palette::kThemes[5]) << "a value no rating has reads as not finished";
  EXPECT_TRUE(isActive("CurrentRing3"));
  EXPECT_TRUE(outlined(2));
  EXPECT_TRUE(tileButton(2)->interactable);
  for (int s = 1; s <= 3; ++s) EXPECT_FALSE(tileStar(2, s)->activeSelf());
  for (int s = 1; s <= 3; ++s) EXPECT_FALSE(tileStar(3, s)->activeSelf());
  EXPECT_TRUE(isActive("Lock4"));

  // Closing and opening again in the same load counts each level once.
  press("LevelsReturnButton");
  EXPECT_FALSE(ButtonsScript::levelsScreen);
  gameSeconds(0.6f);
  EXPECT_FALSE(named("LevelSelect")->activeSelf());
  openLevelSelect();
  // A total carried over from the first opening would read 4 here.
  EXPECT_EQ(world.textOf("StarsCounter").value_or(""), "2/300");
}

TEST_F(MenusTest, ChoosingALevelPlaysIt) {
  setInt("Level", 9);
  // Thirty reached levels with three stars each give the 90 checked below, and reach far enough to
  // unlock a tile on the second page.
  for (int n = 1; n <= 30; ++n) {
    setInt(keys::levelReached(n), 1);
    setInt(keys::levelStars(n), 3);
  }
  loadGame();
  frames(1);
  openLevelSelect();
  EXPECT_EQ(world.textOf("StarsCounter").value_or(""), "90/300");
  EXPECT_FALSE(visible("LevelButton27")) << "on the second page";
  press("LevelsNextPage");
  gameSeconds(0.5f);
  ASSERT_TRUE(visible("LevelButton27"));
  EXPECT_FALSE(visible("LevelButton4"));
  press("LevelButton27");
  // The store, the static level number and the spawned level must all agree on 27; the save
  // started at 9, so none of them can hold it by chance.
  EXPECT_EQ(getInt("Level"), 27);
  EXPECT_EQ(LevelsScreenScript::levelInt, 27);
  EXPECT_EQ(first<TesselGameScript>()->spawnedLevel, 27);
  EXPECT_EQ(getInt("Level27Stars"), 3) << "the rating stays until the level is completed again";
}

TEST_F(MenusTest, UnreachedLevelsCannotBeChosenAndAnswerATap) {
  setInt("Level", 1);
  setInt("Level1", 1);
  loadGame();
  frames(1);
  openLevelSelect();
  // Taken just before the tap, so an equal count afterwards proves that no scene was loaded.
  const auto loads = engine.sceneLoadCount();
  press("LevelButton5");
  EXPECT_EQ(engine.sceneLoadCount(), loads);
  EXPECT_EQ(getInt("Level"), 1);
  EXPECT_EQ(audio().timesPlayed("thud"), 1u) << "a locked tile answers with a low thud";
  EXPECT_TRUE(named("LevelButton5")->get<AnimationPlayer>()->isPlaying("LockedShake")) << "and a shake";
  EXPECT_FALSE(haptics().kinds().empty());
  // Written straight to the store with no reload, so the next locked tap must already be silent
  // and the thud count stays at 1.
  setInt("mute", 1);
  press("LevelButton6");
  EXPECT_EQ(audio().timesPlayed("thud"), 1u) << "through the feedback rule";
}

// "Music" = 1 must end with the music stopped after the first load, whichever of the controller
// and the options component is created first.
TEST_F(MenusTest, SwitchedOffMusicStaysOffWhateverTheCreationOrder) {
  for (bool controllerFirst : {true, false}) {
    class_state::resetAll();
    wipeStore();
    setInt("Music", 1);
    // A cut-down build: the first scene holds only the looping music, the second only the two
    // components whose creation order is tested.
    Build b;
    b.mode = "test";
    b.scenes.push_back({"Start", [](Engine& e) {
                          GameObject& m = e.createObject("Music");
                          m.setTag("MusicTag");
                          auto& src = m.add<AudioSource>(AudioClips::get("music"));
                          src.setLoop(true);
                          m.add<DontDeleteMusic>().mainSource = &src;
                        }});
    // The flag is captured by value because the scene function runs later, when the scene is
    // loaded.
    b.scenes.push_back({"Game", [controllerFirst](Engine& e) {
                          auto controller = [&e] { e.createObject("Controller").add<BalloonMainScript>(); };
                          auto options = [&e] { e.createObject("Options").add<ButtonsScript>(); };
                          if (controllerFirst) {
                            controller();
                            options();
                          } else {
                            options();
                            controller();
                          }
                        }});
    engine.setBuild(b);
    engine.loadSceneNow(0);
    frames(1);
    // Requests the scene change and lets frames carry it out, so the music object has to outlive
    // the scene that created it.
    engine.loadScene(1);
    frames(3);
    DontDeleteMusic* music = findMusic(engine);
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->mainSource->isPlaying()) << (controllerFirst ? "controller first" : "options first");
  }
}
