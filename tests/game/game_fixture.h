#pragma once
// A headless puzzle game for scene-flow tests: an in-memory store, the puzzle build with small
// test templates, and helpers that run game time and press widgets through real pointer input.
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "app/game_world.h"
#include "platform/ads/ads.h"
#include "platform/audio/audio.h"
#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/haptics/haptics.h"
#include "platform/headless/host.h"
#include "platform/store/store.h"
#include "platform/ui/widgets.h"
#include "puzzle/balloon_main_script.h"
#include "puzzle/level_table.h"
#include "puzzle/puzzle_build.h"
#include "puzzle/tessel_game_script.h"
#include "shared/game_config.h"
#include "shared/store_keys.h"

namespace outwit::testing {

// A level with nothing in it.
inline GameObject* emptyLevel(Engine& e) { return &e.createObject("TestLevel"); }

// Every level of the table is the same template.
inline content::LevelTable tableOf(const LevelTemplate& t) {
  content::LevelTable table;
  table.fill(t);
  return table;
}

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    class_state::resetAll();
    log::clear();
    engine.setStore(store.get());
    quietCalendar();
    engine.facility<GameConfig>().timeUrl = "http://127.0.0.1:9";  // nothing listens there
    engine.facility<AdsService>().setFill(AdFill::None);
    useLevels(tableOf(emptyLevel));
  }

  void useLevels(content::LevelTable levels) { engine.setBuild(content::puzzleBuild(std::move(levels))); }

  // A daily claim pending keeps the calendar popup shut: it opens on a fresh save and would
  // cover the level. The calendar's own tests clear this.
  void quietCalendar() { store->setString(keys::kTimer, "Standby"); }
  // Empties the save, keeping the calendar quiet.
  void wipeStore() {
    store->deleteAll();
    quietCalendar();
  }

  // Loads the game scene now, as the start-up scene would.
  void loadGame() { engine.loadSceneNow(1); }

  // Runs frames for `s` seconds of game time (the game scene runs at time scale 1.25).
  void gameSeconds(float s) { host.seconds(s / engine.timeScale()); }
  void frames(int n) { host.frames(n); }

  // Taps the centre of the visible widget or object `name`; fails the test when there is none.
  void press(const std::string& name) {
    auto p = world.visiblePoint(name);
    ASSERT_TRUE(p.has_value()) << name << " is not visible";
    engine.input().fingerDown(0, *p);
    host.frames(2);
    engine.input().fingerUp(0);
    host.frames(2);
  }
  bool visible(const std::string& name) { return world.isVisible(name); }
  // An object of that name is active in the scene.
  bool isActive(const std::string& name) { return engine.find(name) != nullptr; }
  GameObject* named(const std::string& name) { return engine.findAnyByName(name); }
  template <class T>
  T* first() {
    return engine.findFirst<T>(true);
  }

  int getInt(std::string_view key) { return store->getInt(key); }
  void setInt(std::string_view key, int v) { store->setInt(key, v); }

  AudioFacility& audio() { return engine.facility<AudioFacility>(); }
  Haptics& haptics() { return engine.facility<Haptics>(); }
  std::size_t oneShots() {
    std::size_t n = 0;
    for (const auto& r : audio().history()) n += r.oneShot ? 1 : 0;
    return n;
  }

  std::unique_ptr<SqliteStore> store = SqliteStore::openInMemory();
  Engine engine;
  HeadlessHost host{engine};
  app::GameWorld world{engine, host};
};

}  // namespace outwit::testing
