#pragma once
// The command line of the outwit executable.
//
//   outwit [--mode puzzle|demo] [--headless] [--data-dir DIR] [--level N] [--set KEY=VALUE ...]
//          [--seed N] [--ads all|none|rewarded-only|flaky] [--time-url URL] [--replay FILE]
//          [--report FILE] [--screenshot FILE] [--frames N] [--scale S] [--fullscreen] [--log]
//
// Exit codes: 0 fine; 1 a replay expectation failed, or no window could be opened; 2 a bad
// argument, a malformed replay, or an output file that cannot be written.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace outwit::app {

// A settings-store write asked for with --set (or --level).
struct StoreWrite {
  std::string key;
  bool isInt = false;
  int32_t intValue = 0;
  std::string text;
};

struct AppOptions {
  std::string mode = "puzzle";
  bool headless = false;
  std::string dataDir;  // empty: the user data directory
  uint64_t seed = 1;
  int frames = -1;  // headless: frames to run (-1: the mode's default; after a replay: none)
  std::string screenshot;
  float scale = 1.0f;
  bool fullscreen = false;
  bool echoLog = false;
  bool autoplay = false;     // play every built level's walkthrough in order
  std::string contactSheet;  // headless: write the opening frames of every built level here
  int level = 0;  // 0: as stored
  std::vector<StoreWrite> sets;
  std::string ads = "all";
  std::string timeUrl;  // empty: the system clock
  std::string replay;
  std::string report;
};

// Parses "KEY=VALUE": an integer value (32-bit) gives an int write, anything else a string
// write. False (with a reason) for a missing '=' or an empty key.
bool parseStoreWrite(const std::string& text, StoreWrite& out, std::string& reason);

// Parses the command line. Returns an exit code when the program should stop right away
// (0 after --help or --version, 2 after a bad argument, with the message written to `err`).
std::optional<int> parseCommandLine(int argc, const char* const* argv, AppOptions& out, std::ostream& stdoutStream,
                                    std::ostream& err);

// Runs the program; returns its exit code.
int run(int argc, const char* const* argv);

}  // namespace outwit::app
