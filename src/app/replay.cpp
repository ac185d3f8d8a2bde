/*
 * Turns replay text into a list of commands and plays that list against a `ReplayWorld`. Parsing
 * stops at the first bad line and yields only the error, while playing carries on after a failed
 * check and collects the failures with their lines. The two halves depend on each other:
 * `Parser::parse` checks fingers and times, and `Runner` then uses them as array indexes and frame
 * counts without testing them again. `Runner` also remembers where each finger was last put, which
 * is where a timed move starts.
 */
#include "app/replay.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>

namespace outwit::app {

std::string ReplayError::message() const { return file + ":" + std::to_string(line) + ": " + reason; }

namespace {

// Script seconds become frames at this rate: 0.5 s is 30 frames, and the longest time, a day, is
// 5184000.
constexpr int kFps = 60;
// The longest time one command may take; its frame count stays well within an int.
constexpr float kMaxSeconds = 24 * 60 * 60;
// Larger than any hand-written or recorded replay; keeps a device or a wrong file from being
// read without end.
constexpr std::size_t kMaxReplayBytes = 4 * 1024 * 1024;

// Only for times the parser let through (0 to kMaxSeconds).
int framesFor(float seconds) { return static_cast<int>(std::lround(static_cast<double>(seconds) * kFps)); }

// Splits at any whitespace, so the carriage return of a CRLF line never ends up in a word.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole word must be used up, which refuses "12px". `from_chars` ignores the locale but
// accepts "inf" and "nan", hence the test for a finite value.
bool toFloat(const std::string& s, float& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && std::isfinite(out);
}

// Refuses "3.0", "+3" and numbers too big for an int. `out` may already have been written when
// this returns false, as with "3.0".
bool toInt(const std::string& s, int& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

// The rest of the line after the first `skip` words, trimmed.
std::string restAfter(const std::string& line, std::size_t skip) {
  // Each round steps over blanks and then over one word. Working on the line itself keeps the
  // spaces inside a value: skipping 4 words of "expect text Title = Level  5" leaves "Level  5"
  // with both spaces.
  std::size_t pos = 0;
  for (std::size_t i = 0; i < skip; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return {};
  }
  pos = line.find_first_not_of(" \t", pos);
  if (pos == std::string::npos) return {};
  std::size_t end = line.find_last_not_of(" \t\r");
  return line.substr(pos, end - pos + 1);
}

// One parser serves a whole script. `parseReplay` advances `line` before each call, and `fail`
// puts that number into the error.
struct Parser {
  const std::string& file;
  ReplayError& error;
  int line = 0;
  // Returns false in every case, so a check can report and leave with a single `return fail(...)`.
  bool fail(const std::string& reason) {
    error = {file, line, reason};
    return false;
  }
  // Reads the words without a bounds check, so the argument count must have been checked before
  // the call.
  bool floats(const std::vector<std::string>& w, std::size_t from, std::size_t n, float* out) {
    for (std::size_t i = 0; i < n; ++i) {
      if (!toFloat(w[from + i], out[i])) return fail("'" + w[from + i] + "' is not a number");
    }
    return true;
  }
  // A time in seconds: not negative, at most a day (non-finite numbers never get this far).
  bool duration(float v, const char* what) {
    if (v < 0) return fail(std::string(what) + " must not be negative");
    if (v > kMaxSeconds) return fail(std::string(what) + " must not be longer than a day (86400 seconds)");
    return true;
  }

  // Needs at least one word ahead of any '#', because `w[0]` is read unchecked; `parseReplay`
  // skips the lines that have none. On failure `c` may be partly filled and must be dropped.
  bool parse(const std::string& raw, ReplayCommand& c) {
    // A '#' cuts the line wherever it stands, so names and values cannot contain one.
    std::string text = raw.substr(0, raw.find('#'));
    auto w = words(text);
    const std::string& verb = w[0];
    // Arguments only, without the verb, which makes `w[n]` the last word.
    std::size_t n = w.size() - 1;
    using K = ReplayCommand::Kind;
    float f[6] = {};
    auto arity = [&](std::size_t want) {
      if (n != want) return fail("'" + verb + "' takes " + std::to_string(want) + " argument(s), got " + std::to_string(n));
      return true;
    };
    if (verb == "wait") {
      c.kind = K::Wait;
      // The chain stops at the first check that fails, and that check has filled the error. The
      // comma expression stores the value and yields true.
      return arity(1) && floats(w, 1, 1, f) && duration(f[0], "wait") && ((c.seconds = f[0]), true);
    }
    if (verb == "frames") {
      c.kind = K::Frames;
      if (!arity(1)) return false;
      if (!toInt(w[1], c.frames) || c.frames < 0) return fail("'" + w[1] + "' is not a frame count");
      return true;
    }
    if (verb == "tap") {
      c.kind = K::Tap;
      return arity(2) && floats(w, 1, 2, f) && ((c.a = {f[0], f[1]}), true);
    }
    if (verb == "down" || verb == "move") {
      c.kind = verb == "down" ? K::Down : K::Move;
      // "move F X Y", "move X Y S" and "move F X Y S": with three numbers, a first one that is a
      // finger (0-9) names the finger; otherwise the third is the time.
      auto isFinger = [](const std::string& word) {
        int v = 0;
        return toInt(word, v) && v >= 0 && v <= 9;
      };
      // `at` is the index of X among the words. "move 5 300 200" puts finger 5 at (300, 200),
      // while "move 540 960 0.5" takes finger 0 there in half a second. A timed move to an X that
      // reads as a finger, such as 7, needs the four-number form.
      std::size_t at = 1;
      bool timed = false;
      if (n == 2) {
      } else if (n == 3 && (verb == "down" || isFinger(w[1]))) {
        if (!toInt(w[1], c.finger) || c.finger < 0 || c.finger > 9) return fail("'" + w[1] + "' is not a finger (0-9)");
        at = 2;
      } else if (n == 3 && verb == "move") {
        timed = true;
      } else if (n == 4 && verb == "move") {
        if (!toInt(w[1], c.finger) || c.finger < 0 || c.finger > 9) return fail("'" + w[1] + "' is not a finger (0-9)");
        at = 2;
        timed = true;
      } else {
        return fail("'" + verb + "' takes [FINGER] X Y" + std::string(verb == "move" ? " [SECONDS]" : ""));
      }
      if (!floats(w, at, 2, f)) return false;
      // Stored before the time is read, because that read overwrites `f[0]`.
      c.a = {f[0], f[1]};
      if (timed) {
        if (!floats(w, at + 2, 1, f) || !duration(f[0], "move time")) return false;
        c.seconds = f[0];
      }
      return true;
    }
    if (verb == "up") {
      c.kind = K::Up;
      if (n > 1) return fail("'up' takes [FINGER]");
      if (n == 1 && (!toInt(w[1], c.finger) || c.finger < 0 || c.finger > 9)) return fail("'" + w[1] + "' is not a finger (0-9)");
      return true;
    }
    if (verb == "drag") {
      c.kind = K::Drag;
      if (!arity(5) || !floats(w, 1, 5, f) || !duration(f[4], "drag time")) return false;
      c.a = {f[0], f[1]};
      c.b = {f[2], f[3]};
      c.seconds = f[4];
      return true;
    }
    if (verb == "hold") {
      c.kind = K::Hold;
      if (!arity(3) || !floats(w, 1, 3, f) || !duration(f[2], "hold time")) return false;
      c.a = {f[0], f[1]};
      c.seconds = f[2];
      return true;
    }
    if (verb == "await") {
      c.kind = K::Await;
      // The name is word 1, so the number is read from word 2.
      if (!arity(2) || !floats(w, 2, 1, f) || !duration(f[0], "await time")) return false;
      c.name = w[1];
      c.seconds = f[0];
      return true;
    }
    if (verb == "press" || verb == "key" || verb == "screenshot") {
      c.kind = verb == "press" ? K::Press : verb == "key" ? K::Key : K::Screenshot;
      if (!arity(1)) return false;
      c.name = w[1];
      return true;
    }
    if (verb == "accel") {
      c.kind = K::Accel;
      if (!arity(3) || !floats(w, 1, 3, f)) return false;
      c.accel = {f[0], f[1], f[2]};
      return true;
    }
    if (verb == "shake") {
      c.kind = K::Shake;
      return arity(1) && floats(w, 1, 1, f) && duration(f[0], "shake time") && ((c.seconds = f[0]), true);
    }
    if (verb == "orient") {
      c.kind = K::Orient;
      if (!arity(1)) return false;
      // `Runner` does not look at what `setOrientation` returns, so an unknown word has to be
      // caught here.
      static const char* kNames[] = {"portrait", "upside-down", "landscape-left", "landscape-right", "face-up", "face-down"};
      for (const char* k : kNames) {
        if (w[1] == k) {
          c.name = w[1];
          return true;
        }
      }
      return fail("unknown orientation '" + w[1] + "'");
    }
    if (verb == "ad") {
      c.kind = K::Ad;
      if (n != 2 || w[1] != "next" || (w[2] != "complete" && w[2] != "error" && w[2] != "close")) {
        return fail("'ad' takes: next complete|error|close");
      }
      c.name = w[2];
      return true;
    }
    if (verb == "expect") {
      c.kind = K::Expect;
      using E = ReplayCommand::Expect;
      if (n == 0) return fail("'expect' needs what to expect");
      const std::string& what = w[1];
      if (what == "solved" || what == "unsolved") {
        if (n != 1) return fail("'expect " + what + "' takes no argument");
        c.expect = what == "solved" ? E::Solved : E::Unsolved;
        return true;
      }
      if (what == "stars") {
        c.expect = E::Stars;
        if (n != 2 || !toInt(w[2], c.number) || c.number < 0 || c.number > 3) return fail("'expect stars' takes 0 to 3");
        return true;
      }
      if (what == "key" || what == "text") {
        c.expect = what == "key" ? E::Key : E::Text;
        // The '=' must stand as a word of its own: "coins=5" is refused. The value may be left
        // out, and then an empty string is expected.
        if (n < 3 || w[3] != "=") return fail("'expect " + what + "' takes NAME = VALUE");
        c.name = w[2];
        c.value = restAfter(text, 4);
        return true;
      }
      if (what == "visible" || what == "hidden") {
        c.expect = what == "visible" ? E::Visible : E::Hidden;
        if (n != 2) return fail("'expect " + what + "' takes NAME");
        c.name = w[2];
        return true;
      }
      if (what == "log") {
        c.expect = E::Log;
        c.value = restAfter(text, 2);
        if (c.value.empty()) return fail("'expect log' takes a text");
        return true;
      }
      return fail("unknown expectation '" + what + "'");
    }
    return fail("unknown command '" + verb + "'");
  }
};

}  // namespace

std::optional<ReplayScript> parseReplay(const std::string& text, const std::string& fileName, ReplayError& error) {
  ReplayScript script;
  script.file = fileName;
  Parser p{fileName, error};
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    // Counted before blank and comment lines are skipped, so the numbers in messages match the
    // file.
    ++p.line;
    std::string body = raw.substr(0, raw.find('#'));
    if (words(body).empty()) continue;
    ReplayCommand c;
    c.line = p.line;
    if (!p.parse(raw, c)) return std::nullopt;
    script.commands.push_back(std::move(c));
  }
  return script;
}

// Reads the file in pieces up to the size limit and hands the text to `parseReplay`, with the path
// as the name used in messages.
std::optional<ReplayScript> loadReplay(const std::string& path, ReplayError& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = {path, 0, std::string("cannot open the replay file (") + std::strerror(errno) + ")"};
    return std::nullopt;
  }
  std::string text;
  char buf[64 * 1024];
  for (;;) {
    // A read may return fewer bytes than asked for; only 0 means the end of the file.
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    // A signal can interrupt a read before it delivers anything, so that case is tried again. For
    // other errors the message is built before the descriptor is closed, since closing may change
    // `errno`.
    if (n < 0) {
      if (errno == EINTR) continue;
      // A directory, for one, opens but does not read.
      error = {path, 0, std::string("cannot read the replay file (") + std::strerror(errno) + ")"};
      ::close(fd);
      return std::nullopt;
    }
    // Tested before appending, so the text never grows past the limit; a file of exactly 4 MiB
    // still passes.
    if (text.size() + static_cast<std::size_t>(n) > kMaxReplayBytes) {
      error = {path, 0, "cannot read the replay file: it is larger than " +
                            std::to_string(kMaxReplayBytes / (1024 * 1024)) + " MiB"};
      ::close(fd);
      return std::nullopt;
    }
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return parseReplay(text, path, error);
}

namespace {

struct Runner {
  const ReplayScript& script;
  ReplayWorld& world;
  ReplayOutcome out;
  // Where each finger was last put, all starting at (0, 0). Lifting a finger does not reset its
  // entry.
  Vec2 fingerPos[10] = {};

