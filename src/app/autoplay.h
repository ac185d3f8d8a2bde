#pragma once
// Autoplay: every built level played by its walkthrough (content/walkthroughs/level_NNN.replay),
// in level order, each from a fresh start (a new empty save, the start-up scene, "Level" = N),
// with no ads. In a window it is a demo to watch; headless it prints one line per level and a
// summary:
//
//   level   1  solved      3 stars    2.9 game s
//   level  12  NOT SOLVED  0 stars   10.0 game s   level_012.replay:9: expected solved, saw unsolved
//   autoplay: 15 levels, 14 solved, 1 failed
//
// The exit code is 0 when every level was solved with all its expectations held, 1 when one was
// not (or the window was closed before the end), 2 when there is nothing to play.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace outwit {
class Store;
}

namespace outwit::app {

struct AutoplayOptions {
  bool headless = true;
  std::string walkthroughDir;  // empty: findWalkthroughDir()
  std::vector<int> levels;     // empty: every built level, in order
  uint64_t seed = 1;
  float scale = 1.0f;  // window size as a multiple of 540 x 960
  bool fullscreen = false;
  bool echoLog = false;  // the diagnostic log on stderr as well
};

struct WalkthroughResult {
  int level = 0;
  std::string file;
  bool found = false;   // the walkthrough file exists and parses
  bool solved = false;  // the level was solved at the end of the walkthrough
  int stars = 0;        // stars on the level-complete screen at the end
  double gameSeconds = 0;
  std::vector<std::string> failures;  // failed expectations, or why it could not be played
  bool ok() const { return found && solved && failures.empty(); }
};

// The walkthrough folder: content/walkthroughs under the working directory, else under the
// executable's folder or one of its parents. Empty when there is none.
std::string findWalkthroughDir();
// dir/level_NNN.replay
std::string walkthroughFile(const std::string& dir, int level);

// Level runs start with a daily-reward claim pending ("_timer" = "Standby"): with no time server
// the claim stays pending, so the calendar popup does not cover the level. The calendar has
// replays of its own. The walkthrough runner of CTest passes the same value with --set.
inline constexpr const char* kLevelRunTimer = "Standby";
// Unattended runs ask a loopback port where nothing listens for the time.
inline constexpr const char* kUnattendedTimeUrl = "http://127.0.0.1:9";

// Puts the engine at the opening of level `level` as a new player would find it: class-wide
// state back to its start, a new empty in-memory save (kept in `store`), the global time scale
// and the random generator reset, the start-up scene, and "Level" = `level` written after its
// migrations (and the pending daily claim above). `frame` runs one frame; it is called until the
// game scene is up (false if it never
// comes up). The engine must have the puzzle build.
bool openLevelFresh(Engine& engine, std::unique_ptr<Store>& store, int level, uint64_t seed,
                    const std::function<bool()>& frame);

// Sets up an engine for unattended runs: the puzzle build, no ads, links only logged.
void prepareUnattended(Engine& engine);

// The report line of one level.
std::string autoplayLine(const WalkthroughResult& r);

// Plays the walkthroughs headless and reports to `out`; returns the exit code.
int runAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace outwit::app
