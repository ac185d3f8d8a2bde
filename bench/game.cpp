// Cost of the puzzle game's spine: one game-scene load (what every restart, skip and advance
// pays), one frame of the frame scene, and the first opening of level select (which creates its
// 100 buttons), plus drawing one frame offscreen.
#include <benchmark/benchmark.h>
#include <memory>

#include "platform/ads/ads.h"
#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/headless/offscreen.h"
#include "platform/store/store.h"
#include "puzzle/buttons_script.h"
#include "puzzle/puzzle_build.h"

using namespace outwit;

namespace {

GameObject* emptyLevel(Engine& e) { return &e.createObject("BenchLevel"); }

struct Game {
  std::unique_ptr<SqliteStore> store = SqliteStore::openInMemory();
  Engine engine;
  Game() {
    class_state::resetAll();
    engine.setStore(store.get());
    engine.facility<AdsService>().setFill(AdFill::None);
    content::LevelTable t;
    t.fill(emptyLevel);
    engine.setBuild(content::puzzleBuild(t));
    store->setInt("Level", 1);
    store->setInt("Level1", 1);
  }
};

}  // namespace

static void BM_GameSceneLoad(benchmark::State& state) {
  Game g;
  g.engine.loadSceneNow(1);
  g.engine.runFrame(1.0f / 60);
  for (auto _ : state) {
    g.engine.loadScene(1);
    g.engine.runFrame(1.0f / 60);  // the load happens at the end of this frame
  }
  state.counters["objects"] = static_cast<double>(g.engine.objectCount());
}
BENCHMARK(BM_GameSceneLoad)->Unit(benchmark::kMicrosecond);

static void BM_FrameSceneFrame(benchmark::State& state) {
  Game g;
  g.engine.loadSceneNow(1);
  for (int i = 0; i < 10; ++i) g.engine.runFrame(1.0f / 60);
  for (auto _ : state) g.engine.runFrame(1.0f / 60);
}
BENCHMARK(BM_FrameSceneFrame)->Unit(benchmark::kMicrosecond);

static void BM_FirstLevelSelectOpening(benchmark::State& state) {
  Game g;
  for (auto _ : state) {
    state.PauseTiming();
    g.engine.loadSceneNow(1);
    g.engine.runFrame(1.0f / 60);
    ButtonsScript* buttons = g.engine.findFirst<ButtonsScript>();
    state.ResumeTiming();
    buttons->LevelsButton();
  }
}
BENCHMARK(BM_FirstLevelSelectOpening)->Unit(benchmark::kMicrosecond);

static void BM_DrawFrameOffscreen(benchmark::State& state) {
  Game g;
  g.engine.loadSceneNow(1);
  for (int i = 0; i < 10; ++i) g.engine.runFrame(1.0f / 60);
  OffscreenRenderer out(540, 960);
  if (!out.ok()) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  for (auto _ : state) out.render(g.engine);
}
BENCHMARK(BM_DrawFrameOffscreen)->Unit(benchmark::kMillisecond);
