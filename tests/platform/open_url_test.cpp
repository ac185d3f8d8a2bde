// Opening a URL: the opener is started directly with the URL as one argument. A stand-in opener
// (tests/fixtures/record_argv.sh) records the arguments it received.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/core/log.h"
#include "platform/net/open_url.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using outwit::net::openUrl;
using outwit::net::setUrlOpener;
using outwit::net::urlOpener;

// Children of this process that have exited but were not waited for.
int zombieChildren() {
  int count = 0;
  const std::string me = std::to_string(getpid());
  // With an error code, failing to open /proc gives an empty range and a count of 0 instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // Skips entries without a readable stat file, such as a process that ended after it was
    // listed.
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...; comm may hold spaces, so read after the last ')'.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    // For "12 (a b) Z 7" the rest is " Z 7", which reads as state "Z" and parent "7".
    std::istringstream rest(line.substr(close + 1));
    std::string state, ppid;
    rest >> state >> ppid;
    if (state == "Z" && ppid == me) ++count;
  }
  return count;
}

template <typename Pred>
bool eventually(Pred pred, std::chrono::milliseconds limit = 5s) {
  // The steady clock keeps the limit right even if the wall clock is changed. The condition is
  // tested before the deadline, so one that already holds returns without sleeping.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// Gives each test its own directory holding a copy of the recording script and the file it writes
// to. The opener setting and the environment belong to the whole process, so TearDown has to undo
// them.
class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "outwit-open-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // and the final name is read back from it.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    opener_ = dir_ / "opener";
    fs::copy_file(fs::path(OUTWIT_SOURCE_DIR) / "tests/fixtures/record_argv.sh", opener_);
    // The copy is started directly as a program, so it needs execute permission.
    fs::permissions(opener_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    argvLog_ = dir_ / "argv";
    // A started opener inherits this variable, which tells it where to write.
    ASSERT_EQ(setenv("OUTWIT_ARGV_LOG", argvLog_.c_str(), 1), 0);
    // A value from the developer's shell would otherwise decide the result once the setter is
    // emptied.
    unsetenv("OUTWIT_URL_OPENER");
    setUrlOpener(opener_.string());
    outwit::log::clear();
  }

  void TearDown() override {
    setUrlOpener("");
    unsetenv("OUTWIT_URL_OPENER");
    unsetenv("OUTWIT_ARGV_LOG");
    // Waits before the directory is removed, because a running opener still uses the script and
    // the log inside it.
    EXPECT_TRUE(eventually([] { return outwit::net::openersRunning() == 0; }));
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // The arguments the stand-in opener got, once it has written them.
  std::vector<std::string> recordedArgs() {
    std::vector<std::string> args;
    // An opener that never writes gives an empty list after the time limit, which then fails the
    // caller's size check.
    if (!eventually([this] { return fs::exists(argvLog_); })) return args;
    std::ifstream in(argvLog_, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Arguments end with a zero byte, which no argument can contain, so spaces, quotes and
    // newlines inside them survive the split.
    std::size_t start = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i] == '\0') {
        args.push_back(all.substr(start, i - start));
        start = i + 1;
      }
    }
    // Bytes after the last zero byte are kept under a marker, so a cut-off record cannot pass for
    // a whole argument.
    if (start != all.size()) args.push_back("<unterminated>" + all.substr(start));
    return args;
  }

  fs::path dir_;
  fs::path opener_;
  fs::path argvLog_;
};

