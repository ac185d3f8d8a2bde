/*
 * Plays recorded walkthroughs on one engine, level after level, and turns each run into a report
 * line and the whole into an exit code. runAutoplay finds the scripts and picks the levels, then
 * passes each level to playOne, which reopens the game on an empty save before it runs the script.
 * Engine and store slot are shared by all levels, so the reset in openLevelFresh is what keeps one
 * level from affecting the next. prepareUnattended has to come first, because openLevelFresh loads
 * scenes from the build it sets. Windowed and headless runs differ in the world and the frame
 * callback handed down.
 */
#include "app/autoplay.h"

#include <SDL.h>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/builds.h"
#include "app/game_world.h"
#include "app/replay.h"
#include "levels/registry.h"
#include "platform/ads/ads.h"
#include "platform/core/class_state.h"
#include "platform/core/log.h"
#include "platform/desktop/host.h"
#include "platform/headless/host.h"
#include "platform/physics/physics.h"
#include "platform/store/store.h"
#include "shared/game_config.h"
#include "shared/store_keys.h"

namespace outwit::app {

namespace {

namespace fs = std::filesystem;

// Frames the start-up scene may take before the game scene is up (it needs one second).
constexpr int kStartupFrameLimit = 600;
// Frames of the level-complete screen left on show in a window before the next level.
constexpr int kWatchPauseFrames = 90;

bool isDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// The game as a replay sees it, with the frames shown in the window.
class WatchedWorld : public GameWorld {
 public:
  // The base class takes a headless host, so one is passed along, but the override below steps the
  // window instead.
  WatchedWorld(Engine& engine, HeadlessHost& unused, DesktopHost& window)
      : GameWorld(engine, unused), window_(window) {}
  // Once the window has closed, closed_ stays true and later calls step nothing, so a script still
  // running ends without drawing more frames.
  void runFrames(int n) override {
    for (int i = 0; i < n && !closed_; ++i) closed_ = !window_.step();
  }
  bool closed() const { return closed_; }

 private:
  DesktopHost& window_;
  bool closed_ = false;
};

// An explicit list is used as given, with its order and any duplicates. Otherwise the table is
// scanned, where level n sits at index n - 1.
std::vector<int> levelsToPlay(const AutoplayOptions& o) {
  if (!o.levels.empty()) return o.levels;
  std::vector<int> out;
  const content::LevelTable& built = content::builtLevels();
  for (int n = 1; n <= keys::kLevelCount; ++n) {
    if (built[static_cast<std::size_t>(n - 1)]) out.push_back(n);
  }
  return out;
}

// Plays one walkthrough on `world`, which steps the engine.
WalkthroughResult playOne(Engine& engine, std::unique_ptr<Store>& store, GameWorld& world, int level,
                          const std::string& file, uint64_t seed, const std::function<bool()>& frame) {
  WalkthroughResult r;
  r.level = level;
  r.file = file;
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    r.failures.push_back("no walkthrough " + file);
    return r;
  }
  ReplayError error;
  std::optional<ReplayScript> script = loadReplay(file, error);
  if (!script) {
    r.failures.push_back(error.message());
    return r;
  }
  // Set only after the script has parsed; the early returns above leave it false, which alone
  // makes ok() false.
  r.found = true;
  if (!openLevelFresh(engine, store, level, seed, frame)) {
    r.failures.push_back("the game scene did not come up");
    return r;
  }
  // Taken after the start-up scene, so its time is not counted: a script that starts at 1.0 and
  // ends at 3.9 reports 2.9 game seconds.
  const double start = engine.time().time;
  ReplayOutcome outcome = runReplay(*script, world);
  r.gameSeconds = engine.time().time - start;
  r.failures = outcome.failures;
  r.solved = world.isSolved();
  r.stars = world.starsShown();
  return r;
}

std::string summary(const std::vector<WalkthroughResult>& results) {
  int solved = 0;
  for (const auto& r : results) solved += r.ok() ? 1 : 0;
  const int failed = static_cast<int>(results.size()) - solved;
  return "autoplay: " + std::to_string(results.size()) + " levels, " + std::to_string(solved) + " solved, " +
         std::to_string(failed) + " failed";
}

}  // namespace

std::string findWalkthroughDir() {
  const fs::path rel = fs::path("content") / "walkthroughs";
  std::error_code ec;
  if (isDir(fs::current_path(ec) / rel)) return (fs::current_path(ec) / rel).string();
  if (char* base = SDL_GetBasePath()) {
    fs::path p(base);
    SDL_free(base);
    // SDL's base path ends in a separator, so the first step up merely drops it: "/opt/game/bin/"
    // tries that folder, "/opt/game/bin", "/opt/game" and "/opt".
    for (int up = 0; up < 4 && !p.empty(); ++up) {
      if (isDir(p / rel)) return (p / rel).string();
      // The root is its own parent, so climbing further would test the same folder again.
      if (p == p.parent_path()) break;
      p = p.parent_path();
    }
  }
  return {};
}

