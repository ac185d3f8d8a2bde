#include "app/demo_scene.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace outwit::app {
namespace {

// Spins its object and bobs it up and down.
struct Spinner : Component {
  float degreesPerSecond = 90;
  float phase = 0;
  void onFrame() override {
    object().rotate({0, degreesPerSecond * engine().deltaTime(), 0});
    Vec3 p = object().localPosition();
    p.y = 0.5f * std::sin(static_cast<float>(engine().time().time) * 2.0f + phase);
    object().setLocalPosition(p);
  }
};

// Logs a heartbeat once per game second through a timed sequence.
struct Heartbeat : Component {
  Sequence Beat() {
    for (int i = 1;; ++i) {
      co_await seconds(1.0f);
      log::line("demo: " + std::to_string(i) + " s of game time, " +
                std::to_string(engine().objectCount()) + " objects");
    }
  }
  void onFirstActive() override { startSequence(Beat(), "Beat"); }
};

}  // namespace

void buildDemoScene(Engine& e) {
  auto& root = e.createObject("DemoRoot");
  root.add<Heartbeat>();
  for (int i = 0; i < 5; ++i) {
    auto& o = e.createObject("Spinner" + std::to_string(i), &root);
    o.setLocalPosition({static_cast<float>(i) * 1.5f - 3.0f, 0, 0});
    auto& s = o.add<Spinner>();
    s.phase = static_cast<float>(i);
  }
}

}  // namespace outwit::app
