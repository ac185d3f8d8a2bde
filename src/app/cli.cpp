/*
 * Turns the command line into options, then starts the engine and runs the chosen mode in a window
 * or headless. Parsing yields an exit code only when the program should stop; otherwise run() goes
 * on. It first branches off to autoplay or the contact sheet, which set up engines of their own.
 * For an ordinary run it loads the replay and opens the save before the engine exists, so bad
 * input ends the run early. The writes asked for with --level and --set travel as one list to
 * prepareEngine, which hands them to StartOverrides before the first scene loads.
 */
#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/autoplay.h"
#include "app/builds.h"
#include "app/contact_sheet.h"
#include "app/game_world.h"
#include "app/replay.h"
#include "app/run_report.h"
#include "app/start_overrides.h"
#include "platform/ads/ads.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/desktop/host.h"
#include "platform/headless/host.h"
#include "platform/headless/offscreen.h"
#include "platform/store/store.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/balloon_main_script.h"
#include "shared/game_config.h"
#include "shared/store_keys.h"

namespace outwit::app {

namespace {

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += (s.empty() ? "" : ", ") + x;
  return s;
}

bool validUrl(const std::string& url) {
  for (const char* scheme : {"http://", "https://"}) {
    const std::string s(scheme);
    if (url.rfind(s, 0) == 0 && url.size() > s.size() && url.find_first_of(" \t\r\n") == std::string::npos) return true;
  }
  return false;
}

// Frames the start-up scene may take before the game scene is up (it needs one second).
constexpr int kStartupFrameLimit = 600;

}  // namespace

bool parseStoreWrite(const std::string& text, StoreWrite& out, std::string& reason) {
  // Splits at the first '=', so a value may contain more of them: "a=b=c" gives key "a" and text
  // "b=c".
  const auto eq = text.find('=');
  if (eq == std::string::npos) {
    reason = "'" + text + "' is not KEY=VALUE";
    return false;
  }
  // From here `out` is overwritten, even if the key then proves empty; without a '=' it is left
  // untouched.
  out = {};
  out.key = text.substr(0, eq);
  out.text = text.substr(eq + 1);
  if (out.key.empty()) {
    reason = "'" + text + "' has an empty key";
    return false;
  }
  const char* b = out.text.data();
  const char* e = b + out.text.size();
  int32_t v = 0;
  auto [p, ec] = std::from_chars(b, e, v);
  // The whole text must be one number in the 32-bit range. "12x", "+5" and "2147483648" all become
  // string writes, while "007" is the integer 7 and keeps its text.
  out.isInt = !out.text.empty() && ec == std::errc() && p == e;
  out.intValue = out.isInt ? v : 0;
  return true;
}