// Pads to three digits, so level 7 gives level_007.replay. Even the longest int fits the 32-byte
// buffer.
std::string walkthroughFile(const std::string& dir, int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level_%03d.replay", level);
  return (fs::path(dir) / name).string();
}

void prepareUnattended(Engine& engine) {
  GameConfig& config = engine.facility<GameConfig>();
  config.openUrl = [](const std::string& url) {
    log::line("Open URL (unattended, not opened): " + url);
    return true;
  };
  // Nothing listens on the discard port: time checks fail at once, the same on every machine.
  config.timeUrl = kUnattendedTimeUrl;
  engine.facility<AdsService>().setFill(AdFill::None);
  // The dereference relies on makeBuild knowing "puzzle".
  engine.setBuild(*makeBuild("puzzle"));
}

bool openLevelFresh(Engine& engine, std::unique_ptr<Store>& store, int level, uint64_t seed,
                    const std::function<bool()>& frame) {
  class_state::resetAll();
  engine.random().seed(seed);
  engine.setTimeScale(1.0f);
  engine.facility<Physics>().setGravity(Physics::defaultGravity());
  // The old save stays alive until the old scene is gone.
  std::unique_ptr<Store> fresh = SqliteStore::openInMemory();
  // The new save must be in place before scene 0 loads, as that scene writes to it on creation.
  engine.setStore(fresh.get());
  engine.loadSceneNow(0);
  // The move destroys the previous save. The engine's raw pointer stays valid, because the new
  // store changes owner but not address.
  store = std::move(fresh);
  // The start-up scene has made its first-run writes on creation; the level goes on top.
  store->setInt(keys::kLevel, level);
  store->setString(keys::kTimer, kLevelRunTimer);
  // Ends when the scene changes, when `frame` returns false, or after the frame limit; the last
  // case is caught by the check on scene 1 below.
  for (int i = 0; i < kStartupFrameLimit && engine.sceneIndex() == 0; ++i) {
    if (!frame()) return false;
  }
  return engine.sceneIndex() == 1;
}

std::string autoplayLine(const WalkthroughResult& r) {
  char head[96];
  // Only the fixed columns go through the sized buffer. Failure texts can be long, so they are
  // appended to the string.
  std::snprintf(head, sizeof head, "level %3d  %-10s  %d stars  %6.1f game s", r.level,
                r.ok() ? "solved" : "NOT SOLVED", r.stars, r.gameSeconds);
  std::string line = head;
  for (const std::string& f : r.failures) line += "   " + f;
  return line;
}

int runAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
  log::setEcho(options.echoLog);
  // A folder given by the caller is not replaced by the search when it turns out to be missing;
  // the run ends with 2.
  const std::string dir = options.walkthroughDir.empty() ? findWalkthroughDir() : options.walkthroughDir;
  if (dir.empty() || !isDir(dir)) {
    err << "outwit: autoplay: no walkthrough folder (content/walkthroughs) found"
        << (options.walkthroughDir.empty() ? "" : " at " + options.walkthroughDir) << "\n";
    return 2;
  }
  const std::vector<int> levels = levelsToPlay(options);
  if (levels.empty()) {
    err << "outwit: autoplay: no level is built\n";
    return 2;
  }

  Engine engine;
  prepareUnattended(engine);
  std::unique_ptr<Store> store;
  HeadlessHost headless(engine);
  std::vector<WalkthroughResult> results;

  if (options.headless) {
    GameWorld world(engine, headless);
    auto frame = [&headless] {
      headless.frame();
      return true;
    };
    for (int level : levels) {
      results.push_back(playOne(engine, store, world, level, walkthroughFile(dir, level), options.seed, frame));
      out << autoplayLine(results.back()) << "\n" << std::flush;
    }
  } else {
    DesktopHost window(engine, {.scale = options.scale, .fullscreen = options.fullscreen});
    if (!window.open()) {
      err << "outwit: cannot open a window: " << window.error() << " (run with --headless to autoplay without one)\n";
      return 1;
    }
    WatchedWorld world(engine, headless, window);
    // Returns false after the window closes, which makes openLevelFresh give up at once.
    auto frame = [&world] {
      world.runFrames(1);
      return !world.closed();
    };
    for (int level : levels) {
      results.push_back(playOne(engine, store, world, level, walkthroughFile(dir, level), options.seed, frame));
      out << autoplayLine(results.back()) << "\n" << std::flush;
      world.runFrames(kWatchPauseFrames);
      // Also reached when the window closes during the pause after the last level, so that run
      // returns 1 even if all were solved. The summary counts just the levels tried so far.
      if (world.closed()) {
        err << "outwit: autoplay: the window was closed\n";
        out << summary(results) << "\n";
        return 1;
      }
    }
  }
  out << summary(results) << "\n";
  for (const auto& r : results) {
    if (!r.ok()) return 1;
  }
  return 0;
}

}  // namespace outwit::app
