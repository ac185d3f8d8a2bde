// What a drawn frame costs, as a multiple of the cheapest frame there is: a bare clear and
// present of the same size, measured in the same run. Every named frame is drawn offscreen by the
// software renderer at 540 x 960 and at 1080 x 1920; after the usual table comes a summary of each
// frame's ratio to the bare frame and the five worst.
//
// A named frame is one line of kFrames: a name, a setup that leaves the engine showing the frame,
// and whether the game clock runs between two measured draws (so spinning and falling things
// move; only the drawing is timed).
//
//   bench_frames                                  every frame at both sizes, then the summary
//   bench_frames --benchmark_filter='stars|bare'  some of them (keep "bare" for the ratios)
//   bench_frames --save-frames=DIR                also writes each frame's first and last draw to DIR
//                                                 as PNG (NAME-SIZE.png, NAME-SIZE-last.png)
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/builds.h"
#include "levels/registry.h"
#include "platform/ads/ads.h"
#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/headless/host.h"
#include "platform/headless/offscreen.h"
#include "platform/render/effects.h"
#include "platform/render/render_facility.h"
#include "platform/render/renderers.h"
#include "platform/render/showcase.h"
#include "platform/store/store.h"
#include "platform/ui/widgets.h"
#include "puzzle/buttons_script.h"
#include "puzzle/hint_script.h"
#include "puzzle/puzzle_build.h"
#include "shared/game_config.h"
#include "shared/solve.h"
#include "shared/store_keys.h"

using namespace outwit;

namespace {

// ---------------------------------------------------------------- the stage a frame is set on

// A fresh engine (with a settings store in memory) and a headless host to run its frames.
struct Stage {
  std::unique_ptr<SqliteStore> store = SqliteStore::openInMemory();
  Engine engine;
  HeadlessHost host{engine};

  Stage() { engine.setStore(store.get()); }