std::optional<int> parseCommandLine(int argc, const char* const* argv, AppOptions& o, std::ostream& out,
                                    std::ostream& err) {
  CLI::App cli{"Outwit: a trick-puzzle game of 100 levels, each solved by an unexpected action.", "outwit"};
  cli.set_version_flag("--version", std::string("outwit ") + OUTWIT_VERSION);
  // Collected raw and split after parsing, so a malformed entry gets its own reason in the
  // message.
  std::vector<std::string> sets;
  cli.add_option("--mode", o.mode, "Game mode to start (" + joined(modeNames()) + "; default puzzle)");
  cli.add_flag("--headless", o.headless, "Run without a window (scripted input, offscreen rendering)");
  cli.add_option("--data-dir", o.dataDir, "Directory of the save file (default: the user data directory)");
  // The range is checked when the option is given, so the default 0 survives and means no write.
  // The limit of the chosen mode is tested further down.
  cli.add_option("--level", o.level, "Play this level (1-100): written to the save before the game scene loads")
      ->check(CLI::Range(1, keys::kLevelCount));
  cli.add_option("--set", sets,
                 "Write KEY=VALUE to the save before the game scene loads (an integer value writes an int key, "
                 "anything else a string key); may be repeated");
  cli.add_option("--seed", o.seed, "Seed of the random generator (headless runs are repeatable per seed)");
  cli.add_option("--ads", o.ads, "What the house ad network fills: all, none, rewarded-only, flaky (default all)")
      ->check(CLI::IsMember({"all", "none", "rewarded-only", "flaky"}));
  cli.add_option("--time-url", o.timeUrl,
                 "Web time endpoint of the daily rewards; without it the calendar takes the date and time "
                 "from the system clock (UTC)");
  cli.add_option("--replay", o.replay, "Headless: play this replay script once the game scene is up (see docs/replay-format.md)");
  cli.add_option("--report", o.report, "Headless: write a JSON summary of the run to this file");
  // Negative input is refused, so a negative count later can only mean that the option was not
  // given.
  cli.add_option("--frames", o.frames, "Headless: number of frames to run (60 per second); after a replay, extra frames")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--screenshot", o.screenshot, "Write the last frame as PNG to this file");
  cli.add_option("--scale", o.scale, "Window size as a multiple of 540 x 960")
      ->check(CLI::Range(0.25f, 8.0f))
      ->check(CLI::Validator(
          [](std::string& text) {
            // "nan" compares false with both ends of any range, so the range lets it through.
            float v = 0;
            // from_chars does not accept a leading plus, so it is skipped here; "+nan" is then
            // caught like "nan".
            const char* b = text.data() + (text.rfind('+', 0) == 0 ? 1 : 0);
            std::from_chars(b, text.data() + text.size(), v);
            // NaN is the one value that differs from itself. Text that does not convert leaves v
            // at 0 and passes this check. An empty string tells CLI11 that the value is fine.
            return v != v ? "Value " + text + " is not a number" : std::string();
          },
          ""));
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  cli.add_flag("--autoplay", o.autoplay,
               "Play every built level's walkthrough in order (watch it in a window; headless: one line per level)");
  cli.add_option("--contact-sheet", o.contactSheet,
                 "Headless: render the opening frame of every built level into this PNG, with the level numbers");
  cli.add_flag("--log", o.echoLog, "Echo the diagnostic log to stderr");
  try {
    std::vector<std::string> args;
    // CLI11 takes a vector of arguments in reverse order, without the program name: "--level 3" is
    // passed as "3", "--level".
    for (int i = argc - 1; i > 0; --i) args.emplace_back(argv[i]);
    cli.parse(args);
  } catch (const CLI::CallForHelp&) {
    out << cli.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    out << cli.version() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "outwit: " << e.what() << "\n" << "Run 'outwit --help' for the options.\n";
    return 2;
  }
  auto bad = [&err](const std::string& what) {
    err << "outwit: " << what << "\n" << "Run 'outwit --help' for the options.\n";
    return 2;
  };
  // Later code dereferences makeBuild(o.mode) without a test and depends on this check.
  if (!makeBuild(o.mode)) {
    err << "outwit: unknown mode '" << o.mode << "' (choose from: " << joined(modeNames()) << ")\n";
    return 2;
  }
  // Modes without a level count skip this. The arena has two levels, so --level 3 passes the
  // option's own range and is refused here.
  if (const auto count = frameLevelCount(o.mode); o.level > 0 && count && o.level > *count) {
    return bad("--level " + std::to_string(o.level) + ": the " + o.mode + " mode has levels 1 to " + std::to_string(*count));
  }
  o.sets.clear();
  // The level goes in first, so a --set of the same key follows it in the list.
  if (o.level != 0) o.sets.push_back({std::string(keys::kLevel), true, o.level, std::to_string(o.level)});
  for (const std::string& s : sets) {
    StoreWrite w;
    std::string reason;
    if (!parseStoreWrite(s, w, reason)) return bad("--set: " + reason);
    o.sets.push_back(std::move(w));
  }
  if (!o.timeUrl.empty() && !validUrl(o.timeUrl)) {
    return bad("--time-url: '" + o.timeUrl + "' is not an http:// or https:// address");
  }
  if (!o.replay.empty() && !o.headless) return bad("--replay needs --headless");
  if (!o.report.empty() && !o.headless) return bad("--report needs --headless");
  if (!o.contactSheet.empty() && !o.headless) return bad("--contact-sheet needs --headless");
  if (o.autoplay && (!o.replay.empty() || !o.contactSheet.empty())) {
    return bad("--autoplay plays the walkthroughs itself; it takes no --replay or --contact-sheet");
  }
  // No exit code means that the program should carry on.
  return std::nullopt;
}

