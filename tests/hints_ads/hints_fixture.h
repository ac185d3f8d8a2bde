#pragma once
// The game scene with the hint panel, the ad listeners and the daily reward popup, for the tests
// of this folder. The scene is the spine's game scene plus buildHintsAndRewards (added here only
// when the scene does not build it itself).
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "game/game_fixture.h"
#include "platform/net/web.h"
#include "puzzle/buttons_script.h"
#include "puzzle/daily_reward_popup.h"
#include "puzzle/daily_reward_vond.h"
#include "puzzle/demo_reward_listener.h"
#include "puzzle/game_scene.h"
#include "puzzle/hint_panel.h"
#include "puzzle/hint_script.h"
#include "puzzle/puzzle_build.h"
#include "puzzle/time_manager_vond.h"
#include "shared/game_config.h"

namespace outwit::testing {

// The puzzle build whose game scene carries the hint panel and the daily reward popup.
inline Build rewardBuild(content::LevelTable levels) {
  Build b = content::puzzleBuild(levels);
  auto table = std::make_shared<const content::LevelTable>(std::move(levels));
  b.scenes[1].build = [table](Engine& e) {
    content::GameSceneParts parts = content::buildGameScene(e, *table);
    if (!e.findFirst<HintScript>(true)) content::buildHintsAndRewards(e, parts);
  };
  return b;
}

// A loopback address where nothing listens: time checks fail at once.
inline constexpr const char* kNowhere = "http://127.0.0.1:9";

class HintsFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    store->setString(keys::kTimer, "");  // a fresh save: the calendar behaves as on a first start
    useRewardLevels(tableOf(emptyLevel));
    engine.facility<GameConfig>().timeUrl = kNowhere;
  }
  void TearDown() override {
    // No request of a test may outlive it.
    EXPECT_TRUE(net::waitForRequests(std::chrono::seconds(15)));
  }

  void useRewardLevels(content::LevelTable levels) { engine.setBuild(rewardBuild(std::move(levels))); }

  // The ad service with every kind of ad filled and initialised.
  AdsService& adsReady(AdFill fill = AdFill::All) {
    AdsService& ads = engine.facility<AdsService>();
    ads.setFill(fill);
    ads.initialise([] {}, [](const std::string&) {});
    frames(1);
    return ads;
  }

  // Loads the game scene with the daily reward out of the way: a claim is pending and the time
  // endpoint cannot be reached, so the popup stays shut.
  void loadLevel(int level) {
    setInt("Level", level);
    store->setString("_timer", "Standby");
    loadGame();
    frames(2);
  }

  // Runs frames until `done` holds or `limit` of real time has passed; true when it held.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  HintScript& hints() { return *first<HintScript>(); }
  DemoRewardListener& rewards() { return *first<DemoRewardListener>(); }
  DailyRewardVond& calendar() { return *first<DailyRewardVond>(); }
  std::string text(const std::string& name) { return world.textOf(name).value_or("<none>"); }
  // Log lines that contain `needle`, and lines that are exactly `line`.
  static int logLinesWith(std::string_view needle) {
    int n = 0;
    for (const std::string& l : log::lines()) n += l.find(needle) != std::string::npos ? 1 : 0;
    return n;
  }
  static int logCountOf(std::string_view line) {
    int n = 0;
    for (const std::string& l : log::lines()) n += l == line ? 1 : 0;
    return n;
  }
};

}  // namespace outwit::testing
