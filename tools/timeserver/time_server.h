#pragma once
// Reference time endpoint for development and tests. Answers GET on kEndpointPath with the text
// "YYYY-MM-DD/HH:MM:SS" of its clock (UTC unless told otherwise) and 404 on every other path.
// Test behaviours replace the answer on the endpoint path: hang (accept, read the request, never
// answer until stopped), a fixed body, or an oversize body of N bytes.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace outwit::timeserver {

inline constexpr const char* kEndpointPath = "/wp-content/uploads/2017/lanterns/getdate.php";
inline constexpr int kDefaultPort = 8642;

enum class Behaviour { Clock, Hang, FixedBody, Oversize };

struct TimeServerOptions {
  std::string host = "127.0.0.1";
  int port = kDefaultPort;  // 0 picks a free port
  std::int64_t offsetSeconds = 0;
  // Seconds since 1970-01-01 00:00:00 of the clock reading to show; nothing = the real clock.
  std::optional<std::int64_t> fixedClock;
  bool localTime = false;  // show the real clock in local time instead of UTC
  std::string certFile;    // both set: serve https
  std::string keyFile;
  Behaviour behaviour = Behaviour::Clock;
  std::string body;                // for FixedBody
  std::uint64_t oversizeBytes = 0;  // for Oversize
  bool chunked = false;             // Oversize without a Content-Length
};

// "YYYY-MM-DD/HH:MM:SS" (exactly that shape, a real date and time) to seconds since
// 1970-01-01 00:00:00; nothing when malformed.
std::optional<std::int64_t> parseClockText(std::string_view text);
// The reverse, for any reading from year 0 to 9999.
std::string formatClockText(std::int64_t seconds);

class TimeServer {
 public:
  explicit TimeServer(TimeServerOptions options);
  ~TimeServer();
  TimeServer(const TimeServer&) = delete;
  TimeServer& operator=(const TimeServer&) = delete;

  // Opens the listening socket; afterwards port() is the bound port. False with a reason in
  // `error` when the certificate cannot be loaded or the address cannot be bound.
  bool bind(std::string* error = nullptr);
  // Serves until stop(); bind() must have succeeded.
  void serve();
  // bind() and then serve() on a thread of its own.
  bool start(std::string* error = nullptr);
  // Ends serving (also releases hanging answers), closes the listening socket and joins the
  // thread of start(). Safe to call from any thread and more than once; serve() called after
  // stop() returns at once.
  void stop();

  int port() const { return port_; }
  std::string host() const { return options_.host; }
  bool https() const { return !options_.certFile.empty(); }
  // The answer the endpoint gives right now in Clock mode.
  std::string clockText() const;
  // Requests that reached the endpoint path.
  std::uint64_t endpointHits() const;

 private:
  void installRoutes();
  void runAcceptLoop();

  enum class Phase { Unbound, Bound, Serving, Done };

  TimeServerOptions options_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex stopMutex_;  // one stop() at a time
  mutable std::mutex mutex_;
  std::condition_variable released_;
  Phase phase_ = Phase::Unbound;  // Serving: in the accept loop or about to enter it
  bool stopping_ = false;
  std::uint64_t hits_ = 0;
};

}  // namespace outwit::timeserver