  // Loads a one-scene build of `build` and runs `frames` frames, so what starts moving has moved.
  void show(SceneBuilder build, int frames = 5) {
    Build b;
    b.mode = "bench";
    b.scenes.push_back({"Frame", std::move(build)});
    engine.setBuild(std::move(b));
    engine.loadSceneNow(0);
    host.frames(frames);
  }
};

// ---------------------------------------------------------------- engine-made scene parts

constexpr const char* kStar = "\xE2\xAD\x90";           // star
constexpr const char* kTrophy = "\xF0\x9F\x8F\x86";     // trophy
constexpr const char* kBalloon = "\xF0\x9F\x8E\x88";    // balloon
constexpr const char* kCat = "\xF0\x9F\x90\xB1";        // cat face
constexpr const char* kLightBulb = "\xF0\x9F\x92\xA1";  // light bulb

// Turns its widget about its centre, a quarter turn a second.
struct Spin : Component {
  float degreesPerSecond = 90;
  void onFrame() override {
    Vec3 e = object().localEuler();
    e.z += degreesPerSecond * engine().deltaTime();
    object().setLocalEuler(e);
  }
};

GameObject& widget(Engine& e, const char* name, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 pos = {0, 0}) {
  GameObject& o = e.createObject(name, &parent);
  o.add<RectTransform>().place(anchor, size, pos);
  return o;
}

GameObject& canvas(Engine& e, const char* name, int sortOrder = 0) {
  GameObject& o = e.createObject(name);
  o.add<Canvas>().sortOrder = sortOrder;
  return o;
}

// A level's world: a camera clearing to a flat colour, a floor and a few lit boxes and quads.
void world(Engine& e) {
  GameObject& camObj = e.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.setPosition({0, 0, -10});
  auto& cam = camObj.add<Camera>();
  cam.background = Color::rgb(120, 186, 230);
  GameObject& floor = e.createObject("Floor");
  floor.setPosition({0, -4.5f, 0});
  floor.setLocalScale({12, 1, 4});
  floor.add<MeshRenderer>(Primitive::Box, Material::make(Color::rgb(134, 196, 112))).receiveShadows = true;
  const Color colours[] = {Color::rgb(229, 57, 53), Color::rgb(30, 136, 229), Color::rgb(253, 216, 53)};
  for (int i = 0; i < 3; ++i) {
    GameObject& box = e.createObject("Box");
    box.setPosition({-2.5f + 2.5f * static_cast<float>(i), -3.0f, 0});
    box.setEuler({0, 25.0f * static_cast<float>(i), 0});
    box.add<MeshRenderer>(Primitive::Box, Material::make(colours[i])).castShadows = ShadowMode::On;
  }
}

// The full-screen dim and an opaque card over it, with a heading, two lines and a button.
void dimAndCard(Engine& e) {
  GameObject& c = canvas(e, "EndCanvas", 10);
  GameObject& dim = e.createObject("Dim", &c);
  dim.add<RectTransform>().stretch();
  dim.add<UIImage>(Color::rgb(20, 22, 40, 150));
  GameObject& card = widget(e, "Card", c, {0.5f, 0.5f}, {900, 1050}, {0, -30});
  card.add<UIImage>(Color::rgb(255, 255, 255), 60);
  GameObject& ribbon = widget(e, "Ribbon", card, {0.5f, 1.0f}, {760, 150}, {0, 0});
  ribbon.add<UIImage>(Color::rgb(92, 107, 240), 75);
  widget(e, "Title", ribbon, {0.5f, 0.5f}, {740, 130}).add<UIText>("Level 1 Completed!", 64).style.bold = true;
  auto& great = widget(e, "Great", card, {0.5f, 0.5f}, {800, 120}, {0, -20}).add<UIText>("Great Job!", 92);
  great.style.bold = true;
  great.color = Color::rgb(30, 34, 50);
  widget(e, "Next", card, {0.5f, 0.5f}, {800, 80}, {0, -120}).add<UIText>("Ready for the next one?", 46).color =
      Color::rgb(110, 118, 140);
  GameObject& button = widget(e, "NextButton", card, {0.5f, 0.0f}, {620, 170}, {0, 110});
  button.add<UIImage>(Color::rgb(52, 199, 89), 85);
  button.add<Button>();
  widget(e, "Label", button, {0.5f, 0.5f}, {600, 150}).add<UIText>("Next Level", 70).style.bold = true;
}

// Three star pictures turning all the time, each over a grey shadow of itself.
void spinningStars(Engine& e) {
  GameObject& c = canvas(e, "StarsCanvas", 11);
  const float xs[] = {-250, 0, 250}, sizes[] = {190, 250, 190}, ys[] = {180, 210, 180};
  for (int i = 0; i < 3; ++i) {
    GameObject& shadow = widget(e, "StarShadow", c, {0.5f, 0.5f}, {sizes[i], sizes[i]}, {xs[i] + 14, ys[i] - 14});
    shadow.add<UIImage>(kStar).color = Color::rgb(60, 70, 110, 70);
    shadow.add<Spin>().degreesPerSecond = 40.0f + 15.0f * static_cast<float>(i);
    GameObject& star = widget(e, "Star", c, {0.5f, 0.5f}, {sizes[i], sizes[i]}, {xs[i], ys[i]});
    star.add<UIImage>(kStar);
    star.add<Spin>().degreesPerSecond = 40.0f + 15.0f * static_cast<float>(i);
  }
}

// Emoji at sizes that fall between the picture sizes kept, some on screen, some in the world.
void emojiBetweenSizes(Engine& e) {
  GameObject& c = canvas(e, "EmojiCanvas", 12);
  const char* pictures[] = {kTrophy, kBalloon, kCat, kLightBulb};
  const float sizes[] = {118, 150, 210, 330};
  for (int i = 0; i < 8; ++i) {
    float s = sizes[i % 4];
    Vec2 pos{-380.0f + 250.0f * static_cast<float>(i % 4), i < 4 ? -650.0f : 650.0f};
    widget(e, "Emoji", c, {0.5f, 0.5f}, {s, s}, pos).add<UIImage>(pictures[i % 4]);
  }
  for (int i = 0; i < 3; ++i) {
    GameObject& o = e.createObject("WorldEmoji");
    o.setPosition({-3.0f + 3.0f * static_cast<float>(i), 1.5f, 0});
    o.add<SpriteRenderer>(pictures[i], 1.7f);
  }
}

// Lit boxes and flat quads seen square on (faces that land as upright rectangles), some turned.
void meshFaces(Engine& e) {
  GameObject& camObj = e.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.setPosition({0, 0, -10});
  auto& cam = camObj.add<Camera>();
  cam.projection = Camera::Projection::Orthographic;
  cam.orthographicSize = 8;
  cam.background = Color::rgb(236, 239, 241);
  const Color colours[] = {Color::rgb(239, 83, 80), Color::rgb(66, 165, 245), Color::rgb(102, 187, 106),
                           Color::rgb(255, 202, 40)};
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 4; ++col) {
      GameObject& o = e.createObject("Block");
      o.setPosition({-3.3f + 2.2f * static_cast<float>(col), -6.0f + 2.4f * static_cast<float>(row), 0});
      o.setLocalScale({1.8f, 1.8f, 1.8f});
      bool quad = (row + col) % 2 == 0;
      o.add<MeshRenderer>(quad ? Primitive::Quad : Primitive::Box, Material::make(colours[(row + col) % 4]));
      if (row == 5) o.setEuler({0, 0, 20});  // the top row turned
    }
  }
}

