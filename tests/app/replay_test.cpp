// Replay scripts: parsing (good and malformed lines) and what running them does to a world.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <stdlib.h>
#include <unistd.h>

#include "app/replay.h"

using namespace outwit;
using namespace outwit::app;

namespace {

// A world that records the input it receives and answers expectations from fields.
struct FakeWorld : ReplayWorld {
  // Input is kept as text in order of arrival. Frames are only counted, so a test sees how many
  // ran but not between which events.
  std::vector<std::string> events;
  int frames = 0;
  bool solved = false;
  int stars = 0;
  std::map<std::string, std::string> keys, texts;
  std::map<std::string, Vec2> widgets;
  void runFrames(int n) override { frames += n; }
  void fingerDown(int f, Vec2 p) override { events.push_back("down " + std::to_string(f) + " " + str(p)); }
  void fingerMove(int f, Vec2 p) override { events.push_back("move " + std::to_string(f) + " " + str(p)); }
  void fingerUp(int f) override { events.push_back("up " + std::to_string(f)); }
  // Records x alone, cut to a whole number; the other two axes are not checked by any test here.
  void setAcceleration(Vec3 g) override { events.push_back("accel " + std::to_string(static_cast<int>(g.x))); }
  bool setOrientation(const std::string& n) override {
    events.push_back("orient " + n);
    return true;
  }
  void key(const std::string& n, bool d) override { events.push_back(std::string(d ? "key down " : "key up ") + n); }
  // An empty result stands for a widget that does not exist, which is what makes "press Missing"
  // fail.
  std::optional<Vec2> screenPointOf(const std::string& n) override {
    auto it = widgets.find(n);
    if (it == widgets.end()) return std::nullopt;
    return it->second;
  }
  bool screenshot(const std::string&) override { return true; }
  bool scriptNextAd(const std::string& o) override {
    events.push_back("ad " + o);
    return true;
  }
  bool isSolved() override { return solved; }
  int starsShown() override { return stars; }
  // Indexing the map gives an empty string for an unknown key, and adds that key as a side effect.
  std::string storeValue(const std::string& k) override { return keys[k]; }
  std::optional<std::string> textOf(const std::string& n) override {
    auto it = texts.find(n);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
  // Visibility and position share one map: a widget that has a screen point is also visible.
  bool isVisible(const std::string& n) override { return widgets.count(n) != 0; }
  bool logContains(const std::string&) override { return false; }
  // The casts cut towards zero instead of rounding, so a point at 66.67 is recorded as 66.
  // Expected strings have to allow for this.
  static std::string str(Vec2 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }
};

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// parse the test carries on with an empty script instead of reading an empty optional.
ReplayScript parseOk(const std::string& text) {
  ReplayError err;
  auto s = parseReplay(text, "t.replay", err);
  EXPECT_TRUE(s.has_value()) << err.message();
  return s.value_or(ReplayScript{});
}

}  // namespace

TEST(Replay, MalformedLinesNameFileLineAndReason) {
  struct Case {
    std::string text;
    int line;
    std::string reason;
  };
  const Case cases[] = {
      {"wait 1\nfly 3\n", 2, "unknown command 'fly'"},
      {"tap 10\n", 1, "takes 2 argument"},
      {"tap ten 20\n", 1, "'ten' is not a number"},
      {"# only a comment\n\nwait -1\n", 3, "must not be negative"},
      {"frames 2.5\n", 1, "not a frame count"},
      {"orient sideways\n", 1, "unknown orientation"},
      {"expect stars 4\n", 1, "0 to 3"},
      {"expect key Level 3\n", 1, "NAME = VALUE"},
      {"expect rainbows\n", 1, "unknown expectation"},
      {"down 12 5 5\n", 1, "not a finger"},
      {"ad next maybe\n", 1, "next complete|error|close"},
      {"tap 1 nan\n", 1, "not a number"},
      // Times that are not finite, or longer than a day, are refused in every command that takes one.
      {"wait 40000000\n", 1, "longer than a day"},
      {"wait 1e30\n", 1, "longer than a day"},
      {"wait 86400.5\n", 1, "longer than a day"},
      {"wait 1e40\n", 1, "'1e40' is not a number"},
      {"wait inf\n", 1, "'inf' is not a number"},
      {"wait nan\n", 1, "'nan' is not a number"},
      {"frames 1\nhold 10 10 40000000\n", 2, "hold time must not be longer than a day"},
      {"hold 10 10 -inf\n", 1, "not a number"},
      {"drag 0 0 100 0 1e30\n", 1, "drag time must not be longer than a day"},
      {"move 1 40 20 40000000\n", 1, "move time must not be longer than a day"},
      {"move 1 40 20 nan\n", 1, "not a number"},
      {"shake 1e30\n", 1, "shake time must not be longer than a day"},
      {"await Gem\n", 1, "takes 2 argument"},
      {"await Gem soon\n", 1, "'soon' is not a number"},
      {"await Gem -1\n", 1, "await time must not be negative"},
  };
  for (const auto& c : cases) {
    ReplayError err;
    EXPECT_FALSE(parseReplay(c.text, "t.replay", err).has_value()) << c.text;
    EXPECT_EQ(err.line, c.line) << c.text;
    EXPECT_NE(err.message().find(c.reason), std::string::npos) << err.message();
    // rfind with position 0 looks only at the start of the string, so this checks that the message
    // begins with the file and line, such as "t.replay:2: ".
    EXPECT_EQ(err.message().rfind("t.replay:" + std::to_string(c.line) + ": ", 0), 0u) << err.message();
  }
}

TEST(Replay, CommandsDriveTheWorld) {
  FakeWorld w;
  // The press has to land on this point, so 100,1800 must turn up in the events as a touch of
  // finger 0.
  w.widgets["OptionsButton"] = {100, 1800};
  auto s = parseOk(
      "wait 0.5   # 30 frames\n"
      "tap 540 960\n"
      "down 1 10 20\n"
      "move 1 40 20 0.05\n"
      "up 1\n"
      "press OptionsButton\n"
      "orient upside-down\n"
      "key space\n"
      "ad next error\n");
  auto out = runReplay(s, w);
  EXPECT_TRUE(out.ok());
  // The timed move lasts 0.05 s, or 3 frames at 60 per second. Finger 1 starts at x 10 and has 30
  // to cover, which gives 20, 30 and 40. The wait leaves no event behind.
  const std::vector<std::string> expected = {
      "down 0 540,960", "up 0", "down 1 10,20", "move 1 20,20", "move 1 30,20", "move 1 40,20", "up 1",
      "down 0 100,1800", "up 0", "orient upside-down", "key down space", "key up space", "ad error"};
  EXPECT_EQ(w.events, expected);
  EXPECT_EQ(out.framesRun, w.frames);
  // The terms follow the script: 30 for the wait, 4 for the tap, 1 for down, 3 for the move, 1 for
  // up, 4 for the press and 2 for the three commands left, 45 in all.
  EXPECT_EQ(w.frames, 30 + 4 + 1 + 3 + 1 + 4 + 2);
}

// Three numbers can be read in two ways: "2 690 1200" is a finger and a point, "690 1200 0.05" a
// point and a time. Both readings are held fixed here, along with the shortest and the longest
// form.
TEST(Replay, MoveTakesItsFingerAndItsTimeInEveryDocumentedForm) {
  struct Case {
    const char* line;
    std::vector<std::string> events;
  };
  // Each finger starts at x 180, so a timed move covers 510 in 3 frames, 170 at a time: 350, 520,
  // 690. Without a time the finger jumps there in one event.
  const Case cases[] = {
      {"move 690 1200\n", {"move 0 690,1200"}},
      {"move 2 690 1200\n", {"move 2 690,1200"}},
      {"move 690 1200 0.05\n", {"move 0 350,1200", "move 0 520,1200", "move 0 690,1200"}},
      {"move 1 690 1200 0.05\n", {"move 1 350,1200", "move 1 520,1200", "move 1 690,1200"}},
  };
  for (const auto& c : cases) {
    FakeWorld w;
    auto out = runReplay(parseOk(std::string("down 0 180 1200\ndown 1 180 1200\ndown 2 180 1200\n") + c.line), w);
    EXPECT_TRUE(out.ok()) << c.line;
    // Skips the three "down" events that put the fingers in place, leaving only what the line
    // under test produced.
    const std::vector<std::string> moves(w.events.begin() + 3, w.events.end());
    EXPECT_EQ(moves, c.events) << c.line;
  }
}

TEST(Replay, DragMovesInFrameStepsAndShakeRestoresGravity) {
  FakeWorld w;
  // A third of 100 is 33.33, so the drag passes 33.33 and 66.67, which the fake world records as
  // 33 and 66.
  auto out = runReplay(parseOk("drag 0 0 100 0 0.05\nshake 0.05\n"), w);
  ASSERT_TRUE(out.ok());
  // 0.05 s = 3 frames of movement, then the finger is lifted; shake alternates and ends at rest.
  const std::vector<std::string> expected = {"down 0 0,0", "move 0 33,0", "move 0 66,0", "move 0 100,0", "up 0",
                                             "accel 3",    "accel -3",    "accel 3",     "accel 0"};
  EXPECT_EQ(w.events, expected);
}

TEST(Replay, ExpectationsReportWhatWasSeen) {
  FakeWorld w;
  w.solved = false;
  w.stars = 2;
  w.keys["Level"] = "3";
  w.texts["LevelCaption"] = "Level 3";
  // Failed expectations do not end the run: five of these eight lines fail, the last among them,
  // and each adds one entry in script order.
  auto out = runReplay(parseOk("expect unsolved\n"
                               "expect solved\n"
                               "expect stars 3\n"
                               "expect key Level = 3\n"
                               "expect key Level = 4\n"
                               "expect text LevelCaption = Level 3\n"
                               "expect visible NextLevelButton\n"
                               "press Missing\n"),
                       w);
  // The size must be certain before the entries are indexed, so a mismatch stops the test here.
  ASSERT_EQ(out.failures.size(), 5u);
  EXPECT_EQ(out.failures[0], "t.replay:2: expected solved, saw unsolved");
  EXPECT_EQ(out.failures[1], "t.replay:3: expected stars 3, saw 2");
  EXPECT_EQ(out.failures[2], "t.replay:5: expected key Level = 4, saw '3'");
  EXPECT_EQ(out.failures[3], "t.replay:7: expected NextLevelButton visible, saw it hidden or missing");
  EXPECT_NE(out.failures[4].find("t.replay:8: press Missing"), std::string::npos);
}

TEST(Replay, TimesUpToADayRunTheirFrames) {
  struct Case {
    const char* text;
    int frames;
  };
  // At 60 frames per second a day is 5,184,000 frames, which the fake world only adds up. A hold
  // runs one frame more than its time, and a time of 0 still counts as one frame, so "hold 1 1 0"
  // runs 2.
  const Case cases[] = {
      {"wait 86400\n", 86400 * 60},
      {"wait 0\n", 0},
      {"wait 0.5\n", 30},
      {"hold 1 1 86400\n", 86400 * 60 + 1},
      {"hold 1 1 0\n", 1 + 1},
  };
  for (const auto& c : cases) {
    FakeWorld w;
    auto out = runReplay(parseOk(c.text), w);
    // The replay's own count and the world's are checked separately, so frames that are run but
    // not reported would show.
    EXPECT_EQ(out.framesRun, c.frames) << c.text;
    EXPECT_EQ(w.frames, c.frames) << c.text;
  }
}

TEST(Replay, FilesThatCannotBeReadAreErrorsOfLineZero) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / "outwit-replay-XXXXXX").string();
  // mkdtemp replaces the X characters inside the string's own buffer, so tmpl holds the real
  // directory name only after this call.
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  // The stream is a temporary that closes at the end of its statement, so the bytes are written
  // out before the path is handed on.
  const auto write = [&dir](const char* name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
  };
  // A comment line of 1 KiB, repeated up to the limit of 4 MiB (and one byte past it).
  const std::string kib = "#" + std::string(1022, '.') + "\n";
  std::string atLimit;
  for (int i = 0; i < 4 * 1024; ++i) atLimit += kib;
  struct Case {
    std::string path;
    const char* reason;  // nullptr: reads and parses
  };
  // For limit.replay one comment line is taken off and a command line of the same size added: 8
  // characters, 1015 dots and a newline make 1024. The file is thus exactly 4 MiB, while
  // over.replay has a single byte more.
  const Case cases[] = {
      {(dir / "missing.replay").string(), "cannot open the replay file"},
      {dir.string(), "cannot read the replay file"},
      {"/dev/zero", "cannot read the replay file: it is larger than 4 MiB"},
      {write("over.replay", atLimit + "\n"), "cannot read the replay file: it is larger than 4 MiB"},
      // Exactly 4 MiB, its last line a command.
      {write("limit.replay", atLimit.substr(kib.size()) + "wait 1 #" + std::string(kib.size() - 9, '.') + "\n"),
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ReplayError err;
    const auto script = loadReplay(c.path, err);
    if (c.reason == nullptr) {
      ASSERT_TRUE(script.has_value()) << err.message();
      ASSERT_EQ(script->commands.size(), 1u);
      // The command follows 4095 comment lines, so its number, 4096, shows that the file was read
      // through to its last line.
      EXPECT_EQ(script->commands[0].line, 4 * 1024);
      continue;
    }
    EXPECT_FALSE(script.has_value());
    EXPECT_EQ(err.line, 0);
    EXPECT_EQ(err.message().rfind(c.path + ":0: " + c.reason, 0), 0u) << err.message();
  }
  std::error_code ec;
  // The overload with an error code does not throw, so a failed cleanup cannot fail the test.
  fs::remove_all(dir, ec);
}

