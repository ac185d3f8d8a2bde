// Web GET against the reference time server, started on a free loopback port: in-process for the
// request behaviours, as the outwit-timeserver program for its command line.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <regex>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/net/web.h"
#include "platform/raw_server.h"
#include "timeserver/time_server.h"

// POSIX leaves the declaration of this variable to the program. spawnChild hands it to
// posix_spawnp, so children start with the environment of this process.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using outwit::net::parseUrl;
using outwit::net::startGet;
using outwit::net::WebGet;
using outwit::net::WebOptions;
using outwit::testing::RawServer;
using outwit::timeserver::Behaviour;
using outwit::timeserver::formatClockText;
using outwit::timeserver::kEndpointPath;
using outwit::timeserver::parseClockText;
using outwit::timeserver::TimeServer;
using outwit::timeserver::TimeServerOptions;

// Owns a fresh directory: the constructor makes it and the destructor deletes it with all its
// contents. Copying is deleted because two owners would both remove the same tree. When the
// directory cannot be made, path() stays empty and nothing is thrown.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "outwit-web-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the
    // string holds the real name only after success.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    // With an error_code, remove_all reports file system errors there instead of throwing, which
    // in a destructor would end the whole test program. An empty path means there is nothing to
    // remove.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A child process with stdout and stderr on one pipe.
struct Child {
  // Stays -1 when the child could not be started, which is what callers test. After success the
  // caller owns both fields: it has to close `out` and collect the process with waitExit, or a
  // zombie is left behind.
  pid_t pid = -1;
  int out = -1;
};

// Starts args[0], searched for in PATH, with stdin from /dev/null so that it can never wait for
// the terminal. `args` must hold at least the program name. A failed pipe or spawn returns the
// untouched Child with both fields at -1.
Child spawnChild(const std::vector<std::string>& args) {
  Child child;
  int fds[2];
  // Close-on-exec drops both original pipe ends in the child, while the copies made by dup2 on
  // descriptors 1 and 2 do not carry the flag and stay open. Without it the child would also keep
  // the spare ends, and a leaked write end holds back end of file.
  if (pipe2(fds, O_CLOEXEC) != 0) return child;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  // argv wants writable char pointers, so they point into this copy. It must stay alive and
  // unchanged until posix_spawnp has returned.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up its write end, or readFrom would never see end of file after the
  // child exits and would sit out its whole limit.
  close(fds[1]);
  if (err != 0) {
    close(fds[0]);
    return child;
  }
  child.pid = pid;
  child.out = fds[0];
  return child;
}

// Reads from `fd` until a newline (when `untilNewline`) or end of file, at most `limit` long.
std::string readFrom(int fd, bool untilNewline, std::chrono::milliseconds limit = 10s) {
  std::string text;
  // The deadline is fixed once for the whole call, so a child that writes a byte now and then
  // cannot stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    // A timeout, a poll error and an interrupting signal all end the loop here. The text gathered
    // so far is returned, so the caller cannot tell a timeout from end of file.
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char c = 0;
    // Reading single bytes leaves everything after the newline in the pipe for a later call. The
    // TimeServerProgram test relies on this: it takes the first line, then drains the rest.
    if (read(fd, &c, 1) != 1) break;
    if (untilNewline && c == '\n') break;
    text.push_back(c);
  }
  return text;
}

// Blocks without a time limit until the child ends. Returns its exit code, or 128 plus the signal
// number when a signal killed it, as shells do: SIGTERM, 15, gives 143. A waitpid interrupted by a
// signal is repeated; any other failure gives -1.
int waitExit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Drains the output before waiting, because a child that fills the pipe would block on its write
// and never exit. Returns -1 when the program could not be started, so only 0 means success.
int runQuiet(const std::vector<std::string>& args) {
  Child c = spawnChild(args);
  if (c.pid < 0) return -1;
  readFrom(c.out, false, 60s);
  close(c.out);
  return waitExit(c.pid);
}