// The world with one more part over it.
template <void (*Part)(Engine&)>
void worldUnder(Engine& e) {
  world(e);
  Part(e);
}

void levelCompleteLike(Engine& e) {
  world(e);
  dimAndCard(e);
  spinningStars(e);
}

// ---------------------------------------------------------------- the named frames

struct NamedFrame {
  std::string name;
  std::function<void(Stage&)> setup;
  bool clockRuns;  // the game runs one frame (untimed) between two measured draws
};

std::vector<NamedFrame> engineFrames();

// ---------------------------------------------------------------- the game's own frames

// The puzzle game on `level`, headless, with every built level, no ads, and the daily popup shut
// unless `daily` (then a reward is due and the system clock answers).
void game(Stage& s, int level, bool daily = false) {
  s.engine.setBuild(content::puzzleBuild(content::playableLevels()));
  s.engine.facility<AdsService>().setFill(AdFill::None);
  s.engine.facility<GameConfig>().timeUrl = "";
  s.store->setString(keys::kTimer, daily ? "" : "Standby");
  s.store->setInt(keys::kLevel, level);
  s.engine.loadSceneNow(1);
  s.host.frames(30);
}

// Solves the level in play and runs `seconds` of game time: the success moment, or later the
// level-complete screen.
void solvedFor(Stage& s, float seconds) {
  solveLevel();
  s.host.seconds(seconds / s.engine.timeScale());
}

template <class T>
T& first(Stage& s) {
  return *s.engine.findFirst<T>(true);
}

