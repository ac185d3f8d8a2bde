// Frame cost of drawing a demo-like scene (sky, floor with shadows, every primitive, emoji,
// world text, confetti and smoke, a trail, a UI canvas) offscreen with the software renderer.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/headless/host.h"
#include "platform/headless/offscreen.h"
#include "platform/render/render_facility.h"
#include "platform/render/showcase.h"

using namespace outwit;

namespace {

void BM_RenderShowcase(benchmark::State& state) {
  Engine engine;
  Build b;
  b.mode = "bench";
  b.scenes.push_back({"Showcase", [](Engine& e) { buildRenderShowcase(e); }});
  engine.setBuild(b);
  engine.loadSceneNow(0);
  HeadlessHost host(engine);
  host.frames(10);  // confetti in the air
  OffscreenRenderer off(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!off.ok()) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  off.render(engine);  // fonts and emoji made once
  for (auto _ : state) {
    off.render(engine);
    benchmark::ClobberMemory();
  }
  state.counters["polygons"] = static_cast<double>(engine.facility<RenderFacility>().lastItemCount());
}
BENCHMARK(BM_RenderShowcase)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The same with the game clock running, so particles and trails change every frame.
void BM_RunAndRenderShowcase(benchmark::State& state) {
  Engine engine;
  Build b;
  b.mode = "bench";
  b.scenes.push_back({"Showcase", [](Engine& e) { buildRenderShowcase(e); }});
  engine.setBuild(b);
  engine.loadSceneNow(0);
  HeadlessHost host(engine);
  OffscreenRenderer off(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  host.afterFrame = [&] { off.render(engine); };
  for (auto _ : state) host.frame();
}
BENCHMARK(BM_RunAndRenderShowcase)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