// Polls done() every 5 ms and returns false once `limit` has passed. Giving up does not stop the
// request, so callers check the return value before they look at result().
bool waitDone(const WebGet& req, std::chrono::milliseconds limit = 5s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!req.done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// The pattern alone would accept 2024-02-30/00:00:00, which parseClockText refuses. regex_match
// has to cover the whole body, so extra text before or after the reading fails too.
bool hasClockShape(const std::string& body) {
  static const std::regex shape(R"(\d{4}-\d{2}-\d{2}/\d{2}:\d{2}:\d{2})");
  return std::regex_match(body, shape) && parseClockText(body).has_value();
}

// ---------------------------------------------------------------------------------------------
// URL splitting and the loopback rule

struct GoodUrl {
  const char* url;
  bool https;
  const char* host;
  int port;
  const char* target;
};

TEST(ParseUrl, SplitsWellFormedUrls) {
  const GoodUrl cases[] = {
      {"http://example.com", false, "example.com", 80, "/"},
      {"HTTPS://Example.com", true, "Example.com", 443, "/"},
      {"http://127.0.0.1:8642/wp/getdate.php", false, "127.0.0.1", 8642, "/wp/getdate.php"},
      {"https://time.test/a/b?x=1&y=2#frag", true, "time.test", 443, "/a/b?x=1&y=2"},
      {"http://host?q=1", false, "host", 80, "/?q=1"},
      {"http://[::1]:9000/p", false, "::1", 9000, "/p"},
      {"https://[2001:db8::7]/", true, "2001:db8::7", 443, "/"},
      {"http://h:65535/", false, "h", 65535, "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    std::string why;
    const auto u = parseUrl(c.url, &why);
    // Reading an empty optional is undefined, so a failed parse must leave the test here instead
    // of going on to the field checks.
    ASSERT_TRUE(u.has_value()) << why;
    EXPECT_EQ(u->https, c.https);
    EXPECT_EQ(u->host, c.host);
    EXPECT_EQ(u->port, c.port);
    EXPECT_EQ(u->target, c.target);
  }
}

// The cases cover a missing or foreign scheme, an empty host, user data before the host, spaces,
// control and non-ASCII characters, and broken brackets. A port has to be plain digits from 1 to
// 65535, so "+80", "8a", "0" and "65536" all fail.
TEST(ParseUrl, RejectsMalformedUrls) {
  const char* cases[] = {
      "",
      "example.com/path",
      "ftp://example.com/",
      "file:///etc/passwd",
      "http://",
      "http:///path",
      "http://:80/",
      "http://host:/",
      "http://host:0/",
      "http://host:65536/",
      "http://host:+80/",
      "http://host:8a/",
      "http://user:pw@host/",
      "http://ho st/",
      "http://host/a b",
      "http://host/\n",
      "http://h\xc3\xa9.test/",
      "http://[::1/",
      "http://[]/",
      "http://[::1]x/",
      "http://[zz::1]/",
      "http://ho$t/",
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    // A fresh string for each case, so that the reason given for an earlier URL cannot satisfy the
    // check below.
    std::string why;
    EXPECT_FALSE(parseUrl(c, &why).has_value());
    EXPECT_FALSE(why.empty());
  }
}

TEST(ParseUrl, LoopbackHosts) {
  for (const char* h : {"127.0.0.1", "localhost", "LocalHost", "::1"}) {
    EXPECT_TRUE(outwit::net::isLoopbackHost(h)) << h;
  }
  for (const char* h : {"127.0.0.2", "localhost.example", "0.0.0.0", "::", "example.com", ""}) {
    EXPECT_FALSE(outwit::net::isLoopbackHost(h)) << h;
  }
}

// ---------------------------------------------------------------------------------------------
// The clock text of the time server

TEST(ClockText, ParsesRealDatesAndFormatsThemBack) {
  struct Case {
    const char* text;
    // Seconds since 1970-01-01 00:00:00 UTC, negative for earlier times.
    std::int64_t seconds;
  };
  // 2000-03-01 is day 11017: 10957 days up to 2000-01-01, then 31 and 29, so it comes out right
  // only if 2000 counts as a leap year. Times 86400 that is 951868800. The last case shows that -1
  // is a proper reading; failure is told by the empty optional alone.
  const Case cases[] = {
      {"1970-01-01/00:00:00", 0},
      {"2000-03-01/00:00:00", 951868800},
      {"2024-02-29/23:59:59", 1709251199},
      {"1969-12-31/23:59:59", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto s = parseClockText(c.text);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(*s, c.seconds);
    EXPECT_EQ(formatClockText(*s), c.text);
  }
}

// Besides impossible dates this refuses a leap second, 23:59:60, and any departure from the fixed
// layout. "2024-01-01/0:00:000" has the right length of 19 characters, so a length check alone
// would let it through.
TEST(ClockText, RejectsWrongShapesAndImpossibleReadings) {
  for (const char* text : {"", "2024-02-30/00:00:00", "2023-02-29/12:00:00", "2024-13-01/00:00:00",
                           "2024-00-10/00:00:00", "2024-01-01/24:00:00", "2024-01-01/23:60:00",
                           "2024-01-01/23:59:60", "2024-1-01/00:00:00", "2024-01-01 00:00:00",
                           "2024-01-01/00:00:00Z", "20x4-01-01/00:00:00", "2024-01-01/0:00:000"}) {
    EXPECT_FALSE(parseClockText(text).has_value()) << text;
  }
}

// ---------------------------------------------------------------------------------------------
// Requests against an in-process server

class WebGetTest : public ::testing::Test {
 protected:
  // The server goes first, then the wait lets requests that a test left running come to their end,
  // so that they cannot disturb the counters and timing of the next test.
  void TearDown() override {
    server_.reset();
    // No worker of this test may outlive it.
    EXPECT_TRUE(outwit::net::waitForRequests(15s));
  }

  // Overwrites host and port: port 0 lets the system pick a free one, so tests running side by
  // side do not collide. A second call in the same test replaces the earlier server. The ASSERT
  // lines only leave this function, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void startServer(TimeServerOptions opts = {}) {
    opts.host = "127.0.0.1";
    opts.port = 0;
    server_ = std::make_unique<TimeServer>(std::move(opts));
    std::string error;
    ASSERT_TRUE(server_->start(&error)) << error;
    ASSERT_GT(server_->port(), 0);
  }

  // Needs a started server, since it asks for the actual port on each call. The host goes in
  // without brackets, so an IPv6 literal cannot be passed here.
  std::string url(const std::string& path = kEndpointPath, const std::string& scheme = "http",
                  const std::string& host = "127.0.0.1") const {
    return scheme + "://" + host + ":" + std::to_string(server_->port()) + path;
  }

  std::unique_ptr<TimeServer> server_;
};

TEST_F(WebGetTest, EndpointAnswersTheCurrentUtcClock) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  // Client and server share one clock, so the answer must lie between two readings taken around
  // the request. Comparing with a single reading would fail whenever the second changes in
  // between.
  const std::time_t before = std::time(nullptr);
  auto req = startGet(url());
  ASSERT_TRUE(waitDone(*req));
  const std::time_t after = std::time(nullptr);
  const auto& r = req->result();
  EXPECT_FALSE(r.error) << r.message;
  EXPECT_EQ(r.status, 200);
  EXPECT_TRUE(r.message.empty());
  ASSERT_TRUE(hasClockShape(r.body)) << r.body;
  const std::int64_t shown = *parseClockText(r.body);
  EXPECT_GE(shown, static_cast<std::int64_t>(before));
  EXPECT_LE(shown, static_cast<std::int64_t>(after));
}

TEST_F(WebGetTest, FixedClockAndOffsetShiftTheAnswer) {
  struct Case {
    const char* fixed;
    std::int64_t offset;
    const char* expected;
  };
  // The offsets carry across calendar borders: 23:30:00 plus 1800 seconds is midnight of the next
  // year, and 00:00:10 on March 1 minus 20 seconds is 23:59:50 on February 29, as 2032 is a leap
  // year.
  const Case cases[] = {
      {"2031-05-06/07:08:09", 0, "2031-05-06/07:08:09"},
      {"2031-05-06/07:08:09", 3600, "2031-05-06/08:08:09"},
      {"2031-12-31/23:30:00", 1800, "2032-01-01/00:00:00"},
      {"2032-03-01/00:00:10", -20, "2032-02-29/23:59:50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    TimeServerOptions opts;
    opts.fixedClock = parseClockText(c.fixed);
    opts.offsetSeconds = c.offset;
    ASSERT_NO_FATAL_FAILURE(startServer(opts));
    auto req = startGet(url());
    ASSERT_TRUE(waitDone(*req));
    EXPECT_FALSE(req->result().error) << req->result().message;
    EXPECT_EQ(req->result().body, c.expected);
  }
}

TEST_F(WebGetTest, OtherPathsAreNotFoundAndFlaggedAsErrors) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  for (const char* path : {"/", "/getdate.php", "/wp-content/uploads/2017/lanterns/getdate.php/x",
                           "/wp-content/uploads/2017/lanterns/"}) {
    SCOPED_TRACE(path);
    auto req = startGet(url(path));
    ASSERT_TRUE(waitDone(*req));
    const auto& r = req->result();
    EXPECT_TRUE(r.error);
    EXPECT_EQ(r.status, 404);
    EXPECT_NE(r.message.find("404"), std::string::npos) << r.message;
  }
  // Requests for other paths do not count as hits, even those that are a prefix of the endpoint's
  // path or extend it.
  EXPECT_EQ(server_->endpointHits(), 0u);
}

TEST_F(WebGetTest, FixedBodyIsHandedOverUnchanged) {
  TimeServerOptions opts;
  opts.behaviour = Behaviour::FixedBody;
  // It begins like a clock reading but goes on with another field and a second line, so a client
  // that trimmed or interpreted the body would be noticed.
  opts.body = "2019-07-01/10:20:30/ignored field\nsecond line";
  ASSERT_NO_FATAL_FAILURE(startServer(opts));
  auto req = startGet(url());
  ASSERT_TRUE(waitDone(*req));
  EXPECT_FALSE(req->result().error);
  EXPECT_EQ(req->result().body, opts.body);
}

TEST_F(WebGetTest, SilentServerEndsInAReadTimeout) {
  TimeServerOptions opts;
  opts.behaviour = Behaviour::Hang;
  ASSERT_NO_FATAL_FAILURE(startServer(opts));
  WebOptions wo;
  wo.connectTimeout = 300ms;
  wo.readTimeout = 300ms;
  const auto started = std::chrono::steady_clock::now();
  auto req = startGet(url(), wo);
  // The poll answers at once while the server sits on the request.
  EXPECT_FALSE(req->done());
  ASSERT_TRUE(waitDone(*req, 5s));
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  const auto& r = req->result();
  EXPECT_TRUE(r.error);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.body.empty());
  EXPECT_NE(r.message.find("timed out"), std::string::npos) << r.message;
  EXPECT_EQ(server_->endpointHits(), 1u);  // the request did arrive; only the answer is missing
}