TEST_F(OpenUrlTest, ShellMetacharactersReachTheOpenerAsOneUnchangedArgument) {
  // A shell that interpreted one of the first two URLs would create this file.
  const std::string trap = (dir_ / "pwned").string();
  const std::vector<std::string> urls = {
      "https://x.test/a?b=1&c=$(touch " + trap + ");d`touch " + trap + "`|e",
      "https://x.test/a;touch " + trap + "&&echo>" + trap,
      "https://x.test/'quoted' \"double\" \\back *glob? ~tilde ${HOME} #hash",
      "mailto:someone@x.test?subject=hi%20there",
  };
  for (const auto& url : urls) {
    SCOPED_TRACE(url);
    // The previous URL's record must go first, or recordedArgs would find it and return at once
    // with old arguments.
    fs::remove(argvLog_);
    ASSERT_TRUE(openUrl(url));
    const auto args = recordedArgs();
    ASSERT_EQ(args.size(), 1u);
    EXPECT_EQ(args[0], url);
    // Waits for the opener to end, so that anything it did has happened before the trap file is
    // looked for.
    EXPECT_TRUE(eventually([] { return outwit::net::openersRunning() == 0; }));
    EXPECT_FALSE(fs::exists(trap));
  }
}

TEST_F(OpenUrlTest, UnacceptableUrlsAreRefusedWithoutStartingTheOpener) {
  // The rows cover empty text, option-like text, missing or malformed schemes and control
  // characters.
  for (const char* url : {"", "-h", "--version", "no scheme", "1http://x.test/", ":x",
                                "https://x.test/\nrm -rf", "https://x.test/\x7f"}) {
    SCOPED_TRACE(url);
    outwit::log::clear();
    EXPECT_FALSE(openUrl(url));
    EXPECT_TRUE(outwit::log::contains("openUrl: not opening"));
  }
  EXPECT_EQ(outwit::net::openersRunning(), 0);
  // Leaves a wrongly started opener time to write its record before its absence is checked.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(fs::exists(argvLog_));
}

TEST_F(OpenUrlTest, MissingOpenerIsLoggedAndReported) {
  // One is a full path and the other a bare name like the default opener's, and both must fail in
  // the call itself.
  for (const std::string& program : {(dir_ / "no-such-opener").string(),
                                    std::string("outwit-no-such-opener-program")}) {
    SCOPED_TRACE(program);
    setUrlOpener(program);
    outwit::log::clear();
    EXPECT_FALSE(openUrl("https://x.test/"));
    EXPECT_TRUE(outwit::log::contains("cannot start " + program));
  }
  EXPECT_EQ(outwit::net::openersRunning(), 0);
}

TEST_F(OpenUrlTest, OpenerComesFromSetterThenEnvironmentThenDefault) {
  EXPECT_EQ(urlOpener(), opener_.string());
  ASSERT_EQ(setenv("OUTWIT_URL_OPENER", "/elsewhere/opener", 1), 0);
  EXPECT_EQ(urlOpener(), opener_.string());

  // An empty string removes the setter's choice, so the environment variable decides from here on.
  setUrlOpener("");
  EXPECT_EQ(urlOpener(), "/elsewhere/opener");
  ASSERT_EQ(setenv("OUTWIT_URL_OPENER", opener_.c_str(), 1), 0);
  ASSERT_TRUE(openUrl("https://x.test/from-env"));
  const auto args = recordedArgs();
  ASSERT_EQ(args.size(), 1u);
  EXPECT_EQ(args[0], "https://x.test/from-env");

  // A variable that is set but empty counts as unset and gives the default.
  ASSERT_EQ(setenv("OUTWIT_URL_OPENER", "", 1), 0);
  EXPECT_EQ(urlOpener(), "xdg-open");
  unsetenv("OUTWIT_URL_OPENER");
  EXPECT_EQ(urlOpener(), "xdg-open");
}

TEST_F(OpenUrlTest, FinishedOpenersAreReaped) {
  for (int i = 0; i < 5; ++i) {
    fs::remove(argvLog_);
    ASSERT_TRUE(openUrl("https://x.test/" + std::to_string(i)));
    // Makes sure this opener has written before the next round deletes the log.
    ASSERT_EQ(recordedArgs().size(), 1u);
  }
  EXPECT_TRUE(eventually([] { return outwit::net::openersRunning() == 0; }));
  // The first wait uses the module's own count; this one asks the kernel, which would still list a
  // child nobody waited for.
  EXPECT_TRUE(eventually([] { return zombieChildren() == 0; }));
}

}  // namespace