// Every built level's opening frame, success moment and level-complete screen, the frame's
// panels, and every scene of the other modes: grows with the levels and the modes.
std::vector<NamedFrame> gameFrames() {
  std::vector<NamedFrame> list = {
      {"frame", [](Stage& s) { game(s, 1); }, false},
      {"options", [](Stage& s) { game(s, 1); first<ButtonsScript>(s).OptionButton(); s.host.frames(40); }, false},
      {"level-select", [](Stage& s) { game(s, 1); first<ButtonsScript>(s).LevelsButton(); s.host.frames(40); }, false},
      {"hint-panel", [](Stage& s) { game(s, 1); first<HintScript>(s).OpenHint(); s.host.frames(40); }, false},
      {"daily-popup", [](Stage& s) { game(s, 1, true); s.host.frames(60); }, false},
  };
  const content::LevelTable& built = content::builtLevels();
  for (int n = 1; n <= keys::kLevelCount; ++n) {
    if (!built[static_cast<std::size_t>(n - 1)]) continue;
    char id[16];
    std::snprintf(id, sizeof id, "level%03d", n);
    list.push_back({std::string(id) + "-opening", [n](Stage& s) { game(s, n); }, true});
    list.push_back({std::string(id) + "-success", [n](Stage& s) { game(s, n); solvedFor(s, 0.5f); }, true});
    list.push_back({std::string(id) + "-complete", [n](Stage& s) { game(s, n); solvedFor(s, 3.2f); }, true});
  }
  // Every scene of every other mode, a second and a half after it loads.
  for (const std::string& mode : app::modeNames()) {
    if (mode == "puzzle") continue;
    const std::optional<Build> build = app::makeBuild(mode);
    if (!build) continue;
    for (std::size_t i = 0; i < build->scenes.size(); ++i) {
      list.push_back({mode + "-" + build->scenes[i].name,
                      [mode, i](Stage& s) {
                        s.engine.setBuild(*app::makeBuild(mode));
                        s.engine.loadSceneNow(static_cast<int>(i));
                        s.host.frames(90);
                      },
                      true});
    }
  }
  // The duel on foot in play: the arena with both figures and the pads of an open question.
  list.push_back({"runner-match",
                  [](Stage& s) {
                    s.engine.setBuild(*app::makeBuild("runner"));
                    s.engine.loadSceneNow(1);
                    s.host.frames(2);
                    s.engine.input().fingerDown(0, {540, 1500});
                    s.host.frames(2);
                    s.engine.input().fingerUp(0);
                    s.host.frames(9 * 60);
                  },
                  true});
  return list;
}

const std::vector<NamedFrame>& frames() {
  static const std::vector<NamedFrame> list = [] {
    std::vector<NamedFrame> all = engineFrames();
    for (NamedFrame& f : gameFrames()) all.push_back(std::move(f));
    return all;
  }();
  return list;
}

// Frames the engine alone can set up.
std::vector<NamedFrame> engineFrames() {
  return {
      {"world", [](Stage& s) { s.show(world); }, false},
      {"dim-and-card", [](Stage& s) { s.show(worldUnder<dimAndCard>); }, false},
      {"spinning-stars", [](Stage& s) { s.show(worldUnder<spinningStars>); }, true},
      {"emoji-between-sizes", [](Stage& s) { s.show(worldUnder<emojiBetweenSizes>); }, false},
      {"mesh-faces", [](Stage& s) { s.show(meshFaces); }, false},
      {"level-complete-like", [](Stage& s) { s.show(levelCompleteLike); }, true},
      {"showcase", [](Stage& s) { s.show([](Engine& e) { buildRenderShowcase(e); }, 10); }, true},
  };
}

struct Size {
  int w, h;
  std::string label() const { return std::to_string(w) + "x" + std::to_string(h); }
};
const Size kSizes[] = {{540, 960}, {1080, 1920}};

void bareFrame(benchmark::State& state, Size size) {
  OffscreenRenderer off(size.w, size.h);
  if (!off.ok()) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(off.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(off.renderer());
    SDL_RenderPresent(off.renderer());
    benchmark::ClobberMemory();
  }
}

std::string& saveDirectory() {
  static std::string dir;
  return dir;
}

