#include "platform/net/web.h"

#include <fcntl.h>
#include <httplib.h>
#include <netdb.h>
#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace outwit::net {

struct WebGet::State {
  std::mutex mutex;
  bool finished = false;  // guarded by mutex; once true, result is never written again
  WebResult result;
  std::atomic<bool> abandoned{false};
  std::chrono::steady_clock::time_point deadline;

  // Guarded by the tracker's mutex (below).
  int socket = -1;       // our duplicate of the connection's socket, -1 while there is none
  bool cut = false;  // the connection was shut down: deadline passed, or the program ends
};

namespace {

using Clock = std::chrono::steady_clock;

// The running workers. Deliberately never destroyed: a detached worker may finish while the
// process is already tearing down its statics.
//
// Each worker lists its state here while it runs. A watchdog thread shuts down the connection
// of every request whose overall deadline has passed, whatever the server does (silence, a
// byte a second, a handshake that never ends); the worker's blocked read or handshake then
// fails at once. At exit every connection is shut down the same way, and the exit waits for
// the workers that are inside the HTTP and TLS libraries, which the exit is about to tear down.
struct Tracker {
  std::mutex mutex;
  std::condition_variable idle;   // a worker finished, or left the libraries
  std::condition_variable watch;  // wakes the watchdog: a request started
  std::size_t running = 0;
  std::size_t engaged = 0;  // workers past their name lookup, inside the HTTP and TLS libraries
  std::vector<WebGet::State*> flights;  // every worker keeps its own share of its state alive
  bool watchdogRunning = false;
  bool closing = false;  // the program ends: no new request, every running one is cut
};

Tracker& tracker() {
  static Tracker* t = new Tracker;
  return *t;
}

// Shuts down a request's connection (and marks it, so a connection made later is shut down as
// soon as it exists). Tracker mutex held.
void cutLocked(WebGet::State& s) {
  s.cut = true;
  if (s.socket >= 0) ::shutdown(s.socket, SHUT_RDWR);
}

void watchdog() {
  Tracker& t = tracker();
  std::unique_lock<std::mutex> lock(t.mutex);
  for (;;) {
    const auto now = Clock::now();
    std::optional<Clock::time_point> next;
    for (WebGet::State* s : t.flights) {
      if (s->cut) continue;
      if (s->deadline <= now) {
        cutLocked(*s);
      } else if (!next || s->deadline < *next) {
        next = s->deadline;
      }
    }
    if (next) {
      t.watch.wait_until(lock, *next);
    } else {
      t.watch.wait(lock);
    }
  }
}

// Called by the HTTP library with each socket it makes for a request, before it connects.
void adoptSocket(WebGet::State& s, int sock) {
  Tracker& t = tracker();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (s.socket >= 0) ::close(s.socket);
  // A duplicate of our own: shutting it down reaches the connection even after the library has
  // closed its descriptor, and its number cannot be handed to some other file meanwhile.
  s.socket = ::fcntl(sock, F_DUPFD_CLOEXEC, 0);
  if (s.cut || t.closing) ::shutdown(sock, SHUT_RDWR);
}

// Marks the worker as inside the libraries; false when the request should not go on (its
// deadline passed during the name lookup, its handle was dropped, or the program ends).
bool enterLibraries(WebGet::State& s) {
  Tracker& t = tracker();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (t.closing || s.cut || s.abandoned.load(std::memory_order_relaxed) ||
      Clock::now() >= s.deadline) {
    return false;
  }
  ++t.engaged;
  return true;
}

void leaveLibraries() {
  // The TLS library keeps state per thread, released when the thread ends; release it now, while
  // the exit still waits for this worker.
  OPENSSL_thread_stop();
  Tracker& t = tracker();
  std::lock_guard<std::mutex> lock(t.mutex);
  --t.engaged;
  t.idle.notify_all();
}

// Shuts down every running request's connection and waits (at most `limit`) until no worker is
// inside the libraries; requests started later fail at once.
void endAllRequests(std::chrono::milliseconds limit) {
  Tracker& t = tracker();
  std::unique_lock<std::mutex> lock(t.mutex);
  t.closing = true;
  for (WebGet::State* s : t.flights) {
    s->abandoned.store(true, std::memory_order_relaxed);
    cutLocked(*s);
  }
  t.idle.wait_for(lock, limit, [&t] { return t.engaged == 0; });
}

// Ends the requests when the program exits, before the TLS library tears itself down.
struct EndRequestsAtExit {
  EndRequestsAtExit() = default;
  EndRequestsAtExit(const EndRequestsAtExit&) = delete;
  EndRequestsAtExit& operator=(const EndRequestsAtExit&) = delete;
  ~EndRequestsAtExit() { endAllRequests(std::chrono::seconds(5)); }
};

void endRequestsAtExit() {
  // The TLS library registers its tear-down with the exit handlers when it is first set up.
  // Setting it up here, before the guard exists, puts the guard's destructor ahead of that
  // tear-down (exit handlers and static destructors run in reverse order of registration).
  OPENSSL_init_ssl(0, nullptr);
  static EndRequestsAtExit guard;
}

// The addresses of `host` as numeric text, in the order the system gives them.
bool resolve(const std::string& host, int port, std::vector<std::string>& out, std::string& why) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  const std::string service = std::to_string(port);
  const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
  if (rc != 0) {
    why = ::gai_strerror(rc);
    return false;
  }
  for (const addrinfo* a = list; a != nullptr; a = a->ai_next) {
    char text[NI_MAXHOST];
    if (::getnameinfo(a->ai_addr, a->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0) {
      continue;
    }
    if (std::find(out.begin(), out.end(), text) == out.end()) out.emplace_back(text);
  }
  ::freeaddrinfo(list);
  if (out.empty()) why = "no usable address";
  return !out.empty();
}

WebResult failure(std::string message, int status = 0) {
  WebResult r;
  r.error = true;
  r.status = status;
  r.message = std::move(message);
  return r;
}

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool isHostNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

bool isIpv6LiteralChar(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
}

std::string millis(std::chrono::milliseconds d) { return std::to_string(d.count()) + " ms"; }

std::string describe(httplib::Error err, const ParsedUrl& url, const WebOptions& options) {
  const std::string where = url.host + ":" + std::to_string(url.port);
  switch (err) {
    case httplib::Error::Connection:
      return "cannot connect to " + where;
    case httplib::Error::ConnectionTimeout:
      return "connect to " + where + " timed out after " + millis(options.connectTimeout);
    case httplib::Error::Read:
      return "no complete answer from " + where + " (read timed out after " +
             millis(options.readTimeout) + " or the connection dropped)";
    case httplib::Error::Write:
      return "sending the request to " + where + " failed";
    case httplib::Error::SSLConnection:
      return "TLS handshake with " + where + " failed";
    case httplib::Error::SSLLoadingCerts:
      return "cannot load the trusted certificates";
    case httplib::Error::SSLServerVerification:
      return "server certificate of " + where + " is not trusted or does not match the host name";
    default:
      return "request to " + where + " failed (" + httplib::to_string(err) + ")";
  }
}

constexpr const char* kOverallLimit = "no answer within the overall time limit";

bool isConnectFailure(httplib::Error err) {
  return err == httplib::Error::Connection || err == httplib::Error::ConnectionTimeout;
}

// The GET itself, on the worker thread, inside the libraries. Tries the host's addresses in
// order while connecting fails.
WebResult exchange(const ParsedUrl& url, const std::vector<std::string>& addresses,
                   const WebOptions& options, WebGet::State& state) {
  std::unique_ptr<httplib::ClientImpl> client;
  const httplib::SSLClient* tls = nullptr;
  if (url.https) {
    auto ssl = std::make_unique<httplib::SSLClient>(url.host, url.port);
    tls = ssl.get();
    if (!ssl->is_valid()) return failure("cannot set up TLS");
    ssl->enable_server_certificate_verification(true);
    if (!options.extraCaCertFile.empty()) {
      // Added to the context's own store; the system certificates are added on top of it when
      // the first connection is made.
      X509_STORE* store = SSL_CTX_get_cert_store(ssl->ssl_context());
      if (store == nullptr || X509_STORE_load_file(store, options.extraCaCertFile.c_str()) != 1) {
        return failure("cannot load the CA certificate file " + options.extraCaCertFile);
      }
    }
    client = std::move(ssl);
  } else {
    client = std::make_unique<httplib::ClientImpl>(url.host, url.port);
  }
  // No single wait may outlast the overall deadline; the watchdog ends the exchange there
  // anyway, however the server spreads its bytes.
  const auto left = std::max(std::chrono::milliseconds(1),
                             std::chrono::ceil<std::chrono::milliseconds>(state.deadline - Clock::now()));
  client->set_connection_timeout(std::min(options.connectTimeout, left));
  client->set_read_timeout(std::min(options.readTimeout, left));
  client->set_write_timeout(std::min(options.readTimeout, left));
  client->set_keep_alive(false);
  client->set_follow_location(false);
  client->set_url_encode(false);  // parseUrl only lets printable ASCII through
  client->set_socket_options([&state](socket_t sock) { adoptSocket(state, sock); });

  const auto giveUp = [&state] {
    return state.abandoned.load(std::memory_order_relaxed) || Clock::now() >= state.deadline;
  };
  std::string body;
  int status = 0;
  bool tooLarge = false;
  httplib::Result res{nullptr, httplib::Error::Connection};
  for (const std::string& address : addresses) {
    // Connect to this address; the host name still goes into the TLS handshake and its check.
    client->set_hostname_addr_map({{url.host, address}});
    body.clear();
    status = 0;
    res = client->Get(
        url.target, httplib::Headers{},
        [&](const httplib::Response& response) {
          status = response.status;
          if (response.has_header("Content-Length")) {
            const std::string len = response.get_header_value("Content-Length");
            unsigned long long n = 0;
            const auto [end, ec] = std::from_chars(len.data(), len.data() + len.size(), n);
            if (ec == std::errc::result_out_of_range ||
                (ec == std::errc{} && end == len.data() + len.size() && n > options.maxBodyBytes)) {
              tooLarge = true;
              return false;
            }
          }
          return !giveUp();
        },
        [&](const char* data, std::size_t size) {
          if (giveUp()) return false;
          if (size > options.maxBodyBytes - body.size()) {
            tooLarge = true;
            return false;
          }
          body.append(data, size);
          return true;
        });
    if (res || tooLarge || !isConnectFailure(res.error()) || giveUp()) break;
  }

  if (tooLarge) {
    return failure("body too large (more than " + std::to_string(options.maxBodyBytes) + " bytes)",
                   status);
  }
  if (!res) {
    if (Clock::now() >= state.deadline) return failure(kOverallLimit, status);
    if (res.error() == httplib::Error::Canceled || state.abandoned.load(std::memory_order_relaxed)) {
      return failure("request abandoned", status);
    }
    if (res.error() == httplib::Error::SSLServerVerification && tls != nullptr) {
      const long verify = tls->get_openssl_verify_result();
      const std::string where = url.host + ":" + std::to_string(url.port);
      if (verify != X509_V_OK) {
        return failure("server certificate of " + where + " is not trusted (" +
                       X509_verify_cert_error_string(verify) + ")");
      }
      return failure("server certificate does not match the host name " + url.host);
    }
    return failure(describe(res.error(), url, options), status);
  }
  WebResult r;
  r.status = res->status;
  r.body = std::move(body);
  if (r.status < 200 || r.status > 299) {
    r.error = true;
    r.message = "HTTP status " + std::to_string(r.status);
  } else {
    r.error = false;
  }
  return r;
}

// Runs on the worker thread; touches only its arguments and the tracker.
WebResult perform(const ParsedUrl& url, const WebOptions& options, WebGet::State& state) {
  // The name lookup cannot be interrupted; it runs before the libraries are entered, so a lookup
  // still hanging when the program exits holds nothing the exit tears down.
  std::vector<std::string> addresses;
  std::string why;
  if (!resolve(url.host, url.port, addresses, why)) {
    if (Clock::now() >= state.deadline) return failure(kOverallLimit);
    return failure("cannot connect to " + url.host + ":" + std::to_string(url.port) +
                   " (name lookup: " + why + ")");
  }
  if (!enterLibraries(state)) {
    if (Clock::now() >= state.deadline) return failure(kOverallLimit);
    return failure("request abandoned");
  }
  WebResult r = exchange(url, addresses, options, state);
  leaveLibraries();
  return r;
}

std::shared_ptr<WebGet> finishedWith(WebResult result) {
  auto state = std::make_shared<WebGet::State>();
  state->result = std::move(result);
  state->finished = true;
  return std::make_shared<WebGet>(std::move(state));
}

}  // namespace