// The server stays silent, so either limit could end the request. The message tells which one did,
// and the wait of 2.5 s lies between the two limits of 0.2 s and 3 s.
TEST_F(WebGetTest, OverallLimitEndsARequestWhoseReadsWouldStillWait) {
  TimeServerOptions opts;
  opts.behaviour = Behaviour::Hang;
  ASSERT_NO_FATAL_FAILURE(startServer(opts));
  WebOptions wo;
  wo.readTimeout = 3s;
  wo.totalTimeout = 200ms;
  auto req = startGet(url(), wo);
  ASSERT_TRUE(waitDone(*req, 2500ms));  // well before the read timeout could end it
  EXPECT_TRUE(req->result().error);
  EXPECT_NE(req->result().message.find("overall time limit"), std::string::npos)
      << req->result().message;
}

TEST_F(WebGetTest, ClosedPortIsAConnectionError) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  // Taken while the server still runs, because url() asks it for the port. After stop() nobody
  // listens there and the connection fails.
  const std::string target = url();
  server_->stop();
  auto req = startGet(target);
  ASSERT_TRUE(waitDone(*req));
  EXPECT_TRUE(req->result().error);
  EXPECT_EQ(req->result().status, 0);
  EXPECT_NE(req->result().message.find("cannot connect"), std::string::npos)
      << req->result().message;
}

