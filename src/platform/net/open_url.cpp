#include "platform/net/open_url.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/log.h"

extern char** environ;

namespace outwit::net {
namespace {

std::string& openerOverride() {
  static std::string program;
  return program;
}

std::atomic<int>& running() {
  static std::atomic<int> count{0};
  return count;
}

// "scheme:" at the start (letters, digits, '+', '-', '.', first a letter) and no control bytes.
// This also keeps a URL from being read as an option of the opener ("-h", "--version").
const char* rejectReason(const std::string& url) {
  if (url.empty()) return "empty URL";
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return "URL contains a control character";
  }
  if (!std::isalpha(static_cast<unsigned char>(url.front()))) return "URL has no scheme";
  for (char c : url) {
    if (c == ':') return nullptr;
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') break;
  }
  return "URL has no scheme";
}

void reapInBackground(pid_t pid) {
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      running().fetch_sub(1);
    }).detach();
  } catch (const std::system_error&) {
    // Without a thread, reap now if it is already gone; otherwise it stays a zombie until exit.
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) running().fetch_sub(1);
    log::line("openUrl: cannot start a thread to wait for the opener");
  }
}

class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attr_);
    // The opener starts with a clean signal state, in a process group of its own (a Ctrl-C in
    // the game's terminal does not reach the browser), and with stdin on /dev/null.
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr_, &none);
    posix_spawnattr_setsigdefault(&attr_, &all);
    posix_spawnattr_setpgroup(&attr_, 0);
    posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                         POSIX_SPAWN_SETPGROUP);
    posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
#endif
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attr_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attr() const { return &attr_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attr_;
};

}  // namespace

void setUrlOpener(std::string program) { openerOverride() = std::move(program); }

std::string urlOpener() {
  if (!openerOverride().empty()) return openerOverride();
  const char* env = std::getenv("OUTWIT_URL_OPENER");
  if (env != nullptr && *env != '\0') return env;
  return "xdg-open";
}

int openersRunning() { return running().load(); }

bool openUrl(const std::string& url) {
  if (const char* why = rejectReason(url)) {
    log::line(std::string("openUrl: not opening (") + why + ")");
    return false;
  }
  std::string program = urlOpener();
  std::string argument = url;
  std::vector<char*> argv{program.data(), argument.data(), nullptr};

  SpawnSetup setup;
  pid_t pid = -1;
  const int err = posix_spawnp(&pid, program.c_str(), setup.actions(), setup.attr(), argv.data(),
                               environ);
  if (err != 0) {
    log::line("openUrl: cannot start " + program + ": " + std::strerror(err));
    return false;
  }
  running().fetch_add(1);
  reapInBackground(pid);
  log::line("openUrl: " + program + " " + url);
  return true;
}

}  // namespace outwit::net