WebGet::WebGet(std::shared_ptr<State> state) : state_(std::move(state)) {}

WebGet::~WebGet() { state_->abandoned.store(true, std::memory_order_relaxed); }

bool WebGet::done() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (state_->finished) return true;
  if (Clock::now() >= state_->deadline) {
    // The worker may still be stuck (say, in a name lookup); it will find the result taken.
    state_->abandoned.store(true, std::memory_order_relaxed);
    state_->result = failure("no answer within the overall time limit");
    state_->finished = true;
    return true;
  }
  return false;
}

const WebResult& WebGet::result() const { return state_->result; }

std::optional<ParsedUrl> parseUrl(std::string_view url, std::string* why) {
  const auto fail = [why](const char* reason) -> std::optional<ParsedUrl> {
    if (why != nullptr) *why = reason;
    return std::nullopt;
  };
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) return fail("the URL contains a space, control or non-ASCII byte");
  }
  const std::size_t sep = url.find("://");
  if (sep == std::string_view::npos) return fail("the URL has no scheme");
  ParsedUrl out;
  const std::string_view scheme = url.substr(0, sep);
  if (iequals(scheme, "https")) {
    out.https = true;
  } else if (!iequals(scheme, "http")) {
    return fail("only http and https URLs are supported");
  }
  std::string_view rest = url.substr(sep + 3);
  const std::size_t authorityEnd = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, authorityEnd);
  rest = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
  if (authority.find('@') != std::string_view::npos) {
    return fail("user names in URLs are not supported");
  }

  std::string_view portText;
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return fail("unclosed '[' in the host");
    const std::string_view literal = authority.substr(1, close - 1);
    if (literal.empty() || !std::all_of(literal.begin(), literal.end(), isIpv6LiteralChar) ||
        literal.find(':') == std::string_view::npos) {
      return fail("malformed IPv6 address");
    }
    out.host = std::string(literal);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return fail("unexpected text after the IPv6 address");
      portText = after.substr(1);
      if (portText.empty()) return fail("empty port");
    }
  } else {
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (host.empty()) return fail("the URL has no host");
    if (!std::all_of(host.begin(), host.end(), isHostNameChar)) {
      return fail("the host contains characters that are not allowed");
    }
    out.host = std::string(host);
    if (colon != std::string_view::npos) {
      portText = authority.substr(colon + 1);
      if (portText.empty()) return fail("empty port");
    }
  }

  out.port = out.https ? 443 : 80;
  if (!portText.empty()) {
    int port = 0;
    const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (ec != std::errc{} || end != portText.data() + portText.size() || portText.front() == '+' ||
        port < 1 || port > 65535) {
      return fail("the port is not a number from 1 to 65535");
    }
    out.port = port;
  }

  rest = rest.substr(0, rest.find('#'));
  out.target = std::string(rest);
  if (out.target.empty() || out.target.front() != '/') out.target.insert(0, "/");
  return out;
}