TEST_F(WebGetTest, BodyCapIsEnforcedWithAndWithoutContentLength) {
  struct Case {
    std::uint64_t bytes;
    bool chunked;
    std::size_t cap;
    bool tooLarge;
  };
  // The cap is inclusive: 65536 bytes pass a cap of 65536, and 65537 do not. The chunked cases
  // carry no Content-Length, so the size shows only while the body arrives. The last case shows
  // that a cap of 0 still accepts an empty body.
  const Case cases[] = {
      {4 * 1024 * 1024, false, 64 * 1024, true},
      {4 * 1024 * 1024, true, 64 * 1024, true},
      {64 * 1024 + 1, false, 64 * 1024, true},
      {64 * 1024 + 1, true, 64 * 1024, true},
      {64 * 1024, false, 64 * 1024, false},
      {64 * 1024, true, 64 * 1024, false},
      {10, true, 9, true},
      {0, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes << " bytes, chunked " << c.chunked << ", cap "
                                    << c.cap);
    TimeServerOptions opts;
    opts.behaviour = Behaviour::Oversize;
    opts.oversizeBytes = c.bytes;
    opts.chunked = c.chunked;
    ASSERT_NO_FATAL_FAILURE(startServer(opts));
    WebOptions wo;
    wo.maxBodyBytes = c.cap;
    auto req = startGet(url(), wo);
    ASSERT_TRUE(waitDone(*req, 10s));
    const auto& r = req->result();
    if (c.tooLarge) {
      EXPECT_TRUE(r.error);
      EXPECT_NE(r.message.find("body too large"), std::string::npos) << r.message;
      // Nothing of the oversized body is handed over, yet the status stays 200 because the headers
      // did arrive. A caller therefore has to look at `error`, not at the status alone.
      EXPECT_TRUE(r.body.empty());
      EXPECT_EQ(r.status, 200);
    } else {
      EXPECT_FALSE(r.error) << r.message;
      EXPECT_EQ(r.body, std::string(c.bytes, 'x'));
    }
  }
}

TEST_F(WebGetTest, DroppingTheHandleMidRequestLeavesTheWorkerToFinishAlone) {
  TimeServerOptions opts;
  opts.behaviour = Behaviour::Hang;
  ASSERT_NO_FATAL_FAILURE(startServer(opts));
  WebOptions wo;
  wo.readTimeout = 300ms;
  for (int i = 0; i < 4; ++i) {
    auto req = startGet(url(), wo);
    // This gives up only the caller's handle. The request itself runs on until its read timeout,
    // which the wait after the loop observes.
    req.reset();
  }
  EXPECT_TRUE(outwit::net::waitForRequests(10s));
  EXPECT_EQ(outwit::net::requestsInFlight(), 0u);
}

