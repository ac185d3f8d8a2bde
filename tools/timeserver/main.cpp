// outwit-timeserver: the reference time endpoint for development and tests.
//
//   outwit-timeserver [--host H] [--port P] [--offset-seconds N] [--fixed "YYYY-MM-DD/HH:MM:SS"]
//                     [--local] [--cert FILE --key FILE]
//                     [--hang | --body TEXT | --oversize N [--chunked]]
//
// Prints "listening on HOST:PORT" as its first line once it accepts connections (with --port 0
// the port is the free one it picked) and serves until SIGINT or SIGTERM.
#include <CLI/CLI.hpp>

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <string>
#include <thread>

#include "timeserver/time_server.h"

using outwit::timeserver::Behaviour;
using outwit::timeserver::TimeServer;
using outwit::timeserver::TimeServerOptions;

int main(int argc, char** argv) {
  TimeServerOptions opts;
  CLI::App app{"Reference time endpoint: answers " + std::string(outwit::timeserver::kEndpointPath) +
               " with YYYY-MM-DD/HH:MM:SS"};
  app.add_option("--host", opts.host, "Address to listen on")->capture_default_str();
  app.add_option("--port", opts.port, "Port to listen on; 0 picks a free one")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option("--offset-seconds", opts.offsetSeconds, "Shift the clock by N seconds");
  std::string fixed;
  app.add_option("--fixed", fixed, "Show this clock reading, YYYY-MM-DD/HH:MM:SS")
      ->check(
          [](const std::string& text) -> std::string {
            return outwit::timeserver::parseClockText(text)
                       ? std::string()
                       : "expected a real date and time as YYYY-MM-DD/HH:MM:SS, got '" + text + "'";
          },
          "YYYY-MM-DD/HH:MM:SS");
  app.add_flag("--local", opts.localTime, "Show the real clock in local time instead of UTC");
  auto* cert = app.add_option("--cert", opts.certFile, "PEM certificate: serve https")
                   ->check(CLI::ExistingFile);
  auto* key = app.add_option("--key", opts.keyFile, "PEM private key of --cert")
                  ->check(CLI::ExistingFile);
  cert->needs(key);
  key->needs(cert);
  bool hang = false;
  auto* hangOpt = app.add_flag("--hang", hang, "Test: accept and read requests, never answer");
  auto* bodyOpt = app.add_option("--body", opts.body, "Test: answer this fixed body");
  auto* oversizeOpt = app.add_option("--oversize", opts.oversizeBytes, "Test: answer N bytes")
                          ->check(CLI::NonNegativeNumber);
  auto* chunkedOpt =
      app.add_flag("--chunked", opts.chunked, "Test: send --oversize without a Content-Length");
  chunkedOpt->needs(oversizeOpt);
  hangOpt->excludes(bodyOpt)->excludes(oversizeOpt);
  bodyOpt->excludes(oversizeOpt);

  CLI11_PARSE(app, argc, argv);

  if (!fixed.empty()) opts.fixedClock = outwit::timeserver::parseClockText(fixed);
  if (hang) opts.behaviour = Behaviour::Hang;
  if (*bodyOpt) opts.behaviour = Behaviour::FixedBody;
  if (*oversizeOpt) opts.behaviour = Behaviour::Oversize;

  // SIGINT and SIGTERM are taken by a waiting thread that stops the server cleanly; every other
  // thread starts with them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  TimeServer server(opts);
  std::string error;
  if (!server.bind(&error)) {
    std::fprintf(stderr, "outwit-timeserver: %s\n", error.c_str());
    return 1;
  }
  const bool v6 = opts.host.find(':') != std::string::npos;
  std::printf("listening on %s%s%s:%d\n", v6 ? "[" : "", opts.host.c_str(), v6 ? "]" : "",
              server.port());
  std::fflush(stdout);

  std::thread waiter([&server, stopSignals] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.stop();
  });
  server.serve();
  // serve() only returns through stop(), or when the accept loop failed; in the latter case the
  // waiter is still waiting, so wake it.
  pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  return 0;
}