bool isLoopbackHost(std::string_view host) {
  return host == "127.0.0.1" || host == "::1" || iequals(host, "localhost");
}

std::shared_ptr<WebGet> startGet(const std::string& url, const WebOptions& options) {
  std::string why;
  auto parsed = parseUrl(url, &why);
  if (!parsed) return finishedWith(failure("malformed URL: " + why));
  if (options.requireHttpsUnlessLoopback && !parsed->https && !isLoopbackHost(parsed->host)) {
    return finishedWith(failure("refused: plain http to " + parsed->host + " (https required)"));
  }

  endRequestsAtExit();
  auto state = std::make_shared<WebGet::State>();
  state->deadline = Clock::now() + options.totalTimeout;
  auto handle = std::make_shared<WebGet>(state);

  // The worker and the watchdog start with asynchronous signals blocked, so they keep going to
  // the main thread and a write to a connection the server already closed fails with EPIPE
  // instead of raising SIGPIPE. Fault signals stay open for crash handlers.
  sigset_t blocked;
  sigfillset(&blocked);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT}) sigdelset(&blocked, sig);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  struct RestoreMask {
    const sigset_t& mask;
    ~RestoreMask() { pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
  } restore{previous};

  Tracker& t = tracker();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (t.closing) return finishedWith(failure("refused: the program is ending"));
  try {
    if (!t.watchdogRunning) {
      std::thread(watchdog).detach();
      t.watchdogRunning = true;
    }
    std::thread([state, target = std::move(*parsed), options]() mutable {
      {
        // Everything the worker owns is released before it reports itself finished.
        const ParsedUrl url = std::move(target);
        const WebOptions opts = std::move(options);
        WebResult r = perform(url, opts, *state);
        std::lock_guard<std::mutex> lock(state->mutex);
        if (!state->finished) {
          state->result = std::move(r);
          state->finished = true;
        }
      }
      Tracker& tr = tracker();
      std::lock_guard<std::mutex> lock(tr.mutex);
      tr.flights.erase(std::find(tr.flights.begin(), tr.flights.end(), state.get()));
      if (state->socket >= 0) ::close(state->socket);
      state.reset();
      --tr.running;
      tr.idle.notify_all();
    }).detach();
  } catch (const std::system_error& e) {
    return finishedWith(failure(std::string("cannot start the request thread: ") + e.what()));
  }
  // Listed while the lock is still held: the worker cannot look for itself before this.
  t.flights.push_back(state.get());
  ++t.running;
  t.watch.notify_one();
  return handle;
}

std::size_t requestsInFlight() {
  Tracker& t = tracker();
  std::lock_guard<std::mutex> lock(t.mutex);
  return t.running;
}

bool waitForRequests(std::chrono::milliseconds limit) {
  Tracker& t = tracker();
  std::unique_lock<std::mutex> lock(t.mutex);
  return t.idle.wait_for(lock, limit, [&t] { return t.running == 0; });
}

void waitForAnswers() {
  Tracker& t = tracker();
  std::unique_lock<std::mutex> lock(t.mutex);
  for (;;) {
    const auto now = Clock::now();
    std::optional<Clock::time_point> last;
    for (const WebGet::State* s : t.flights) {
      if (!s->cut && s->deadline > now && (!last || s->deadline > *last)) last = s->deadline;
    }
    if (!last) return;
    t.idle.wait_until(lock, *last);
  }
}

}  // namespace outwit::net