TEST_F(WebGetTest, RefusedUrlsAreDoneAtOnceWithoutAnyRequest) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  struct Case {
    std::string url;
    bool requireHttps;
    const char* message;
  };
  const Case cases[] = {
      {"not a url", false, "malformed URL"},
      {"gopher://example.com/", false, "malformed URL"},
      {"http://example.com" + std::string(kEndpointPath), true, "https required"},
      {"http://192.0.2.1:" + std::to_string(server_->port()) + kEndpointPath, true,
       "https required"},
      {"http://127.0.0.2:" + std::to_string(server_->port()) + kEndpointPath, true,
       "https required"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    WebOptions wo;
    wo.requireHttpsUnlessLoopback = c.requireHttps;
    auto req = startGet(c.url, wo);
    // Checked without any waiting: a refused URL has its result by the time startGet returns, and
    // the count of running requests shows that no worker was started for it.
    ASSERT_TRUE(req->done());
    EXPECT_EQ(outwit::net::requestsInFlight(), 0u);
    EXPECT_TRUE(req->result().error);
    EXPECT_EQ(req->result().status, 0);
    EXPECT_NE(req->result().message.find(c.message), std::string::npos) << req->result().message;
  }
  EXPECT_EQ(server_->endpointHits(), 0u);
}

TEST_F(WebGetTest, LoopbackHttpPassesThePolicy) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  WebOptions wo;
  wo.requireHttpsUnlessLoopback = true;
  for (const char* host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host);
    auto req = startGet(url(kEndpointPath, "http", host), wo);
    ASSERT_TRUE(waitDone(*req));
    EXPECT_FALSE(req->result().error) << req->result().message;
    EXPECT_TRUE(hasClockShape(req->result().body));
  }
}

TEST_F(WebGetTest, Ipv6LoopbackLiteralIsReached) {
  TimeServerOptions opts;
  opts.host = "::1";
  opts.port = 0;
  // A server of its own, since startServer would force the host back to 127.0.0.1.
  TimeServer v6(opts);
  // Any failure to start is taken as a machine without IPv6 loopback, and the test is skipped
  // instead of failed.
  if (!v6.start()) GTEST_SKIP() << "no IPv6 loopback here";
  WebOptions wo;
  wo.requireHttpsUnlessLoopback = true;
  auto req = startGet("http://[::1]:" + std::to_string(v6.port()) + kEndpointPath, wo);
  ASSERT_TRUE(waitDone(*req));
  EXPECT_FALSE(req->result().error) << req->result().message;
  EXPECT_TRUE(hasClockShape(req->result().body));
}

// ---------------------------------------------------------------------------------------------
// Servers that never finish answering: the whole exchange ends at the overall deadline, with the
// per-read and connect timeouts far beyond it, and the worker itself is gone soon after.

struct SlowServerCase {
  const char* name;
  const char* scheme;
  RawServer::Script script;
};

// Each byte that drips in would satisfy a limit on single reads, so only the overall limit can end
// these exchanges. With 60 s for connecting and reading and 1 s overall, finishing within 10 s
// proves that the overall one did it.
TEST(WebGetSlowServer, ExchangeEndsAtTheOverallDeadlineHoweverTheServerDrips) {
  // The body case would need 1000 bytes at 100 ms each, about 100 s. The TLS record is built with
  // an explicit length of 5 because its last byte is zero, which would otherwise end the string
  // early; its length field 0x4000 is 16384.
  const SlowServerCase cases[] = {
      {"silent after the request", "http", {"", 0ms}},
      {"status line, then a header byte at a time", "http", {"HTTP/1.1 200 OK\r\n", 100ms}},
      {"headers, then a body byte at a time", "http",
       {"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n", 100ms}},
      {"silent during the TLS handshake", "https", {"", 0ms}},
      // A handshake record announcing 16 KiB, then its bytes one at a time.
      {"a TLS record a byte at a time", "https", {std::string("\x16\x03\x03\x40\x00", 5), 100ms}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawServer server(c.script);
    ASSERT_TRUE(server.start());
    WebOptions wo;
    wo.connectTimeout = 60s;
    wo.readTimeout = 60s;
    wo.totalTimeout = 1s;
    const auto started = std::chrono::steady_clock::now();
    auto req = startGet(std::string(c.scheme) + "://127.0.0.1:" + std::to_string(server.port()) +
                            kEndpointPath,
                        wo);
    // A frame loop's wait: it ends with the answer or at the deadline, never before.
    outwit::net::waitForAnswers();
    EXPECT_TRUE(req->done());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    EXPECT_TRUE(req->result().error);
    EXPECT_NE(req->result().message.find("overall time limit"), std::string::npos)
        << req->result().message;
    // The worker is not left reading while the server goes on.
    EXPECT_TRUE(outwit::net::waitForRequests(10s));
    // Exactly one connection: a request that ran out of time is not tried again.
    EXPECT_EQ(server.accepted(), 1);
  }
}

// One request is answered quickly and the other never, so waitForAnswers has to wait for both, not
// just for the first to finish.
TEST(WebGetSlowServer, WaitingForAnswersReturnsOnceTheyAreIn) {
  TimeServerOptions opts;
  opts.host = "127.0.0.1";
  opts.port = 0;
  TimeServer fast(opts);
  ASSERT_TRUE(fast.start());
  RawServer silent({"", 0ms});
  ASSERT_TRUE(silent.start());
  WebOptions wo;
  wo.totalTimeout = 1500ms;
  auto answered = startGet("http://127.0.0.1:" + std::to_string(fast.port()) + kEndpointPath, wo);
  auto hanging = startGet("http://127.0.0.1:" + std::to_string(silent.port()) + "/x", wo);
  outwit::net::waitForAnswers();
  // Both are done: one with its answer, the other at its deadline.
  ASSERT_TRUE(answered->done());
  EXPECT_FALSE(answered->result().error) << answered->result().message;
  ASSERT_TRUE(hanging->done());
  EXPECT_NE(hanging->result().message.find("overall time limit"), std::string::npos)
      << hanging->result().message;
  EXPECT_TRUE(outwit::net::waitForRequests(10s));
  // With nothing running there is nothing to wait for.
  outwit::net::waitForAnswers();
}

// ---------------------------------------------------------------------------------------------
// The program ends while a request still runs. The exit must neither crash nor hang, whatever the
// worker is doing: each case runs in a child process that exits at one moment of a request to a
// server that accepts and never answers.

enum class ExitMoment { JustStarted, ConnectionAccepted, InTheHandshakeWait };

// Meant for the child process of a death test, where the exit code tells the story: 3 means the
// server did not start, 4 that no connection arrived within 10 s, 5 that the request was already
// over, and 0 that the exit came in the middle of it. The setup failures use _Exit to skip the
// cleanup that is being tested.
[[noreturn]] void exitDuringRequest(const std::string& scheme, ExitMoment moment) {
  RawServer server({"", 0ms});
  if (!server.start()) std::_Exit(3);
  auto req = startGet(scheme + "://127.0.0.1:" + std::to_string(server.port()) + "/x");
  if (moment != ExitMoment::JustStarted) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (server.accepted() == 0) {
      if (std::chrono::steady_clock::now() > deadline) std::_Exit(4);
      std::this_thread::sleep_for(1ms);
    }
  }
  // Gives the worker time to get past connecting and into its wait for the server's bytes, which
  // never come.
  if (moment == ExitMoment::InTheHandshakeWait) std::this_thread::sleep_for(300ms);
  // std::exit runs static destructors and atexit handlers but does not unwind this function, so
  // `server` and `req` are not destroyed and their work goes on during the exit.
  std::exit(req->done() ? 5 : 0);  // the request is still running as the program ends
}

