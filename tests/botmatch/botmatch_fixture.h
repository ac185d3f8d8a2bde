#pragma once
// A headless bot-match build for flow tests: an in-memory store, the mode's build, and helpers
// that run game time and press widgets through real pointer input.
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "app/builds.h"
#include "app/game_world.h"
#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/haptics/haptics.h"
#include "platform/headless/host.h"
#include "platform/store/store.h"
#include "platform/ui/widgets.h"

namespace outwit::testing {

class BotMatchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    class_state::resetAll();
    log::clear();
    engine.setStore(store.get());
    engine.random().seed(3);
  }

  // Starts `mode` as the program does: the start-up scene, then the game scene.
  void start(const std::string& mode) {
    engine.setBuild(*app::makeBuild(mode));
    engine.loadSceneNow(0);
    for (int i = 0; i < 600 && engine.sceneIndex() == 0; ++i) host.frames(1);
    ASSERT_EQ(engine.sceneIndex(), 1);
    host.frames(2);  // the scene's first activations
  }

  void gameSeconds(float s) { host.seconds(s / engine.timeScale()); }
  void frames(int n) { host.frames(n); }
  void tapAt(Vec2 p) {
    engine.input().fingerDown(0, p);
    host.frames(2);
    engine.input().fingerUp(0);
    host.frames(2);
  }
  void press(const std::string& name) {
    auto p = world.visiblePoint(name);
    ASSERT_TRUE(p.has_value()) << name << " is not visible";
    tapAt(*p);
  }
  bool visible(const std::string& name) { return world.isVisible(name); }
  std::string textOf(const std::string& name) { return world.textOf(name).value_or("<none>"); }
  template <class T>
  T* first() {
    return engine.findFirst<T>(true);
  }

  std::unique_ptr<SqliteStore> store = SqliteStore::openInMemory();
  Engine engine;
  HeadlessHost host{engine};
  app::GameWorld world{engine, host};
};

}  // namespace outwit::testing
