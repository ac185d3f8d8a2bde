#pragma once
// Asynchronous web GET. The request runs on a worker thread; the main thread polls done() (for
// example from a timed sequence: `co_await until([&] { return req->done(); })`) and reads result()
// once it is done. Nothing here blocks the main thread, and no result is ever handed over while
// the worker still writes it.
//
//   auto req = outwit::net::startGet("https://time.example/getdate.php");
//   ... later, on the main thread ...
//   if (req->done() && !req->result().error) use(req->result().body);
//
// Every request is bounded: connect timeout, read timeout (per read), an overall deadline on the
// whole exchange, and a cap on the body size. At the deadline done() reports a timeout and the
// connection is shut down, however the server spreads its bytes (silence, a header byte a
// second, a handshake that never completes); only a name lookup cannot be cut short, and that
// worker ends when the lookup returns. Redirects are not followed.
//
// When the program exits, every request still running is cut off, and the exit waits for the
// workers that are inside the HTTP or TLS libraries before those are torn down; requests started
// after that are refused.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace outwit::net {

struct WebOptions {
  std::chrono::milliseconds connectTimeout{3000};
  // Longest wait for the next bytes of the answer.
  std::chrono::milliseconds readTimeout{3000};
  // Longest time from start to done(), and to the end of the exchange, whatever the server or
  // the name lookup does.
  std::chrono::milliseconds totalTimeout{10000};
  std::size_t maxBodyBytes = 64 * 1024;
  // A PEM file of certificates trusted in addition to the system ones (https only).
  std::string extraCaCertFile;
  // When set, a plain http URL is refused unless its host is 127.0.0.1, localhost or ::1.
  bool requireHttpsUnlessLoopback = false;
};

struct WebResult {
  // Set for every failure: bad URL, refused by policy, network or TLS failure, timeout, body too
  // large, and any status outside 200..299.
  bool error = true;
  // The HTTP status, 0 when no status line arrived.
  int status = 0;
  // The body as received (also for non-2xx answers); empty when the body was too large.
  std::string body;
  // Empty on success, otherwise a readable reason.
  std::string message;
};

class WebGet {
 public:
  struct State;

  explicit WebGet(std::shared_ptr<State> state);
  WebGet(const WebGet&) = delete;
  WebGet& operator=(const WebGet&) = delete;
  // Never waits for the worker: a request still in flight is abandoned, and the worker stops at
  // its next chance and then only releases its own share of the state.
  ~WebGet();

  // Main thread only. Returns at once; true when result() may be read.
  bool done() const;
  // Valid only after done() returned true.
  const WebResult& result() const;

 private:
  std::shared_ptr<State> state_;
};

// Starts a GET of `url` (http or https; certificate and host name are verified for https).
// A malformed URL, or one refused by the policy, gives a handle that is done at once with an
// error result, without any network traffic.
std::shared_ptr<WebGet> startGet(const std::string& url, const WebOptions& options = {});

struct ParsedUrl {
  bool https = false;
  std::string host;  // without brackets for IPv6 literals
  int port = 0;
  std::string target;  // path and query, at least "/"
};

// Splits an absolute http or https URL. On failure returns nothing and, when `why` is given,
// stores the reason there.
std::optional<ParsedUrl> parseUrl(std::string_view url, std::string* why = nullptr);

// 127.0.0.1, localhost (any case) or ::1.
bool isLoopbackHost(std::string_view host);

// Worker threads that have not yet finished (including those of abandoned requests).
std::size_t requestsInFlight();

// Waits until every worker has finished, at most `limit`. True when none is left. Meant for
// shutdown and tests, not for the frame loop.
bool waitForRequests(std::chrono::milliseconds limit);

// Waits until every running request has its answer or has reached its overall deadline, so
// never longer than the time left on the last of them; returns at once when none is running.
// For a host that steps frames faster than real time and wants each answer to arrive between
// the same two frames on every machine.
void waitForAnswers();

}  // namespace outwit::net
