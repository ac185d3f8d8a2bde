#pragma once
// A headless car run for tests: an in-memory store, the car-run build, and helpers that run game
// time and press widgets through real pointer input.
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "app/game_world.h"
#include "carrun/car_drive.h"
#include "carrun/carrun_build.h"
#include "carrun/carrun_keys.h"
#include "carrun/coins.h"
#include "carrun/game_manager.h"
#include "carrun/spawn_manager.h"
#include "platform/ads/ads.h"
#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/headless/host.h"
#include "platform/physics/colliders.h"
#include "platform/store/store.h"

namespace outwit::testing {

class CarRunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    class_state::resetAll();
    log::clear();
    engine.setStore(store.get());
    engine.facility<AdsService>().setFill(AdFill::RewardedOnly);
    engine.setBuild(content::carRunBuild());
  }

  // Loads the car-run scene now, as the start-up scene would, and lets the car land.
  void loadRun() {
    engine.loadSceneNow(1);
    seconds(0.8f);
  }
  void seconds(float s) { host.seconds(s); }
  void frames(int n) { host.frames(n); }

  void press(const std::string& name) {
    auto p = world.visiblePoint(name);
    ASSERT_TRUE(p.has_value()) << name << " is not visible";
    engine.input().fingerDown(0, *p);
    host.frames(2);
    engine.input().fingerUp(0);
    host.frames(2);
  }
  bool visible(const std::string& name) { return world.isVisible(name); }
  template <class T>
  T* first() {
    return engine.findFirst<T>(true);
  }
  GameManager& gm() { return *first<GameManager>(); }
  CarDrive& car() { return *first<CarDrive>(); }
  // The car drives through the first coin of the track that is still there (its trigger fires
  // as physics would fire it).
  void pickUpCoin() {
    for (CoinCollectScript* c : engine.findAll<CoinCollectScript>()) {
      if (c->useOnce) continue;
      c->onTriggerEnter(*car().object().get<BoxCollider>());
      return;
    }
    FAIL() << "no coin left";
  }
  // Starts the run as a player does: the play button pressed and released.
  void startRun() { press("PlayButton"); }

  int getInt(std::string_view key) { return store->getInt(key); }
  void setInt(std::string_view key, int v) { store->setInt(key, v); }

  std::unique_ptr<SqliteStore> store = SqliteStore::openInMemory();
  Engine engine;
  HeadlessHost host{engine};
  app::GameWorld world{engine, host};
};

}  // namespace outwit::testing
