#include "platform/net/web.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace outwit::net {

struct WebGet::State {
  std::mutex mutex;
  bool finished = false;  // guarded by mutex; once true, result is never written again
  WebResult result;
  std::atomic<bool> abandoned{false};
  std::chrono::steady_clock::time_point deadline;
};

namespace {

using Clock = std::chrono::steady_clock;

// Counts worker threads still running. Deliberately never destroyed: a detached worker may
// finish while the process is already tearing down its statics.
struct Tracker {
  std::mutex mutex;
  std::condition_variable idle;
  std::size_t running = 0;
};

Tracker& tracker() {
  static Tracker* t = new Tracker;
  return *t;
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

// Runs on the worker thread; touches only its arguments.
WebResult perform(const ParsedUrl& url, const WebOptions& options, const WebGet::State& state) {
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
  client->set_connection_timeout(options.connectTimeout);
  client->set_read_timeout(options.readTimeout);
  client->set_write_timeout(options.readTimeout);
  client->set_keep_alive(false);
  client->set_follow_location(false);
  client->set_url_encode(false);  // parseUrl only lets printable ASCII through

  const auto giveUp = [&state] {
    return state.abandoned.load(std::memory_order_relaxed) || Clock::now() >= state.deadline;
  };
  std::string body;
  int status = 0;
  bool tooLarge = false;
  auto res = client->Get(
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

  if (tooLarge) {
    return failure("body too large (more than " + std::to_string(options.maxBodyBytes) + " bytes)",
                   status);
  }
  if (!res) {
    if (res.error() == httplib::Error::Canceled) return failure("request abandoned", status);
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

  auto state = std::make_shared<WebGet::State>();
  state->deadline = Clock::now() + options.totalTimeout;
  auto handle = std::make_shared<WebGet>(state);

  Tracker& t = tracker();
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    ++t.running;
  }
  // The worker starts with asynchronous signals blocked, so they keep going to the main thread
  // and a write to a connection the server already closed fails with EPIPE instead of raising
  // SIGPIPE. Fault signals stay open for crash handlers.
  sigset_t blocked;
  sigfillset(&blocked);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT}) sigdelset(&blocked, sig);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  struct RestoreMask {
    const sigset_t& mask;
    ~RestoreMask() { pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
  } restore{previous};
  try {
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
      state.reset();
      Tracker& tr = tracker();
      std::lock_guard<std::mutex> lock(tr.mutex);
      --tr.running;
      tr.idle.notify_all();
    }).detach();
  } catch (const std::system_error& e) {
    {
      std::lock_guard<std::mutex> lock(t.mutex);
      --t.running;
      t.idle.notify_all();
    }
    return finishedWith(failure(std::string("cannot start the request thread: ") + e.what()));
  }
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

}  // namespace outwit::net