TEST(WebGetExit, ExitingWhileARequestRunsIsClean) {
  // This style starts the test binary afresh for each EXPECT_EXIT. A plain fork would copy a
  // process whose threads are gone in the child while locks they held stay locked.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::pair<const char*, ExitMoment> moments[] = {
      {"just started", ExitMoment::JustStarted},
      {"connection accepted", ExitMoment::ConnectionAccepted},
      {"waiting for the server", ExitMoment::InTheHandshakeWait},
  };
  for (const char* scheme : {"https", "http"}) {
    for (const auto& [name, moment] : moments) {
      SCOPED_TRACE(std::string(scheme) + ", " + name);
      const auto started = std::chrono::steady_clock::now();
      // A crash ends the child by a signal, which ExitedWithCode(0) does not accept. The empty
      // pattern matches whatever is written to stderr.
      EXPECT_EXIT(exitDuringRequest(scheme, moment), ::testing::ExitedWithCode(0), "");
      // Not held up until the request's own timeouts (3 s to connect, 10 s overall).
      EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// https with certificates made for the test

class WebGetHttpsTest : public WebGetTest {
 protected:
  // Runs once for the whole suite, because making RSA keys is slow. "local" is valid for both
  // loopback hosts used here and "other" for neither. Failure is only recorded, and SetUp then
  // fails each test with a clear message.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    made_ = makeCert("local", "/CN=localhost", "DNS:localhost,IP:127.0.0.1") &&
            makeCert("other", "/CN=other.test", "DNS:other.test");
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  // Makes a self-signed certificate, which can therefore serve as its own CA file in
  // extraCaCertFile. The key is written without a passphrase, so that the server can load it
  // without asking.
  static bool makeCert(const std::string& name, const std::string& subject,
                       const std::string& altNames) {
    return runQuiet({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                     "-subj", subject, "-addext", "subjectAltName=" + altNames, "-keyout",
                     pem(name + ".key"), "-out", pem(name + ".crt")}) == 0;
  }
  // Usable only between SetUpTestSuite and TearDownTestSuite, while dir_ points to a directory.
  static std::string pem(const std::string& file) { return (dir_->path() / file).string(); }

  void SetUp() override { ASSERT_TRUE(made_) << "openssl could not make the test certificates"; }

  void startHttps(const std::string& name) {
    TimeServerOptions opts;
    opts.certFile = pem(name + ".crt");
    opts.keyFile = pem(name + ".key");
    startServer(opts);
  }

  // A plain pointer, so that the directory is removed at the end of the suite and not at some
  // point during program exit.
  static TempDir* dir_;
  static bool made_;
};

TempDir* WebGetHttpsTest::dir_ = nullptr;
bool WebGetHttpsTest::made_ = false;

TEST_F(WebGetHttpsTest, TrustedCertificateForTheHostIsAccepted) {
  ASSERT_NO_FATAL_FAILURE(startHttps("local"));
  WebOptions wo;
  wo.extraCaCertFile = pem("local.crt");
  wo.requireHttpsUnlessLoopback = true;
  for (const char* host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host);
    auto req = startGet(url(kEndpointPath, "https", host), wo);
    ASSERT_TRUE(waitDone(*req));
    EXPECT_FALSE(req->result().error) << req->result().message;
    EXPECT_EQ(req->result().status, 200);
    EXPECT_TRUE(hasClockShape(req->result().body)) << req->result().body;
  }
}

TEST_F(WebGetHttpsTest, UntrustedOrMismatchedCertificatesAreRefused) {
  struct Case {
    const char* serverCert;
    const char* trusted;  // nullptr: only the system certificates
    const char* host;
    const char* reason;
  };
  // The second case matters because naming an extra certificate must not switch checking off: the
  // server shows one that is not in that file. The last two pass the trust check, so only the host
  // name can refuse them.
  const Case cases[] = {
      {"local", nullptr, "127.0.0.1", "not trusted"},
      {"local", "other.crt", "127.0.0.1", "not trusted"},
      // Trusted, but made for another host name.
      {"other", "other.crt", "127.0.0.1", "does not match the host name 127.0.0.1"},
      {"other", "other.crt", "localhost", "does not match the host name localhost"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.serverCert << " / " << (c.trusted ? c.trusted : "system")
                                    << " / " << c.host);
    ASSERT_NO_FATAL_FAILURE(startHttps(c.serverCert));
    WebOptions wo;
    if (c.trusted != nullptr) wo.extraCaCertFile = pem(c.trusted);
    auto req = startGet(url(kEndpointPath, "https", c.host), wo);
    ASSERT_TRUE(waitDone(*req));
    EXPECT_TRUE(req->result().error);
    EXPECT_EQ(req->result().status, 0);
    EXPECT_TRUE(req->result().body.empty());
    EXPECT_FALSE(req->result().message.empty());
    EXPECT_NE(req->result().message.find(c.reason), std::string::npos) << req->result().message;
    // The refusal comes during the handshake, before any request has been sent to the server.
    EXPECT_EQ(server_->endpointHits(), 0u);
  }
}

TEST_F(WebGetHttpsTest, ExtraCertificateIsTrustedOnTopOfTheSystemOnes) {
  // OpenSSL reads the system certificate file from SSL_CERT_FILE when it is set; the server's
  // certificate stands in for a system one here while the extra file holds an unrelated one.
  ASSERT_NO_FATAL_FAILURE(startHttps("local"));
  // Set before startGet, so that the request finds it when it loads the system certificates.
  ASSERT_EQ(setenv("SSL_CERT_FILE", pem("local.crt").c_str(), 1), 0);
  WebOptions wo;
  wo.extraCaCertFile = pem("other.crt");
  auto req = startGet(url(kEndpointPath, "https"), wo);
  const bool finished = waitDone(*req);
  // Cleared before the assertion on `finished`, which could leave the test and would then pass the
  // setting on to later ones.
  unsetenv("SSL_CERT_FILE");
  ASSERT_TRUE(finished);
  EXPECT_FALSE(req->result().error) << req->result().message;
  EXPECT_TRUE(hasClockShape(req->result().body));
}

TEST_F(WebGetHttpsTest, UnreadableCaFileIsReported) {
  ASSERT_NO_FATAL_FAILURE(startHttps("local"));
  // Two ways to fail: a file that does not exist, and one that can be read but holds a private key
  // instead of a certificate.
  for (const std::string& file : {pem("missing.crt"), pem("local.key")}) {
    SCOPED_TRACE(file);
    WebOptions wo;
    wo.extraCaCertFile = file;
    auto req = startGet(url(kEndpointPath, "https"), wo);
    ASSERT_TRUE(waitDone(*req));
    EXPECT_TRUE(req->result().error);
    EXPECT_NE(req->result().message.find("cannot load the CA certificate"), std::string::npos)
        << req->result().message;
  }
}

// ---------------------------------------------------------------------------------------------
// The outwit-timeserver program

#ifdef OUTWIT_TIMESERVER_EXE

struct ServerRun {
  std::vector<std::string> args;
  std::string expectedBody;  // empty: any clock reading
};

TEST(TimeServerProgram, ServesOnAFreePortUntilTerminated) {
  TempDir dir;
  const std::string crt = (dir.path() / "s.crt").string();
  const std::string key = (dir.path() / "s.key").string();
  ASSERT_EQ(runQuiet({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                      "-subj", "/CN=localhost", "-addext",
                      "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout", key, "-out", crt}),
            0);
  // The second run shows that both options combine: 03:04:05 minus 5 seconds is 03:04:00. The
  // third body is no bare clock reading and must still come back as given.
  const ServerRun runs[] = {
      {{}, ""},
      {{"--fixed", "2030-01-02/03:04:05", "--offset-seconds", "-5"}, "2030-01-02/03:04:00"},
      {{"--body", "2020-01-01/00:00:00/extra"}, "2020-01-01/00:00:00/extra"},
      {{"--cert", crt, "--key", key, "--fixed", "2030-06-07/08:09:10"}, "2030-06-07/08:09:10"},
  };
  for (const auto& run : runs) {
    std::vector<std::string> args{OUTWIT_TIMESERVER_EXE, "--port", "0"};
    args.insert(args.end(), run.args.begin(), run.args.end());
    SCOPED_TRACE(testing::PrintToString(args));
    Child child = spawnChild(args);
    ASSERT_GT(child.pid, 0);
    // Waiting for this line shows that the program is ready and on which port. Its stdout is a
    // pipe, so the program has to flush the line at once; otherwise nothing arrives before the 10
    // s limit.
    const std::string first = readFrom(child.out, true);
    const std::string prefix = "listening on 127.0.0.1:";
    // Searching backwards from position 0 matches only at the very start, so any output before the
    // address line fails the test.
    ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;
    const int port = std::stoi(first.substr(prefix.size()));
    EXPECT_GT(port, 0);

    const bool https = std::find(run.args.begin(), run.args.end(), "--cert") != run.args.end();
    WebOptions wo;
    if (https) wo.extraCaCertFile = crt;
    auto req = startGet((https ? "https" : "http") + std::string("://127.0.0.1:") +
                            std::to_string(port) + kEndpointPath,
                        wo);
    // Not an ASSERT, because leaving the test here would keep the child running. The lines below
    // have to stop and collect it in either case.
    EXPECT_TRUE(waitDone(*req));
    if (req->done()) {
      EXPECT_FALSE(req->result().error) << req->result().message;
      if (run.expectedBody.empty()) {
        EXPECT_TRUE(hasClockShape(req->result().body)) << req->result().body;
      } else {
        EXPECT_EQ(req->result().body, run.expectedBody);
      }
    }
    kill(child.pid, SIGTERM);
    readFrom(child.out, false);
    close(child.out);
    // Exit code 0 means that the program handled SIGTERM and ended by itself; dying from the
    // signal would give 143.
    EXPECT_EQ(waitExit(child.pid), 0);
  }
  EXPECT_TRUE(outwit::net::waitForRequests(15s));
}

TEST(TimeServerProgram, BadOptionsAreRefusedBeforeListening) {
  TimeServerOptions busyOptions;
  busyOptions.port = 0;
  TimeServer busy(busyOptions);
  // Binding is enough to keep the port taken. `busy` has to live through the loop for the case
  // that asks for its port.
  ASSERT_TRUE(busy.bind());
  // Besides bad values, the list holds options that contradict each other, such as --hang with
  // --body, and options that lack their partner: --chunked without --oversize, and --cert without
  // --key. The CMakeLists.txt cases name files that exist but hold no certificate or key.
  const std::vector<std::vector<std::string>> cases = {
      {"--fixed", "2024-02-30/00:00:00"},
      {"--fixed", "yesterday"},
      {"--port", "70000"},
      {"--port", "-1"},
      {"--hang", "--body", "x"},
      {"--body", "x", "--oversize", "5"},
      {"--chunked"},
      {"--cert", "/nonexistent.crt", "--key", "/nonexistent.key"},
      {"--cert", OUTWIT_SOURCE_DIR "/CMakeLists.txt"},
      {"--cert", OUTWIT_SOURCE_DIR "/CMakeLists.txt", "--key", OUTWIT_SOURCE_DIR "/CMakeLists.txt"},
      {"--port", std::to_string(busy.port())},
      {"--no-such-option"},
  };
  for (const auto& extra : cases) {
    std::vector<std::string> args{OUTWIT_TIMESERVER_EXE};
    args.insert(args.end(), extra.begin(), extra.end());
    // Asking for a free port keeps a taken default port from causing the failure, so the refusal
    // has to come from the option under test.
    if (std::find(extra.begin(), extra.end(), "--port") == extra.end()) {
      args.insert(args.end(), {"--port", "0"});
    }
    SCOPED_TRACE(testing::PrintToString(args));
    Child child = spawnChild(args);
    ASSERT_GT(child.pid, 0);
    // Reads up to end of file before waitExit, so the child cannot block on a full pipe. The text
    // must be non-empty: a refusal has to say something, not just return a failing code.
    const std::string output = readFrom(child.out, false);
    close(child.out);
    EXPECT_NE(waitExit(child.pid), 0);
    EXPECT_EQ(output.find("listening on"), std::string::npos) << output;
    EXPECT_FALSE(output.empty());
  }
}

#endif

}  // namespace
