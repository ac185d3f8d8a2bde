#pragma once
// The command line of the outwit executable.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace outwit::app {

struct AppOptions {
  std::string mode = "demo";
  bool headless = false;
  std::string dataDir;  // empty: the user data directory
  uint64_t seed = 1;
  int frames = -1;      // headless: frames to run (-1: the mode's default)
  std::string screenshot;
  float scale = 1.0f;
  bool fullscreen = false;
  bool echoLog = false;
};

// Parses the command line. Returns an exit code when the program should stop right away
// (0 after --help or --version, 2 after a bad argument, with the message written to `err`).
std::optional<int> parseCommandLine(int argc, const char* const* argv, AppOptions& out, std::ostream& stdoutStream,
                                    std::ostream& err);

// Runs the program; returns its exit code.
int run(int argc, const char* const* argv);

}  // namespace outwit::app
