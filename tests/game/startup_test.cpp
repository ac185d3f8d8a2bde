// Start-up: the one-time migrations, the banner, the game scene one second in, the music object.
#include <gtest/gtest.h>
#include <map>

#include "game_fixture.h"
#include "shared/feedback.h"
#include "shared/music.h"
#include "shared/store_keys.h"

using namespace outwit;
using namespace outwit::testing;

namespace {

using Keys = std::map<std::string, std::string>;

// Turns the dump into a sorted map, so comparing two stores ignores the order of their entries but
// still fails on a key too many or too few.
Keys dumpOf(const Store& s) {
  Keys k;
  for (const auto& e : s.dump()) k[e.key] = e.text;
  return k;
}

class StartupTest : public GameFixture {
 protected:
  // The store must hold its keys before this call: the migrations test compares the store right
  // after it, without running a frame.
  void startUp() { engine.loadSceneNow(0); }
};

}  // namespace

TEST_F(StartupTest, MigrationsLeaveTheFirstLaunchStateOrKeepProgress) {
  const Keys firstLaunch = {{"HintInt", "2"}, {"Level", "1"}, {"Level1", "1"}, {"Update004", "1"}, {"Update005", "1"}};
  struct Case {
    const char* what;
    Keys before;
    Keys after;
  };
  // Update005 decides whether progress is wiped, Update004 whether the hints are granted. Without
  // Update005 all old keys go, even mute and even with Update004 set. With Update005 alone only
  // HintInt is reset, here from 7 to 2, and Update004 is added. With both, a HintInt of 0 stays 0.
  const Case cases[] = {
      {"empty store", {}, firstLaunch},
      {"older installation with progress",
       {{"Level", "37"}, {"Level36", "1"}, {"Level36Stars", "2"}, {"HintInt", "9"}, {"Update004", "1"}, {"mute", "1"}},
       firstLaunch},
      {"wiped before but never granted",
       {{"Update005", "1"}, {"Level", "4"}, {"Level4", "1"}, {"HintInt", "7"}},
       {{"Update005", "1"}, {"Level", "4"}, {"Level4", "1"}, {"HintInt", "2"}, {"Update004", "1"}}},
      {"later launch",
       {{"Update005", "1"}, {"Update004", "1"}, {"Level", "12"}, {"HintInt", "0"}, {"Color", "3"}},
       {{"Update005", "1"}, {"Update004", "1"}, {"Level", "12"}, {"HintInt", "0"}, {"Color", "3"}}},
  };
  for (const auto& c : cases) {
    store->deleteAll();
    // std::stoi throws on text that does not start with a number, so `before` may hold only whole
    // numbers.
    for (const auto& [k, v] : c.before) store->setInt(k, std::stoi(v));
    startUp();
    EXPECT_EQ(dumpOf(*store), c.after) << c.what;
  }
}

TEST_F(StartupTest, BannerAtNineTenthsAndGameSceneAtOneSecond) {
  startUp();
  AdsService& ads = engine.facility<AdsService>();
  ads.setFill(AdFill::All);
  // -1 means not seen yet, and fails the checks below if the event never comes. The times are read
  // off the engine's clock with no start time subtracted, so frames run before startUp() would
  // shift them.
  double bannerAt = -1, gameAt = -1;
  // The cap of 120 frames is 2 s, twice the expected wait, so a scene that never loads fails the
  // test instead of hanging it.
  for (int i = 0; i < 120 && gameAt < 0; ++i) {
    frames(1);
    if (bannerAt < 0 && ads.bannerShown()) bannerAt = engine.time().time;
    if (engine.sceneIndex() == 1) gameAt = engine.time().time;
  }
  // The start-up scene runs at time scale 1: one frame is 1/60 s, and waits end on the first
  // frame at or past their time.
  EXPECT_NEAR(bannerAt, 0.9, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(gameAt, 1.0, 1.0 / 60 + 1e-6);
  EXPECT_TRUE(ads.initialised());
  EXPECT_EQ(engine.targetFrameRate(), 60);
  EXPECT_FALSE(engine.vsync());
}

TEST_F(StartupTest, MusicObjectSurvivesLoadsAndStartsOncePerProcess) {
  startUp();
  gameSeconds(1.2f);
  ASSERT_EQ(engine.sceneIndex(), 1);
  DontDeleteMusic* music = findMusic(engine);
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->mainSource);
  EXPECT_TRUE(music->mainSource->isPlaying());
  EXPECT_EQ(audio().timesPlayed("music"), 2u) << "controller and options each start it once";
  for (int i = 0; i < 3; ++i) {
    engine.loadScene(1);
    frames(2);
  }
  // The same address shows that the first object survived; the tag count after it rules out a
  // second one beside it.
  EXPECT_EQ(findMusic(engine), music) << "one music object for the whole process";
  EXPECT_EQ(engine.findAllWithTag("MusicTag").size(), 1u);
  EXPECT_EQ(audio().timesPlayed("music"), 2u);
}

TEST_F(StartupTest, SwitchedOffMusicEndsStoppedAfterTheFirstLoad) {
  // Without Update005 the start-up would wipe the store, and with it the Music key set below,
  // where 1 means off.
  setInt("Update005", 1);
  setInt("Update004", 1);
  setInt("Level", 1);
  setInt("Music", 1);
  startUp();
  gameSeconds(1.5f);
  ASSERT_EQ(engine.sceneIndex(), 1);
  DontDeleteMusic* music = findMusic(engine);
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->mainSource->isPlaying());
}

TEST(Feedback, KeysAreReadAtTheMomentOfEachSoundAndPulse) {
  class_state::resetAll();
  // The engine gets a bare pointer to the store, so the store is declared first and destroyed
  // after it.
  auto store = SqliteStore::openInMemory();
  Engine engine;
  engine.setStore(store.get());
  GameObject& o = engine.createObject("Speaker");
  auto& src = o.add<AudioSource>();
  auto clip = AudioClips::get("pop");
  struct Case {
    int mute, vibrate;
    bool plays, pulses;
  };
  // In both keys 0 means on. The last case repeats the first to show that switching back on takes
  // effect with the same source and engine.
  const Case cases[] = {{0, 0, true, true}, {1, 0, false, true}, {0, 1, true, false}, {1, 1, false, false}, {0, 0, true, true}};
  for (const auto& c : cases) {
    store->setInt("mute", c.mute);
    store->setInt("Vibrate", c.vibrate);
    // The history and the pulse total grow through the loop, so each case is judged by the
    // difference from these counts.
    const std::size_t played = engine.facility<AudioFacility>().history().size();
    const std::size_t pulsed = engine.facility<Haptics>().total();
    EXPECT_EQ(feedback::playOneShot(&src, clip, 0.5f), c.plays) << c.mute;
    EXPECT_EQ(feedback::pulse(engine, HapticKind::LightImpact), c.pulses) << c.vibrate;
    EXPECT_EQ(engine.facility<AudioFacility>().history().size(), played + (c.plays ? 1 : 0));
    EXPECT_EQ(engine.facility<Haptics>().total(), pulsed + (c.pulses ? 1 : 0));
  }
  // The last case left mute at 0, so these two calls are refused for the missing source or clip,
  // not for muting.
  EXPECT_FALSE(feedback::playOneShot(nullptr, clip, 1.0f));
  EXPECT_FALSE(feedback::playOneShot(&src, nullptr, 1.0f));
}