void namedFrame(benchmark::State& state, const NamedFrame* frame, Size size) {
  class_state::resetAll();  // every frame's game starts from the class-wide starting values
  Stage stage;
  frame->setup(stage);
  OffscreenRenderer off(size.w, size.h);
  if (!off.ok()) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  off.render(stage.engine);  // fonts, text and pictures are made once
  if (!saveDirectory().empty()) off.savePng(saveDirectory() + "/" + frame->name + "-" + size.label() + ".png");
  for (auto _ : state) {
    if (frame->clockRuns) {
      state.PauseTiming();
      stage.host.frame();
      state.ResumeTiming();
    }
    off.render(stage.engine);
    benchmark::ClobberMemory();
  }
  if (!saveDirectory().empty()) off.savePng(saveDirectory() + "/" + frame->name + "-" + size.label() + "-last.png");
  const RenderFacility& rf = stage.engine.facility<RenderFacility>();
  state.counters["polygons"] = static_cast<double>(rf.lastItemCount());
  // The share of measured frames whose world was copied from the frame before (a still world).
  state.counters["world-kept"] =
      static_cast<double>(rf.worldReuses()) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  // The share whose world moved but whose opaque card's inside was copied from a frame before.
  state.counters["card-kept"] = static_cast<double>(rf.interiorReuses()) /
                                static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// ---------------------------------------------------------------- the summary

// The usual console table, then each frame against the bare frame of its size.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      times_[r.benchmark_name()] = r.GetAdjustedRealTime() * multiplier(r.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    struct Row {
      std::string frame, size;
      double ms, ratio;
    };
    std::vector<Row> rows;
    for (const NamedFrame& f : frames()) {
      for (const Size& s : kSizes) {
        auto it = times_.find(frameName(f.name.c_str(), s));
        auto bare = times_.find(bareName(s));
        if (it == times_.end()) continue;
        double ratio = bare != times_.end() && bare->second > 0 ? it->second / bare->second : 0;
        rows.push_back({f.name, s.label(), it->second * 1e3, ratio});
      }
    }
    if (rows.empty()) return;
    std::FILE* out = stdout;
    std::fprintf(out, "\nFrame cost against a bare clear+present of the same size (this run)\n");
    for (const Size& s : kSizes) {
      auto bare = times_.find(bareName(s));
      if (bare != times_.end()) std::fprintf(out, "  bare %-9s %8.3f ms\n", s.label().c_str(), bare->second * 1e3);
    }
    std::fprintf(out, "  %-22s %-9s %9s %8s\n", "frame", "size", "ms", "x bare");
    for (const Row& r : rows) {
      if (r.ratio > 0) {
        std::fprintf(out, "  %-22s %-9s %9.3f %8.1f\n", r.frame.c_str(), r.size.c_str(), r.ms, r.ratio);
      } else {
        std::fprintf(out, "  %-22s %-9s %9.3f %8s\n", r.frame.c_str(), r.size.c_str(), r.ms, "(no bare)");
      }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.ratio > b.ratio; });
    std::fprintf(out, "Worst five:");
    for (std::size_t i = 0; i < rows.size() && i < 5 && rows[i].ratio > 0; ++i) {
      std::fprintf(out, "%s %s %s %.1fx", i ? "," : "", rows[i].frame.c_str(), rows[i].size.c_str(), rows[i].ratio);
    }
    std::fprintf(out, "\n");
    std::fflush(out);
  }

  static std::string bareName(const Size& s) { return "bare/" + s.label(); }
  static std::string frameName(const char* name, const Size& s) { return std::string("frame/") + name + "/" + s.label(); }

 private:
  static double multiplier(benchmark::TimeUnit u) {
    switch (u) {
      case benchmark::kNanosecond: return 1e-9;
      case benchmark::kMicrosecond: return 1e-6;
      case benchmark::kMillisecond: return 1e-3;
      case benchmark::kSecond: return 1;
    }
    return 1;
  }
  std::map<std::string, double> times_;  // seconds per frame by benchmark name
};

}  // namespace

int main(int argc, char** argv) {
  const std::string saveFlag = "--save-frames=";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind(saveFlag, 0) == 0) {
      saveDirectory() = a.substr(saveFlag.size());
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  for (const Size& s : kSizes) {
    benchmark::RegisterBenchmark(RatioReporter::bareName(s).c_str(), bareFrame, s)->Unit(benchmark::kMillisecond);
  }
  for (const NamedFrame& f : frames()) {
    for (const Size& s : kSizes) {
      benchmark::RegisterBenchmark(RatioReporter::frameName(f.name.c_str(), s).c_str(), namedFrame, &f, s)
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