namespace {

// Sets up the engine every host shares: random seed, store, services, the build.
void prepareEngine(Engine& engine, const AppOptions& opts, Store& store, const std::filesystem::path& dataDir) {
  engine.random().seed(opts.seed);
  engine.setStore(&store);
  GameConfig& config = engine.facility<GameConfig>();
  if (!opts.timeUrl.empty()) config.timeUrl = opts.timeUrl;
  if (opts.headless) {
    // A headless run never starts the desktop's browser.
    config.openUrl = [](const std::string& url) {
      log::line("Open URL (headless, not opened): " + url);
      return true;
    };
  }
  AdsService& ads = engine.facility<AdsService>();
  // Starts at All, which is also the default of the --ads option.
  AdFill fill = AdFill::All;
  parseAdFill(opts.ads, fill);
  ads.setFill(fill);
  ads.setDataDirectory(dataDir);
  auto& overrides = engine.facility<StartOverrides>();
  overrides.set(opts.sets);
  engine.setBuild(*makeBuild(opts.mode));
  // A build without a start-up scene of its own gets the writes before its first scene.
  if (engine.build().scenes.size() < 2) overrides.apply();
  // Comes last, because the first scene needs the store, the services and the build set above.
  engine.loadSceneNow(0);
}

int runHeadless(Engine& engine, const AppOptions& opts, const std::optional<ReplayScript>& script, Store& store) {
  HeadlessHost host(engine);
  GameWorld world(engine, host);
  RunSummary summary;
  summary.mode = opts.mode;
  if (script) {
    summary.replay = opts.replay;
    // The replay starts once the game scene is up.
    if (engine.build().scenes.size() >= 2) {
      for (int i = 0; i < kStartupFrameLimit && engine.sceneIndex() == 0; ++i) host.frame();
    }
    ReplayOutcome outcome = runReplay(*script, world);
    // Only a positive count adds frames after a replay; the default -1 adds none.
    if (opts.frames > 0) host.frames(opts.frames);
    summary.failures = outcome.failures;
  } else {
    // Without a replay the default of 300 frames is five seconds at 60 per second, and an explicit
    // 0 runs none.
    const int frames = opts.frames >= 0 ? opts.frames : 300;
    host.frames(frames);
    std::cout << "outwit: ran " << frames << " frames of mode " << opts.mode << " headless\n";
  }
  // Settled before the report is written, so that the file carries the same code as the process.
  summary.exitCode = summary.failures.empty() ? 0 : 1;
  for (const std::string& f : summary.failures) std::cerr << f << "\n";
  if (script) {
    std::cout << "outwit: replay " << opts.replay << ": "
              << (summary.failures.empty() ? "every expectation held"
                                           : std::to_string(summary.failures.size()) + " expectation(s) failed")
              << " (" << host.framesRun() << " frames)\n";
  }

  // A failure here returns 2 before the report is written, whatever the replay's result was.
  if (!opts.screenshot.empty() && !saveScreenshot(engine, opts.screenshot)) {
    std::cerr << "outwit: cannot write the screenshot " << opts.screenshot << "\n";
    return 2;
  }
  if (!opts.report.empty()) {
    // Read after all frames have run, so the report shows the state at the end, extra frames
    // included.
    summary.level = world.levelPlayed();
    summary.solved = world.isSolved();
    summary.stars = world.starsShown();
    summary.failInt = BalloonEndscreen::failInt;
    summary.frames = host.framesRun();
    std::string reason;
    if (!writeReport(opts.report, summary, store, reason)) {
      std::cerr << "outwit: cannot write the report " << opts.report << ": " << reason << "\n";
      return 2;
    }
  }
  return summary.exitCode;
}

int runWindow(Engine& engine, const AppOptions& opts) {
  DesktopHost host(engine, {.scale = opts.scale, .fullscreen = opts.fullscreen});
  if (!host.open()) {
    std::cerr << "outwit: cannot open a window: " << host.error() << " (run with --headless to play without one)\n";
    return 1;
  }
  // A negative count means no limit, and the host runs its own loop.
  if (opts.frames < 0) {
    host.run();
    return 0;
  }
  while (host.framesRun() < static_cast<uint64_t>(opts.frames)) {
    // The request must precede the step that draws the last frame: with --frames 10 it is made
    // when 9 frames have run.
    if (host.framesRun() + 1 == static_cast<uint64_t>(opts.frames) && !opts.screenshot.empty()) {
      host.requestScreenshot(opts.screenshot);
    }
    if (!host.step()) break;
  }
  return 0;
}

}  // namespace

int run(int argc, const char* const* argv) {
  AppOptions opts;
  if (auto code = parseCommandLine(argc, argv, opts, std::cout, std::cerr)) return *code;
  if (opts.autoplay) {
    // The level list and the folder stay empty, which selects every built level and the folder
    // search. Autoplay returns before the data directory is touched, so the player's save is not
    // used.
    AutoplayOptions a;
    a.headless = opts.headless;
    a.seed = opts.seed;
    a.scale = opts.scale;
    a.fullscreen = opts.fullscreen;
    a.echoLog = opts.echoLog;
    return runAutoplay(a, std::cout, std::cerr);
  }
  if (!opts.contactSheet.empty()) {
    ContactSheetOptions c;
    c.seed = opts.seed;
    c.echoLog = opts.echoLog;
    return writeContactSheet(opts.contactSheet, c, std::cerr);
  }
  // Headless runs without a replay echo the log even when --log is absent.
  log::setEcho(opts.echoLog || (opts.headless && opts.replay.empty()));

  std::optional<ReplayScript> script;
  if (!opts.replay.empty()) {
    ReplayError error;
    // Loaded before the data directory is created, so a malformed script leaves nothing on disk.
    script = loadReplay(opts.replay, error);
    if (!script) {
      std::cerr << "outwit: malformed replay: " << error.message() << "\n";
      return 2;
    }
  }

  std::filesystem::path dataDir = opts.dataDir.empty() ? defaultDataDir() : std::filesystem::path(opts.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  // A directory that already exists is not an error; `ec` is set only when it cannot be made.
  if (ec) {
    std::cerr << "outwit: cannot create the data directory " << dataDir << ": " << ec.message() << "\n";
    return 2;
  }
  // Declared before the engine, which keeps a raw pointer to it, so the store is destroyed after
  // the engine. The file name comes from the build, which lets a mode such as arcade keep a save
  // of its own.
  auto store = SqliteStore::openFile(storeFileIn(dataDir, makeBuild(opts.mode)->saveFile));

  Engine engine;
  prepareEngine(engine, opts, *store, dataDir);
  if (opts.headless) return runHeadless(engine, opts, script, *store);
  return runWindow(engine, opts);
}

}  // namespace outwit::app
