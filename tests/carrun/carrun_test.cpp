// The car run: the landing and the play button, coins banked only at the end, stars from coins,
// the colour counter, the obstacle layout kept for a retry, the full reset, a failed run, and the
// option switches that stop answering once the run has started.
#include <gtest/gtest.h>

#include "carrun/carrun_fixture.h"
#include "carrun/level_end_replay_game.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/rigid_body.h"
#include "puzzle/buttons_script.h"
#include "shared/colour_theme.h"
#include "shared/palette.h"

namespace outwit::testing {
namespace {

using CarRun = CarRunFixture;

// The handlers are called directly instead of through press(), so the state between press and
// release can be checked: the run must begin on PlayButtonUp, not on PlayButtonDown.
TEST_F(CarRun, TheLandingDropsTheCarAndThePlayButtonStartsTheRunOnce) {
  setInt(carrun::kLevel, 4);
  // loadRun() would also run 0.8 s of game time, and the kinematic state before the landing would
  // already be over when the test looked at it.
  engine.loadSceneNow(1);
  RigidBody* body = car().body.get();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic());
  seconds(0.8f);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(car().grounded());
  EXPECT_EQ(*world.textOf("LevelText"), "Level 4");
  EXPECT_EQ(*world.textOf("CurrentLevelText"), "4");
  // The end label names the level after the stored one, so level 4 shows 5.
  EXPECT_EQ(*world.textOf("EndLevelText"), "5");

  const float z0 = car().object().position().z;
  seconds(1);
  EXPECT_NEAR(car().object().position().z, z0, 0.01f) << "the car waits for the play button";
  gm().PlayButtonDown();
  EXPECT_FALSE(GameManager::gameStarted) << "pressed is not yet released";
  gm().PlayButtonUp();
  EXPECT_TRUE(GameManager::gameStarted);
  seconds(1);
  EXPECT_GT(car().object().position().z, z0 + 8);
  EXPECT_FALSE(visible("PlayButton"));
  EXPECT_FALSE(visible("OptionsButton"));
  EXPECT_TRUE(visible("SteerHint"));
  // A second press and release change nothing.
  gm().PlayButtonDown();
  // By now the button is hidden and a pointer could not reach it, so the repeated calls go
  // straight to the handlers.
  gm().PlayButtonUp();
  EXPECT_TRUE(gm().useOnce);
  EXPECT_FALSE(visible("PlayButton"));
}

TEST_F(CarRun, AFreshSaveStartsAtLevelOne) {
  loadRun();
  // The store starts empty and a missing key reads as 0, so the 1 found here was written by the
  // load itself.
  EXPECT_EQ(getInt(carrun::kLevel), 1);
  EXPECT_EQ(*world.textOf("LevelText"), "Level 1");
  EXPECT_EQ(*world.textOf("CoinText"), "0");
}

TEST_F(CarRun, CoinsAreBankedOnlyWhenTheRunReachesItsEnd) {
  setInt(carrun::kCoins, 7);
  loadRun();
  startRun();
  pickUpCoin();
  pickUpCoin();
  // The run's tally is kept apart from the bank: 7 banked and 2 picked up show as 9, while the
  // stored value stays 7 until the level is completed.
  EXPECT_EQ(CoinCountScript::coinAddInt, 2);
  EXPECT_EQ(*world.textOf("CoinText"), "9");
  EXPECT_EQ(getInt(carrun::kCoins), 7) << "picked up is not banked";

  // A failed run reloads the scene and banks nothing.
  car().Crash(CarDrive::kHitMessage);
  frames(2);
  EXPECT_TRUE(visible("CrashPanel"));
  // The margin of 0.2 s carries the clock past the reload. The helpers look their objects up on
  // each call, so car() and gm() then find those of the new scene.
  seconds(CarDrive::kReloadSeconds + 0.2f);
  EXPECT_FALSE(GameManager::gameStarted);
  EXPECT_EQ(getInt(carrun::kCoins), 7);
  EXPECT_EQ(getInt(carrun::kLevel), 1);
  EXPECT_EQ(*world.textOf("CoinText"), "7");

  // The run that reaches the end banks what it picked up.
  seconds(0.8f);
  startRun();
  pickUpCoin();
  pickUpCoin();
  pickUpCoin();
  gm().LevelCompleteFunc();
  // 7 + 3 = 10: the two coins of the failed run are not in the sum, so its tally must not survive
  // the reload.
  EXPECT_EQ(getInt(carrun::kCoins), 10);
  EXPECT_EQ(getInt(carrun::kLevel), 2);
}

TEST_F(CarRun, StarsCountTheCoinsPickedUpUpToThree) {
  struct Case {
    int coins;
    int stars;
  };
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{5, 3}}) {
    SCOPED_TRACE(c.coins);
    // Each case needs an empty bank, because the stored coins are compared with this case's coins
    // alone. Without the wipe, the second case would start from what earlier ones had banked.
    store->deleteAll();
    loadRun();  // the car stays at the start: only these coins are picked up
    for (int i = 0; i < c.coins; ++i) pickUpCoin();
    // The pulse count keeps growing over the cases, which share one engine, so only the difference
    // from this point is compared.
    const std::size_t successes = engine.facility<Haptics>().count(HapticKind::Success);
    gm().LevelCompleteFunc();
    seconds(3.5f);
    // The manager's own count and the stars found on the screen are checked separately, so neither
    // can drift from the other unnoticed. Five coins still give three stars.
    EXPECT_EQ(gm().starsShown(), c.stars);
    EXPECT_EQ(world.starsShown(), c.stars);
    EXPECT_EQ(getInt(carrun::kCoins), c.coins);
    EXPECT_EQ(*world.textOf("CoinsBankedText"), "+" + std::to_string(c.coins));
    EXPECT_TRUE(visible("NextLevelButton"));
    // The full score ends with the success pulse.
    EXPECT_EQ(engine.facility<Haptics>().count(HapticKind::Success) - successes, c.stars == 3 ? 1u : 0u);
  }
}

