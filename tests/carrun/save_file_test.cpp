// The car run keeps its own save beside the puzzle game's: the two use the same key names
// ("Level") for different things and never write each other's file.
#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

#include "platform/store/store.h"

namespace {

// Runs the built program through the shell with stderr folded into stdout and appends what it
// prints to `output`. The result is its exit code, or -1 when the pipe does not open or the child
// ends abnormally, such as by a signal.
int runOutwit(const std::string& args, std::string& output) {
  std::string cmd = std::string(OUTWIT_BINARY_DIR) + "/outwit " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) output.append(buf.data(), n);
  int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CarRunSave, EachModeKeepsItsOwnFileInTheDataDirectory) {
  char tmpl[] = "/tmp/outwit-carrun-save-XXXXXX";
  // mkdtemp replaces the X's in place, so the template must be a writable array and `dir` is built
  // only after this call.
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::filesystem::path dir(tmpl);
  std::string out;
  ASSERT_EQ(runOutwit("--headless --frames 90 --set _timer=Standby --level 7 --data-dir " + dir.string(), out), 0) << out;
  // Both runs share one directory and store different levels, 7 and 3, so a run that wrote into
  // the other's file would show.
  ASSERT_EQ(runOutwit("--headless --mode carrun --frames 120 --set Level=3 --set Coins=40 --data-dir " + dir.string(), out), 0)
      << out;
  ASSERT_TRUE(std::filesystem::exists(dir / "outwit.db"));
  ASSERT_TRUE(std::filesystem::exists(dir / "outwit-carrun.db"));
  {
    auto puzzle = outwit::SqliteStore::openFile(dir / "outwit.db");
    EXPECT_EQ(puzzle->getInt("Level"), 7);
    EXPECT_FALSE(puzzle->hasKey("Coins"));
    auto run = outwit::SqliteStore::openFile(dir / "outwit-carrun.db");
    EXPECT_EQ(run->getInt("Level"), 3);
    EXPECT_EQ(run->getInt("Coins"), 40);
    EXPECT_FALSE(run->hasKey("HintInt")) << "the puzzle game's start-up never ran on the car run's save";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
