// The outwit executable's command line, run as a real process.
#include <array>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

#include "levels/registry.h"
#include "platform/raw_server.h"

namespace {

// An exitCode of -1 means there is no normal exit status: the shell could not be started or the
// process was ended by a signal. No test expects -1, so both cases fail.
struct Result {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// The arguments pass through a shell, so a caller must quote a value that contains spaces, as in
// 'Nickname=Big Brain'. The redirection comes last and applies to the whole command.
Result runOutwit(const std::string& args) {
  std::string cmd = std::string(OUTWIT_BINARY_DIR) + "/outwit " + args + " 2>&1";
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  // The pipe has been read to its end by now, so the child cannot block on a full pipe while
  // pclose waits for it. The result is a wait status and needs the macros: an exit with 2 is not
  // the plain number 2 here.
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string tempDataDir() {
  // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
  // pointer to a literal. A new directory for each call keeps one run's saved store out of the
  // next.
  char tmpl[] = "/tmp/outwit-cli-XXXXXX";
  char* d = mkdtemp(tmpl);
  return d ? std::string(d) : std::string("/tmp");
}

}  // namespace

// Fixes the split between exit code 0, for help, version and a finished run, and 2, for a command
// line that is refused. Messages are matched as substrings, so other output around them does not
// matter.
TEST(CommandLine, ExitCodesAndMessages) {
  struct Case {
    std::string args;
    int exitCode;
    std::string mustContain;
  };
  const std::string dir = tempDataDir();
  const Case cases[] = {
      {"--help", 0, "Usage: outwit"},
      {"--version", 0, "outwit 0."},
      {"--mode no-such-mode --headless", 2, "unknown mode 'no-such-mode'"},
      {"--frames banana --headless", 2, "--frames"},
      {"--no-such-flag", 2, "Run 'outwit --help'"},
      {"--mode demo --headless --frames 5 --data-dir " + dir, 0, "ran 5 frames"},
  };
  for (const auto& c : cases) {
    Result r = runOutwit(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.mustContain), std::string::npos) << c.args << "\n" << r.output;
  }
}

namespace {

// Returns the path even when the file could not be opened, which lets callers build an argument
// string around the call.
std::string writeFile(const std::string& dir, const std::string& name, const std::string& text) {
  std::string path = dir + "/" + name;
  FILE* f = fopen(path.c_str(), "w");
  if (f) {
    fputs(text.c_str(), f);
    fclose(f);
  }
  return path;
}

// An unreadable file gives an empty string. For the report test that is enough, since the JSON
// parser rejects empty input and the test stops there.
std::string readFile(const std::string& path) {
  std::string s;
  FILE* f = fopen(path.c_str(), "r");
  if (!f) return s;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), f)) s.append(buf.data(), n);
  fclose(f);
  return s;
}

}  // namespace

// Passes no --mode at all; the mode is read back from the summary printed at the end of the run.
TEST(CommandLine, PuzzleIsTheDefaultMode) {
  Result r = runOutwit("--headless --frames 90 --data-dir " + tempDataDir());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("ran 90 frames of mode puzzle"), std::string::npos) << r.output;
}

TEST(CommandLine, BadValuesAreClearErrors) {
  const std::string dir = tempDataDir();
  const std::string replay = writeFile(dir, "ok.replay", "wait 0.1\n");
  struct Case {
    std::string args;
    std::string mustContain;
  };
  // Levels 0 and 101 sit just outside the range 1 to 100. A directory can be opened but not read,
  // hence a different message from the missing file. /dev/zero has no end, so the size limit has
  // to act during reading. In long.replay the first wait is valid, which makes the reported
  // position 2 meaningful.
  const Case cases[] = {
      {"--headless --level 0", "--level"},
      {"--headless --level 101", "--level"},
      {"--headless --level seven", "--level"},
      {"--headless --mode arena --level 3", "the arena mode has levels 1 to 2"},
      {"--headless --set Level", "not KEY=VALUE"},
      {"--headless --set =4", "empty key"},
      {"--headless --ads sometimes", "--ads"},
      {"--headless --time-url ftp://time.example", "--time-url"},
      {"--replay " + replay, "--replay needs --headless"},
      {"--headless --replay " + dir + "/missing.replay", "cannot open the replay file"},
      {"--headless --replay " + dir, "cannot read the replay file"},
      {"--headless --replay /dev/zero", "larger than 4 MiB"},
      {"--headless --replay " + writeFile(dir, "long.replay", "wait 1\nwait 40000000\n"),
       "long.replay:2: wait must not be longer than a day"},
      {"--headless --scale nan", "--scale: Value nan is not a number"},
      {"--headless --scale 0.1", "--scale"},
      {"--headless --frames 5 --report " + dir + "/no/such/dir/r.json --data-dir " + dir, "cannot write the report"},
  };
  for (const auto& c : cases) {
    Result r = runOutwit(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.mustContain), std::string::npos) << c.args << "\n" << r.output;
  }
}

