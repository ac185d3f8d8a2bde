#pragma once
// A loopback TCP server that misbehaves on purpose, for the web request tests: it accepts and
// never answers, or sends the start of an answer and then one byte at a time, slower than any
// whole-exchange limit but faster than a per-read timeout.
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace outwit::testing {

class RawServer {
 public:
  struct Script {
    // Sent as soon as the client's first bytes (its request, or its TLS hello) arrive.
    std::string first;
    // After `first`, one more byte this often, until the client goes away; zero: nothing more.
    std::chrono::milliseconds dripEvery{0};
    char drip = 'x';
  };

  explicit RawServer(Script script) : script_(std::move(script)) {}
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;
  ~RawServer() { stop(); }

  // Listens on a free port of 127.0.0.1; false when that fails.
  bool start() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      return false;
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
    return true;
  }

  void stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
  }

  int port() const { return port_; }
  // Connections accepted so far.
  int accepted() const { return accepted_.load(); }

 private:
  using Clock = std::chrono::steady_clock;

  struct Connection {
    int fd;
    bool answered = false;
    Clock::time_point nextDrip;
  };

  void serve() {
    std::vector<Connection> conns;
    while (!stopping_) {
      std::vector<pollfd> fds{{listener_, POLLIN, 0}};
      for (const auto& c : conns) fds.push_back({c.fd, POLLIN, 0});
      ::poll(fds.data(), fds.size(), 10);
      if (fds[0].revents & POLLIN) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
          conns.push_back({fd, false, Clock::time_point{}});
          ++accepted_;
        }
      }
      const auto now = Clock::now();
      for (std::size_t i = 0; i < conns.size(); ++i) {
        Connection& c = conns[i];
        bool gone = false;
        if (fds.size() > i + 1 && (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR))) {
          char buf[4096];
          const ssize_t n = ::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
          gone = n == 0;
          if (n > 0 && !c.answered) {
            c.answered = true;
            gone = !sendAll(c.fd, script_.first);
            c.nextDrip = now + script_.dripEvery;
          }
        }
        if (!gone && c.answered && script_.dripEvery.count() > 0 && now >= c.nextDrip) {
          gone = !sendAll(c.fd, std::string(1, script_.drip));
          c.nextDrip = now + script_.dripEvery;
        }
        if (gone) {
          ::close(c.fd);
          conns.erase(conns.begin() + static_cast<std::ptrdiff_t>(i));
          break;  // the poll list no longer matches; the next round looks again
        }
      }
    }
    for (const auto& c : conns) ::close(c.fd);
  }

  static bool sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  Script script_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> accepted_{0};
  std::thread thread_;
};

}  // namespace outwit::testing