  // Runs frames and counts them in one place, so `framesRun` stays right as long as commands go
  // through here. Zero frames, as from "wait 0", do nothing.
  void frames(int n) {
    if (n <= 0) return;
    world.runFrames(n);
    out.framesRun += n;
  }
  void failAt(const ReplayCommand& c, const std::string& what) {
    out.failures.push_back(script.file + ":" + std::to_string(c.line) + ": " + what);
  }
  // Moves a finger from its position to `to` over `seconds`, one step a frame.
  void glide(int finger, Vec2 to, float seconds) {
    // At least one step, so a move with no time still reaches its end. Each point is worked out
    // from the start rather than from the last point, so rounding does not add up: 0.05 s gives 3
    // steps, at 1/3, 2/3 and the full way.
    int n = std::max(1, framesFor(seconds));
    Vec2 from = fingerPos[finger];
    for (int i = 1; i <= n; ++i) {
      Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(n));
      world.fingerMove(finger, p);
      frames(1);
    }
    fingerPos[finger] = to;
  }
  // The frames between down and up let the game see the press before the release.
  void tapAt(Vec2 p) {
    world.fingerDown(0, p);
    fingerPos[0] = p;
    frames(2);
    world.fingerUp(0);
    frames(2);
  }

  void run(const ReplayCommand& c) {
    using K = ReplayCommand::Kind;
    using E = ReplayCommand::Expect;
    switch (c.kind) {
      case K::Wait: frames(framesFor(c.seconds)); break;
      case K::Frames: frames(c.frames); break;
      case K::Tap: tapAt(c.a); break;
      case K::Down:
        world.fingerDown(c.finger, c.a);
        fingerPos[c.finger] = c.a;
        frames(1);
        break;
      case K::Move:
        // A timed move glides from the finger's last position; one without a time jumps there in a
        // single frame.
        if (c.seconds > 0) {
          glide(c.finger, c.a, c.seconds);
        } else {
          world.fingerMove(c.finger, c.a);
          fingerPos[c.finger] = c.a;
          frames(1);
        }
        break;
      case K::Up:
        world.fingerUp(c.finger);
        frames(1);
        break;
      // The finger rests for two frames at the start and one at the end before it lifts. A drag of
      // 1 s takes 2 + 60 + 1 + 2 = 65 frames.
      case K::Drag:
        world.fingerDown(0, c.a);
        fingerPos[0] = c.a;
        frames(2);
        glide(0, c.b, c.seconds);
        frames(1);
        world.fingerUp(0);
        frames(2);
        break;
      case K::Hold:
        world.fingerDown(0, c.a);
        fingerPos[0] = c.a;
        // Even "hold 0" keeps the finger down for one frame.
        frames(std::max(1, framesFor(c.seconds)));
        world.fingerUp(0);
        frames(1);
        break;
      case K::Press: {
        // The point is looked up when the command runs, so a moving object is tapped where it is
        // at that moment. A missing one is recorded as a failure and the script goes on.
        auto p = world.screenPointOf(c.name);
        if (!p) {
          failAt(c, "press " + c.name + ": no visible widget or object of that name");
          break;
        }
        tapAt(*p);
        break;
      }
      case K::Await: {
        // A frame at a time until it shows, for things that come when the game says (the gems
        // of a round), not at a time the replay could know.
        const int limit = framesFor(c.seconds);
        int n = 0;
        // Looks before it runs a frame, so something already visible costs no time.
        while (!world.isVisible(c.name) && n < limit) {
          frames(1);
          ++n;
        }
        // Asked again because the last frame allowed may be the one that brought it up.
        if (!world.isVisible(c.name)) {
          char within[32];
          std::snprintf(within, sizeof within, "%g", static_cast<double>(c.seconds));
          failAt(c, "await " + c.name + ": not visible within " + within + " s");
        }
        break;
      }
      // Runs no frame, and the value holds until another command changes it.
      case K::Accel: world.setAcceleration(c.accel); break;
      case K::Shake: {
        int n = std::max(1, framesFor(c.seconds));
        // Even frames set (3, 0.5, 0) and odd ones (-3, -2.5, 0), so the direction flips on every
        // frame.
        for (int i = 0; i < n; ++i) {
          float s = (i % 2 == 0) ? 3.0f : -3.0f;
          world.setAcceleration({s, -1.0f + s * 0.5f, 0.0f});
          frames(1);
        }
        // Back to plain downward gravity, so that the shake does not carry on into the next
        // command.
        world.setAcceleration({0, -1, 0});
        break;
      }
      case K::Orient: world.setOrientation(c.name); break;
      case K::Key:
        world.key(c.name, true);
        frames(1);
        world.key(c.name, false);
        frames(1);
        break;
      case K::Screenshot:
        if (!world.screenshot(c.name)) failAt(c, "screenshot " + c.name + ": could not be written");
        break;
      case K::Ad:
        if (!world.scriptNextAd(c.name)) failAt(c, "ad next " + c.name + ": not supported by this mode");
        break;
      // Expectations run no frames: they judge the world as the last command left it.
      case K::Expect:
        switch (c.expect) {
          case E::Solved:
            if (!world.isSolved()) failAt(c, "expected solved, saw unsolved");
            break;
          case E::Unsolved:
            if (world.isSolved()) failAt(c, "expected unsolved, saw solved");
            break;
          case E::Stars: {
            int s = world.starsShown();
            if (s != c.number) failAt(c, "expected stars " + std::to_string(c.number) + ", saw " + std::to_string(s));
            break;
          }
          case E::Key: {
            std::string v = world.storeValue(c.name);
            if (v != c.value) failAt(c, "expected key " + c.name + " = " + c.value + ", saw '" + v + "'");
            break;
          }
          case E::Text: {
            auto t = world.textOf(c.name);
            if (!t) {
              failAt(c, "expected text " + c.name + " = " + c.value + ", saw no text of that name");
            } else if (*t != c.value) {
              // Texts must match exactly, including case and inner spaces.
              failAt(c, "expected text " + c.name + " = " + c.value + ", saw '" + *t + "'");
            }
            break;
          }
          case E::Visible:
            if (!world.isVisible(c.name)) failAt(c, "expected " + c.name + " visible, saw it hidden or missing");
            break;
          case E::Hidden:
            if (world.isVisible(c.name)) failAt(c, "expected " + c.name + " hidden, saw it visible");
            break;
          case E::Log:
            if (!world.logContains(c.value)) failAt(c, "expected a log line containing '" + c.value + "', saw none");
            break;
        }
        break;
    }
  }
};

}  // namespace

// Runs the commands in script order, each starting from the state the one before it left. An empty
// script runs no frames and counts as passed.
ReplayOutcome runReplay(const ReplayScript& script, ReplayWorld& world) {
  Runner r{script, world, {}};
  for (const auto& c : script.commands) r.run(c);
  return r.out;
}

}  // namespace outwit::app