TEST(Replay, AwaitRunsFramesUntilTheThingShowsOrItsTimeIsUp) {
  // A world in which a widget shows from a given frame on.
  struct Later : FakeWorld {
    int showsAt = 0;
    // Visibility depends on the frame count that runFrames raises, so the widget appears only
    // because the replay runs frames.
    bool isVisible(const std::string& n) override { return n == "Gem" && frames >= showsAt; }
  };
  Later w;
  w.showsAt = 25;
  // The limit of 1 s allows 60 frames, but the wait must end at 25. runFrames adds its whole
  // argument at once, so checking less often than every frame could overshoot.
  auto out = runReplay(parseOk("await Gem 1\n"), w);
  EXPECT_TRUE(out.ok());
  EXPECT_EQ(w.frames, 25) << "no frame more than it takes";
  Later never;
  never.showsAt = 1000;
  // The await gives up after 0.5 s, or 30 frames, and is reported as a failure. The wait after it
  // still runs its 6 frames, which makes 36.
  out = runReplay(parseOk("await Gem 0.5\nwait 0.1\n"), never);
  ASSERT_EQ(out.failures.size(), 1u);
  EXPECT_NE(out.failures[0].find("t.replay:1: await Gem: not visible within 0.5 s"), std::string::npos) << out.failures[0];
  EXPECT_EQ(never.frames, 30 + 6);
}

