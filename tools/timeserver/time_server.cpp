/*
 * Serves clock text over HTTP or HTTPS and converts between that text and a count of seconds. Both
 * conversions use the proleptic calendar types of chrono, so a reading is plain arithmetic with no
 * time zone attached. A server moves through phases under mutex_: bind() prepares the routes and
 * socket, serve() or start() enters the accept loop, and stop() ends it. Request handlers run on
 * the library's threads and share the hit count and stop flag through the same mutex.
 */
#include "timeserver/time_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace outwit::timeserver {
namespace {

using namespace std::chrono;

constexpr std::int64_t kSecondsPerDay = 86400;

// Treats the fields as if they were UTC, whatever zone they came from: 1970-01-02 00:00:01 gives 1
// * 86400 + 1 = 86401.
std::int64_t civilSeconds(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  const sys_days date{year{y} / month{m} / day{d}};
  return static_cast<std::int64_t>(date.time_since_epoch().count()) * kSecondsPerDay + hh * 3600 +
         mm * 60 + ss;
}

// The caller must ensure that pos + count lies within text. Signs and spaces are rejected because
// each character has to be a digit.
bool digitsAt(std::string_view text, std::size_t pos, std::size_t count, int& out) {
  out = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

// One 16384-byte block, built on first use and then shared by all oversize answers, so a huge body
// needs no matching allocation.
const std::string& fillChunk() {
  static const std::string chunk(16 * 1024, 'x');
  return chunk;
}

}  // namespace

// The length test comes first, which keeps every later index in range.
std::optional<std::int64_t> parseClockText(std::string_view text) {
  // 0123456789012345678
  // YYYY-MM-DD/HH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != '/' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!digitsAt(text, 0, 4, y) || !digitsAt(text, 5, 2, mo) || !digitsAt(text, 8, 2, d) ||
      !digitsAt(text, 11, 2, h) || !digitsAt(text, 14, 2, mi) || !digitsAt(text, 17, 2, s)) {
    return std::nullopt;
  }
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)},
                           day{static_cast<unsigned>(d)}};
  // ok() knows month lengths and leap years, so 2023-02-29 is refused while 2024-02-29 passes. A
  // seconds value of 60 is refused too.
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return civilSeconds(y, static_cast<unsigned>(mo), static_cast<unsigned>(d), h, mi, s);
}

std::string formatClockText(std::int64_t seconds) {
  std::int64_t days = seconds / kSecondsPerDay;
  std::int64_t rem = seconds % kSecondsPerDay;
  // Division truncates toward zero, so readings before 1970 need a borrowed day: -1 gives days 0
  // and rem -1, corrected to day -1 and rem 86399, which prints 1969-12-31/23:59:59.
  if (rem < 0) {
    rem += kSecondsPerDay;
    --days;
  }
  const year_month_day ymd{sys_days{std::chrono::days{days}}};
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u/%02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(rem / 3600), static_cast<int>(rem / 60 % 60),
                static_cast<int>(rem % 60));
  return buf;
}

TimeServer::TimeServer(TimeServerOptions options) : options_(std::move(options)) {}

TimeServer::~TimeServer() { stop(); }

std::string TimeServer::clockText() const {
  std::int64_t reading = 0;
  if (options_.fixedClock) {
    reading = *options_.fixedClock;
  } else {
    const std::time_t now = system_clock::to_time_t(system_clock::now());
    if (options_.localTime) {
      std::tm tm{};
      localtime_r(&now, &tm);
      // Re-encoding the local fields as if they were UTC makes formatClockText() print the local
      // wall clock unchanged. A leap second reported as 60 is held at 59, otherwise it would roll
      // into the next minute.
      reading = civilSeconds(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                             static_cast<unsigned>(tm.tm_mday), tm.tm_hour, tm.tm_min,
                             std::min(tm.tm_sec, 59));
    } else {
      reading = static_cast<std::int64_t>(now);
    }
  }
  // The offset applies to a fixed clock as well as to the real one.
  return formatClockText(reading + options_.offsetSeconds);
}

std::uint64_t TimeServer::endpointHits() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return hits_;
}