TEST_F(CarRun, TheColourCounterWrapsAfterSevenLevelsAndPaintsTheTheme) {
  struct Case {
    int before;
    int after;
  };
  // The counter runs from 0 to 6: 5 goes on to 6, and 6 goes back to 0.
  for (Case c : {Case{0, 1}, Case{5, 6}, Case{6, 0}}) {
    SCOPED_TRACE(c.before);
    setInt(carrun::kLevelColors, c.before);
    loadRun();
    gm().LevelCompleteFunc();
    EXPECT_EQ(getInt(carrun::kLevelColors), c.after);
    engine.loadSceneNow(1);
    frames(2);
    SpawnColors* theme = first<SpawnColors>();
    ASSERT_FALSE(theme->colorMaterials.empty());
    EXPECT_EQ(theme->colorMaterials[0]->color, palette::kThemes[static_cast<std::size_t>(c.after)]);
  }
  // A counter outside the table shows theme 0 and is left as it is.
  setInt(carrun::kLevelColors, 9);
  loadRun();
  EXPECT_EQ(first<SpawnColors>()->colorMaterials[0]->color, palette::kThemes[0]);
  EXPECT_EQ(getInt(carrun::kLevelColors), 9);
}

TEST_F(CarRun, TheObstaclesAreKeptForARetryAndDrawnAgainAfterACompletion) {
  loadRun();
  EXPECT_EQ(getInt(carrun::kLevelObstacles), 1);
  int drawn[4];
  std::string built[4];
  for (int i = 0; i < 4; ++i) {
    drawn[i] = getInt(carrun::obstacleKey(i + 1));
    ASSERT_NE(first<SpawnManager>()->spawned(i), nullptr);
    built[i] = first<SpawnManager>()->spawned(i)->name();
    // Keys and names count slots from 1 while spawned() counts from 0: a draw of 2 at i = 0 is
    // stored under obstacleKey(1) and builds "Obstacle1_2".
    EXPECT_EQ(built[i], "Obstacle" + std::to_string(i + 1) + "_" + std::to_string(drawn[i]));
  }
  // Retries meet the same track.
  for (int retry = 0; retry < 3; ++retry) {
    engine.loadSceneNow(1);
    frames(2);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(getInt(carrun::obstacleKey(i + 1)), drawn[i]);
      EXPECT_EQ(first<SpawnManager>()->spawned(i)->name(), built[i]);
    }
  }
  // A completion lets the next level draw anew: a value no draw gives is replaced.
  setInt(carrun::obstacleKey(1), 40);
  gm().LevelCompleteFunc();
  // The flag at 1 says the stored layout is to be used again; completing the level sets it to 0,
  // and the next load draws, stores and sets it back to 1.
  EXPECT_EQ(getInt(carrun::kLevelObstacles), 0);
  engine.loadSceneNow(1);
  frames(2);
  EXPECT_EQ(getInt(carrun::kLevelObstacles), 1);
  EXPECT_GE(getInt(carrun::obstacleKey(1)), 0);
  // A kept layout would leave the 40 in place, so a value from 0 up to, but not including, the
  // slot's number of choices shows that a new draw took place.
  EXPECT_LT(getInt(carrun::obstacleKey(1)), carrun::kSlotChoices[0]);
}