// A failed expectation gives exit code 1, unlike the 2 for input that cannot be used. The script's
// opening comment counts as its first line, so the deliberate mismatch is on the tenth.
TEST(CommandLine, ReplayThatFailsNamesTheLine) {
  const std::string dir = tempDataDir();
  const std::string replay = writeFile(dir, "options.replay",
                                       "# open the options, look, close them\n"
                                       "press OptionsButton\n"
                                       "wait 0.5\n"
                                       "expect visible OptionsReturnButton\n"
                                       "expect visible SoundToggle\n"
                                       "press OptionsReturnButton\n"
                                       "wait 0.6\n"
                                       "expect hidden OptionsReturnButton\n"
                                       "expect visible OptionsButton\n"
                                       "expect key Level = 2   # on purpose: the store says 1\n");
  Result r = runOutwit("--headless --set _timer=Standby --replay " + replay + " --data-dir " + dir);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find(replay + ":10: expected key Level = 2, saw '1'"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find(":4:"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find(":8:"), std::string::npos) << r.output;
}

// The first command is valid, so the error must point at the second line. Exit code 2 separates a
// script that does not parse from one that runs and fails.
TEST(CommandLine, MalformedReplayIsExitTwoWithFileAndLine) {
  const std::string dir = tempDataDir();
  const std::string replay = writeFile(dir, "bad.replay", "wait 1\npress\n");
  Result r = runOutwit("--headless --set _timer=Standby --replay " + replay + " --data-dir " + dir);
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find(replay + ":2: 'press' takes 1 argument"), std::string::npos) << r.output;
}