void TimeServer::installRoutes() {
  server_->Get(kEndpointPath, [this](const httplib::Request&, httplib::Response& res) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ++hits_;
      if (options_.behaviour == Behaviour::Hang) {
        // Waiting releases mutex_, so other requests can still be counted and stop() can set
        // stopping_. The predicate also lets a request arriving after the stop pass straight
        // through.
        released_.wait(lock, [this] { return stopping_; });
        res.status = 503;
        return;
      }
    }
    switch (options_.behaviour) {
      case Behaviour::Clock:
        res.set_content(clockText(), "text/plain");
        break;
      case Behaviour::FixedBody:
        res.set_content(options_.body, "text/plain");
        break;
      case Behaviour::Oversize: {
        const std::uint64_t total = options_.oversizeBytes;
        // Zero bytes gets an ordinary empty body, even when chunked is set.
        if (total == 0) {
          res.set_content("", "text/plain");
          break;
        }
        // Captures total by value because the library calls the provider after this handler has
        // returned. For 40000 bytes the writes are 16384, 16384 and 7232.
        auto writeSome = [total](std::size_t offset, httplib::DataSink& sink) {
          const std::string& chunk = fillChunk();
          const std::size_t n = static_cast<std::size_t>(
              std::min<std::uint64_t>(chunk.size(), total - offset));
          return sink.write(chunk.data(), n);
        };
        if (options_.chunked) {
          res.set_chunked_content_provider(
              "text/plain", [total, writeSome](std::size_t offset, httplib::DataSink& sink) {
                // Without a declared length the library keeps asking until done() is called. The
                // test also keeps total - offset from wrapping below zero.
                if (offset >= total) {
                  sink.done();
                  return true;
                }
                return writeSome(offset, sink);
              });
        } else {
          res.set_content_provider(
              static_cast<std::size_t>(total), "text/plain",
              [writeSome](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                return writeSome(offset, sink);
              });
        }
        break;
      }
      case Behaviour::Hang:
        break;
    }
  });
  server_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.status == 404) res.set_content("not found\n", "text/plain");
  });
}

bool TimeServer::bind(std::string* error) {
  const auto fail = [error](std::string why) {
    if (error != nullptr) *error = std::move(why);
    return false;
  };
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A failed attempt leaves the phase at Unbound, so bind() may be tried again.
    if (phase_ != Phase::Unbound || stopping_) return fail("already bound or stopped");
  }
  if (options_.certFile.empty() != options_.keyFile.empty()) {
    return fail("https needs both a certificate and a key");
  }
  if (!options_.certFile.empty()) {
    auto ssl = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(),
                                                    options_.keyFile.c_str());
    if (!ssl->is_valid()) {
      return fail("cannot load the certificate " + options_.certFile + " with the key " +
                  options_.keyFile);
    }
    server_ = std::move(ssl);
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  // Address reuse only: the library's default also shares the port with any other listener,
  // which would let a second server start on a busy port and split the requests.
  server_->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  installRoutes();
  if (options_.port == 0) {
    const int p = server_->bind_to_any_port(options_.host);
    if (p < 0) {
      server_.reset();
      return fail("cannot listen on " + options_.host + " (any port)");
    }
    port_ = p;
  } else {
    if (options_.port < 0 || options_.port > 65535 ||
        !server_->bind_to_port(options_.host, options_.port)) {
      server_.reset();
      return fail("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
    }
    port_ = options_.port;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  phase_ = Phase::Bound;
  return true;
}

void TimeServer::runAcceptLoop() {
  server_->listen_after_bind();
  std::lock_guard<std::mutex> lock(mutex_);
  // Reached also when the loop ends by itself, which lets stop() leave its polling loop.
  phase_ = Phase::Done;
}

void TimeServer::serve() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Checked and changed under one lock, so stop() sees either a server not yet serving or one
    // whose loop it must wait for.
    if (phase_ != Phase::Bound || stopping_) return;
    phase_ = Phase::Serving;
  }
  runAcceptLoop();
}

bool TimeServer::start(std::string* error) {
  if (!bind(error)) return false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    phase_ = Phase::Serving;
  }
  thread_ = std::thread([this] { runAcceptLoop(); });
  return true;
}

void TimeServer::stop() {
  // Two callers must not join thread_ together; the later one waits here and then finds nothing
  // left to join.
  std::lock_guard<std::mutex> stopLock(stopMutex_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    if (phase_ == Phase::Bound) {
      // Bound but never served: the library closes its socket only from a running accept loop.
      phase_ = Phase::Serving;
      thread_ = std::thread([this] { runAcceptLoop(); });
    }
  }
  // Hanging handlers have to be woken before the join, because the accept loop waits for its
  // workers to finish before it returns.
  released_.notify_all();
  // The library honours stop() only once its accept loop runs, which may be just starting.
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (phase_ != Phase::Serving) break;
    }
    if (server_->is_running()) {
      server_->stop();
      break;
    }
    std::this_thread::sleep_for(milliseconds(1));
  }
  // Skipped when serve() ran on the caller's own thread, as thread_ is then empty, and when stop()
  // is called on thread_ itself, which cannot join itself.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

}  // namespace outwit::timeserver
