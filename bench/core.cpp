// Frame cost of the engine core: an empty scene, and a scene of 1,000 objects each with a
// frame callback; plus the cost of starting and finishing timed sequences.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"

using namespace outwit;

namespace {
struct Mover : Component {
  float speed = 1.0f;
  void onFrame() override { object().translate({speed * engine().deltaTime(), 0, 0}); }
};

struct Ticker : Component {
  int ticks = 0;
  Sequence Tick() {
    co_await nextFrame();
    ++ticks;
  }
  void onFrame() override { startSequence(Tick()); }
};
}  // namespace

static void BM_EmptySceneFrame(benchmark::State& state) {
  Engine e;
  e.runFrame(1.0f / 60);
  for (auto _ : state) e.runFrame(1.0f / 60);
}
BENCHMARK(BM_EmptySceneFrame);

static void BM_ThousandObjectsWithFrameCallback(benchmark::State& state) {
  Engine e;
  for (int i = 0; i < 1000; ++i) e.createObject("o" + std::to_string(i)).add<Mover>();
  e.runFrame(1.0f / 60);
  for (auto _ : state) e.runFrame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandObjectsWithFrameCallback);

static void BM_HundredSequencesPerFrame(benchmark::State& state) {
  Engine e;
  for (int i = 0; i < 100; ++i) e.createObject("t" + std::to_string(i)).add<Ticker>();
  e.runFrame(1.0f / 60);
  for (auto _ : state) e.runFrame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_HundredSequencesPerFrame);
