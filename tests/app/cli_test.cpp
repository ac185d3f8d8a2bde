// The outwit executable's command line, run as a real process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Result {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

Result runOutwit(const std::string& args) {
  std::string cmd = std::string(OUTWIT_BINARY_DIR) + "/outwit " + args + " 2>&1";
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string tempDataDir() {
  char tmpl[] = "/tmp/outwit-cli-XXXXXX";
  char* d = mkdtemp(tmpl);
  return d ? std::string(d) : std::string("/tmp");
}

}  // namespace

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