TEST_F(CarRun, AStoredObstacleOutsideItsSlotShowsTheFirstTemplateAndIsNotRewritten) {
  // With the flag already set, the load takes the four stored values instead of drawing over them.
  setInt(carrun::kLevelObstacles, 1);
  setInt(carrun::obstacleKey(1), 9);
  setInt(carrun::obstacleKey(2), -3);
  setInt(carrun::obstacleKey(3), 2);
  setInt(carrun::obstacleKey(4), 4);
  loadRun();
  SpawnManager* s = first<SpawnManager>();
  EXPECT_EQ(s->spawned(0)->name(), "Obstacle1_0");
  EXPECT_EQ(s->spawned(1)->name(), "Obstacle2_0");
  EXPECT_EQ(s->spawned(2)->name(), "Obstacle3_2");
  // Choices count from 0, so 4 is already outside slot 4 and falls back to template 0, as 9 and -3
  // do in their slots, while the 2 in slot 3 is used as stored.
  EXPECT_EQ(s->spawned(3)->name(), "Obstacle4_0");
  EXPECT_EQ(getInt(carrun::obstacleKey(1)), 9);
  EXPECT_EQ(getInt(carrun::obstacleKey(2)), -3);
  EXPECT_EQ(getInt(carrun::obstacleKey(4)), 4);
  // Slot 1's choice picks its coin line: the first one here.
  EXPECT_NE(engine.find("CoinLine0"), nullptr);
  EXPECT_EQ(engine.find("CoinLine1"), nullptr);
}

TEST_F(CarRun, ReplayGameWipesTheWholeSaveAndStartsAgain) {
  setInt(carrun::kLevel, 12);
  setInt(carrun::kCoins, 300);
  setInt(carrun::kCar, 4);
  setInt(carrun::carUnlockedKey(4), 1);
  setInt("mute", 1);
  setInt("Vibrate", 1);
  loadRun();
  GameObject& o = engine.createObject("ReplayButton");
  o.add<LevelEndReplayGame>().ReplayGame();
  frames(2);
  EXPECT_EQ(getInt(carrun::kCoins), 0);
  // A missing key and a stored 0 read alike through getInt, so hasKey is what proves that the
  // entry is gone.
  EXPECT_FALSE(store->hasKey(carrun::kCar));
  EXPECT_FALSE(store->hasKey(carrun::carUnlockedKey(4)));
  EXPECT_FALSE(store->hasKey("mute"));
  EXPECT_FALSE(store->hasKey("Vibrate"));
  EXPECT_EQ(getInt(carrun::kLevel), 1) << "the reloaded run starts at level 1";
  EXPECT_EQ(*world.textOf("LevelText"), "Level 1");
}

TEST_F(CarRun, TheOptionSwitchesStopAnsweringOnceTheRunHasStarted) {
  loadRun();
  press("OptionsButton");
  seconds(0.5f);
  press("SoundToggle");
  EXPECT_EQ(getInt("mute"), 1) << "before the run the switches work";
  press("OptionsReturnButton");
  seconds(0.6f);
  startRun();
  ButtonsScript* buttons = first<ButtonsScript>();
  seconds(0.6f);
  // These calls bypass the screen, so the handlers themselves must refuse, whether or not the
  // panel can be reached. The sound switch was set to 1 before the run and the other two were left
  // at 0, and each must stay as it was.
  buttons->AudioButton();
  buttons->VibrateButton();
  buttons->MusicButton();
  EXPECT_EQ(getInt("mute"), 1);
  EXPECT_EQ(getInt("Vibrate"), 0);
  EXPECT_EQ(getInt("Music"), 0);
}

TEST_F(CarRun, FallingOffTheTrackLosesTheRun) {
  loadRun();
  startRun();
  GameObject& c = car().object();
  // Only the height matters here: the car is put below the track at its current distance, and a
  // single frame must be enough to notice the fall.
  c.setPosition({0, -5, c.position().z});
  frames(1);
  EXPECT_TRUE(car().crashed());
  EXPECT_TRUE(log::contains(CarDrive::kFellMessage));
  frames(2);
  EXPECT_EQ(*world.textOf("CrashText"), CarDrive::kFellMessage);
  EXPECT_EQ(*world.textOf("CrashRetry"), CarDrive::kJumpHint) << "the banner says how to get past";
  seconds(CarDrive::kReloadSeconds + 0.2f);
  // The car is looked up again because c was taken from the scene before the reload.
  EXPECT_FALSE(first<CarDrive>()->crashed()) << "a new run on the reloaded scene";
}

}  // namespace
}  // namespace outwit::testing
