#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/builds.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/headless/host.h"
#include "platform/store/store.h"

namespace outwit::app {

namespace {
std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += (s.empty() ? "" : ", ") + x;
  return s;
}
}  // namespace

std::optional<int> parseCommandLine(int argc, const char* const* argv, AppOptions& o, std::ostream& out,
                                    std::ostream& err) {
  CLI::App cli{"Outwit: a trick-puzzle game of 100 levels, each solved by an unexpected action.", "outwit"};
  cli.set_version_flag("--version", std::string("outwit ") + OUTWIT_VERSION);
  cli.add_option("--mode", o.mode, "Game mode to start (" + joined(modeNames()) + ")");
  cli.add_flag("--headless", o.headless, "Run without a window (scripted input, offscreen rendering)");
  cli.add_option("--data-dir", o.dataDir, "Directory of the save file (default: the user data directory)");
  cli.add_option("--seed", o.seed, "Seed of the random generator (headless runs are repeatable per seed)");
  cli.add_option("--frames", o.frames, "Headless: number of frames to run (60 per second)")->check(CLI::NonNegativeNumber);
  cli.add_option("--screenshot", o.screenshot, "Write the last frame as PNG to this file");
  cli.add_option("--scale", o.scale, "Window size as a multiple of 540 x 960")->check(CLI::Range(0.25f, 8.0f));
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  cli.add_flag("--log", o.echoLog, "Echo the diagnostic log to stderr");
  try {
    std::vector<std::string> args;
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
  if (!makeBuild(o.mode)) {
    err << "outwit: unknown mode '" << o.mode << "' (choose from: " << joined(modeNames()) << ")\n";
    return 2;
  }
  return std::nullopt;
}

int run(int argc, const char* const* argv) {
  AppOptions opts;
  if (auto code = parseCommandLine(argc, argv, opts, std::cout, std::cerr)) return *code;
  log::setEcho(opts.echoLog || opts.headless);

  std::filesystem::path dataDir = opts.dataDir.empty() ? defaultDataDir() : std::filesystem::path(opts.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    std::cerr << "outwit: cannot create the data directory " << dataDir << ": " << ec.message() << "\n";
    return 2;
  }
  auto store = SqliteStore::openFile(storeFileIn(dataDir));

  Engine engine;
  engine.random().seed(opts.seed);
  engine.setStore(store.get());
  engine.setBuild(*makeBuild(opts.mode));
  engine.loadSceneNow(0);

  HeadlessHost host(engine);
  int frames = opts.frames >= 0 ? opts.frames : 300;
  host.frames(frames);
  std::cout << "outwit: ran " << frames << " frames of mode " << opts.mode << " headless\n";
  return 0;
}

}  // namespace outwit::app
