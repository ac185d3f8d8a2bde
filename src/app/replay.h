#pragma once
// Replay scripts: one command a line, '#' starts a comment. Coordinates are logical screen
// pixels of the 1080 x 1920 portrait screen, origin bottom left, y up. docs/replay-format.md is
// the reference.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace outwit::app {

struct ReplayCommand {
  enum class Kind {
    Wait, Frames, Tap, Down, Move, Up, Drag, Hold, Press, Await, Accel, Shake, Orient, Key, Screenshot, Ad, Expect
  };
  enum class Expect { Solved, Unsolved, Stars, Key, Text, Visible, Hidden, Log };
  Kind kind = Kind::Wait;
  int line = 0;
  int finger = 0;
  float seconds = 0;
  int frames = 0;
  Vec2 a{0, 0}, b{0, 0};
  Vec3 accel{0, 0, 0};
  std::string name;   // press/key/orient/screenshot/ad argument, or the expectation's subject
  std::string value;  // expectation's expected value
  Expect expect = Expect::Solved;
  int number = 0;     // expect stars N
};

struct ReplayScript {
  std::string file;
  std::vector<ReplayCommand> commands;
};

struct ReplayError {
  std::string file;
  int line = 0;
  std::string reason;
  std::string message() const;  // "file:line: reason"
};

// Parses a replay script. On a malformed line returns nothing and fills `error`.
std::optional<ReplayScript> parseReplay(const std::string& text, const std::string& fileName, ReplayError& error);
// Reads and parses a replay file; a file that cannot be opened or read (a directory, more than
// 4 MiB) is an error of line 0.
std::optional<ReplayScript> loadReplay(const std::string& path, ReplayError& error);

// What a replay drives and inspects; the game's host implements it.
class ReplayWorld {
 public:
  virtual ~ReplayWorld() = default;
  virtual void runFrames(int n) = 0;
  virtual void fingerDown(int finger, Vec2 pos) = 0;
  virtual void fingerMove(int finger, Vec2 pos) = 0;
  virtual void fingerUp(int finger) = 0;
  virtual void setAcceleration(Vec3 g) = 0;
  virtual bool setOrientation(const std::string& name) = 0;
  virtual void key(const std::string& name, bool down) = 0;
  // Centre of the visible widget or object of that name, in logical screen pixels.
  virtual std::optional<Vec2> screenPointOf(const std::string& name) = 0;
  virtual bool screenshot(const std::string& path) = 0;
  // Scripts the outcome of the next rewarded video; false if the word is not known.
  virtual bool scriptNextAd(const std::string& outcome) = 0;
  // Expectations. Each returns what was seen, and whether it matched.
  virtual bool isSolved() = 0;
  virtual int starsShown() = 0;
  virtual std::string storeValue(const std::string& key) = 0;
  virtual std::optional<std::string> textOf(const std::string& name) = 0;
  virtual bool isVisible(const std::string& name) = 0;
  virtual bool logContains(const std::string& text) = 0;
};

struct ReplayOutcome {
  std::vector<std::string> failures;  // "file:line: expected ..., saw ..."
  int framesRun = 0;
  bool ok() const { return failures.empty(); }
};

// Runs a parsed script against a world; every expectation is checked, failures are collected.
ReplayOutcome runReplay(const ReplayScript& script, ReplayWorld& world);

}  // namespace outwit::app
