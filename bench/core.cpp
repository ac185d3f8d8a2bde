// Frame cost of the engine core: an empty scene, and a scene of 1,000 objects each with a
// frame callback; plus the cost of starting and finishing timed sequences, of a frame of many
// objects among which a few particle systems and a trail move, and of the desktop window's
// wait for a 60 Hz frame (its CPU time is what the wait burns).
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <thread>

#include "platform/core/engine.h"
#include "platform/desktop/screen_fit.h"
#include "platform/render/effects.h"
#include "platform/render/render_facility.h"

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

// 1,000 objects with a few components each, three particle systems and a trail among them: the
// render facility moves the particles and the trail every frame.
static void BM_FrameOfManyObjectsWithParticles(benchmark::State& state) {
  Engine e;
  e.facility<RenderFacility>();
  for (int i = 0; i < 1000; ++i) {
    GameObject& o = e.createObject("o" + std::to_string(i));
    o.add<Mover>().speed = 0;
    o.add<Ticker>().setEnabled(false);
  }
  for (int i = 0; i < 3; ++i) {
    auto& ps = e.createObject("Sparks").add<ParticleSystem>(ParticleSystem::Preset::Sparks);
    ps.settings.loop = true;
    ps.play();
  }
  e.createObject("Ribbon").add<TrailRenderer>();
  for (int i = 0; i < 30; ++i) e.runFrame(1.0f / 60);
  for (auto _ : state) e.runFrame(1.0f / 60);
}
BENCHMARK(BM_FrameOfManyObjectsWithParticles)->Unit(benchmark::kMicrosecond);

// The desktop loop's wait for the rest of a 60 Hz frame after 4 ms of work: real time about
// 12.7 ms, and the CPU time is what waiting costs.
static void BM_WaitForA60HzFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const double deadline = 1.0 / 60 - 0.004;
    desktop::sleepUntil(
        deadline, [&] { return std::chrono::duration<double>(Clock::now() - start).count(); },
        [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); });
  }
}
BENCHMARK(BM_WaitForA60HzFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);