// The expectations run inside the game and a failed one would give exit code 1, so checking for 0
// is enough to cover all six. The last pair, mute=1, has no --set of its own: one --set accepts
// several pairs.
TEST(CommandLine, LevelAndSetAreWrittenAfterTheStartUpMigrations) {
  const std::string dir = tempDataDir();
  const std::string replay = writeFile(dir, "level.replay",
                                       "expect key Level = 7\n"
                                       "expect text LevelCaption = Level 7\n"
                                       "expect key HintInt = 9\n"
                                       "expect key Update005 = 1\n"
                                       "expect key Nickname = Big Brain\n"
                                       "expect key mute = 1\n");
  // A fresh store is wiped by the start-up migrations; the command line's writes come after.
  Result r = runOutwit("--headless --replay " + replay + " --data-dir " + dir +
                       " --level 7 --set HintInt=9 --set 'Nickname=Big Brain' mute=1");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(CommandLine, ReportIsJsonWithTheRunsOutcome) {
  // A level still to build that has a built level after it: its card moves on to that one.
  int from = 0, to = 0;
  // Finds the first missing level with a built one after it. If 40 and 41 were missing and 42
  // built, from would be 40 and to 42. When nothing built follows m, to stays 0 and the search
  // goes on with the next missing level.
  for (int m : outwit::content::missingLevels()) {
    for (int n = m + 1; n <= 100 && to == 0; ++n) {
      // The table is indexed from 0 while levels count from 1, so level 1 is entry 0. Setting to
      // also ends the inner loop, which keeps the nearest built level.
      if (outwit::content::builtLevels()[static_cast<std::size_t>(n - 1)]) to = n;
    }
    if (to != 0) {
      from = m;
      break;
    }
  }
  if (from == 0) GTEST_SKIP() << "no level card left to move on from";
  const std::string dir = tempDataDir();
  // The last expectation fails on purpose, because the new level has only just been reached. It
  // gives the report a failure to carry and makes the exit code 1.
  const std::string replay = writeFile(dir, "skip.replay",
                                       "press MoveOnButton\n"
                                       "expect text LevelCaption = Level " + std::to_string(to) + "\n"
                                       "expect solved\n");
  const std::string report = dir + "/report.json";
  Result r = runOutwit("--headless --set _timer=Standby --level " + std::to_string(from) + " --replay " + replay +
                       " --report " + report + " --data-dir " + dir);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  nlohmann::json j;
  // Has to be an ASSERT: the checks below index into j and mean nothing unless parsing worked.
  ASSERT_NO_THROW(j = nlohmann::json::parse(readFile(report))) << readFile(report);
  EXPECT_EQ(j["mode"], "puzzle");
  EXPECT_EQ(j["level"], to) << "the card moves on to the next built level";
  EXPECT_EQ(j["solved"], false);
  EXPECT_EQ(j["stars"], 0);
  EXPECT_EQ(j["failInt"], 0);
  EXPECT_GT(j["frames"].get<int>(), 60);
  EXPECT_EQ(j["store"]["Level"], to);
  // The level left behind is stored as 1 with 0 stars. With from at 12 the keys would be Level12
  // and Level12Stars.
  EXPECT_EQ(j["store"]["Level" + std::to_string(from)], 1);
  EXPECT_EQ(j["store"]["Level" + std::to_string(from) + "Stars"], 0);
  ASSERT_EQ(j["failures"].size(), 1u);
  EXPECT_NE(j["failures"][0].get<std::string>().find(":3: expected solved"), std::string::npos);
  EXPECT_EQ(j["exitCode"], 1);
}

// The daily reward's time request against servers that never finish answering.
TEST(CommandLine, QuittingWhileATimeRequestWaitsExitsCleanly) {
  outwit::testing::RawServer silent({"", std::chrono::milliseconds(0)});  // accepts, never answers
  ASSERT_TRUE(silent.start());
  // The two schemes wait at different points: https is stuck in the TLS handshake, which the
  // server never answers, while http has a connection and waits for the response.
  for (const char* scheme : {"https", "http"}) {
    SCOPED_TRACE(scheme);
    Result r = runOutwit("--headless --log --frames 120 --data-dir " + tempDataDir() + " --time-url " + scheme +
                         "://127.0.0.1:" + std::to_string(silent.port()) + "/x");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("ran 120 frames"), std::string::npos) << r.output;
    // Sanitizer reports carry this word, so a build that has them enabled also fails here on a
    // memory or thread error during shutdown.
    EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;
    // The request was made and still had no answer (nor a timeout) when the game quit.
    EXPECT_NE(r.output.find("connecting to php"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Time check:"), std::string::npos) << r.output;
  }
}

TEST(CommandLine, DrippingTimeServerHoldsNoFrameBeyondTheRequestsDeadline) {
  // The status line, then one header byte every 200 ms: no read ever times out.
  outwit::testing::RawServer drip({"HTTP/1.1 200 OK\r\n", std::chrono::milliseconds(200)});
  ASSERT_TRUE(drip.start());
  const std::string dir = tempDataDir();
  // The script alone sets the length of the run, since no --frames is given. Few frames make time
  // spent blocking in each one stand out.
  const std::string replay = writeFile(dir, "four.replay", "frames 4\n");
  const auto started = std::chrono::steady_clock::now();
  Result r = runOutwit("--headless --log --replay " + replay + " --data-dir " + dir + " --time-url http://127.0.0.1:" +
                       std::to_string(drip.port()));
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("no answer within the overall time limit"), std::string::npos) << r.output;
  // One connection for the whole run shows that the later frames did not start a request of their
  // own.
  EXPECT_EQ(drip.accepted(), 1);
  // The request gives up after 8 s; four frames that each waited for the drip took a minute.
  EXPECT_LT(took, std::chrono::seconds(20));
}
