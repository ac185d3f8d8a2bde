#include "puzzle/time_manager_vond.h"

#include <chrono>
#include <ctime>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "shared/game_config.h"

namespace outwit {

net::WebOptions TimeManagerVond::defaultWebOptions() {
  net::WebOptions o;
  o.connectTimeout = std::chrono::milliseconds(3000);
  o.readTimeout = std::chrono::milliseconds(3000);
  o.totalTimeout = std::chrono::milliseconds(8000);
  o.maxBodyBytes = kMaxAnswerBytes;
  o.requireHttpsUnlessLoopback = true;
  return o;
}

std::string TimeManagerVond::endpointUrl(const std::string& setting) {
  auto parsed = net::parseUrl(setting);
  // A malformed setting is passed on as it is: the fetch then fails with a clear reason.
  if (parsed && parsed->target != "/") return setting;
  std::string base = setting;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + kEndpointPath;
}

void TimeManagerVond::onCreate() {
  if (TimeManagerVond* other = instance(); other && other != this) {
    engine().destroy(&object());
    return;
  }
  sharedInstance = Ref<TimeManagerVond>(this);
  object().keepAcrossLoads();
  if (_url.empty()) {
    const std::string& setting = engine().facility<GameConfig>().timeUrl;
    if (setting.empty()) {
      log::line("Time check: no time URL is set; the daily rewards use the system clock (UTC)");
    } else {
      _url = endpointUrl(setting);
    }
  }
}

std::string TimeManagerVond::systemClockAnswer() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d/%H:%M:%S", &utc);
  return text;
}

void TimeManagerVond::onFirstActive() {
  if (instance() != this) return;  // a copy on its way out
  log::line("TimeManager script is Ready.");
  startSequence(getTime(), "getTime");
}

void TimeManagerVond::onDestroy() {
  if (instance() == this) sharedInstance = Ref<TimeManagerVond>{};
}

int TimeManagerVond::getCurrentDateNow() const { return parseDateNumber(_currentDate).value_or(0); }

Sequence TimeManagerVond::getTime(std::optional<TimeAnswer>* answer) {
  Ref<TimeManagerVond> self(this);
  if (answer) answer->reset();
  ++fetchesStarted_;
  if (_url.empty()) {
    // No endpoint: the system clock answers, in the endpoint's own format.
    co_await nextFrame();
    if (!self) co_return;
    ++fetchesEnded_;
    std::optional<TimeAnswer> clock = parseTimeAnswer(systemClockAnswer());
    if (!clock) co_return;
    _currentDate = clock->date;
    _currentTime = clock->time;
    if (answer) *answer = std::move(clock);
    co_return;
  }
  log::line("connecting to php");
  std::shared_ptr<net::WebGet> request = net::startGet(_url, webOptions);
  // The frame keeps the request; the wait only looks at it. (A capture that owns it would be a
  // temporary of the co_await with a destructor, which g++ 12 does not always keep right.)
  const net::WebGet* pending = request.get();
  // The answer is taken in a later frame, as the system clock's is, however fast it comes: never
  // inside the scene load that asked, before the scene's own set-up has run.
  co_await nextFrame();
  if (!self) co_return;
  co_await until([pending] { return pending->done(); });
  if (!self) co_return;
  ++fetchesEnded_;
  const net::WebResult& result = request->result();
  if (result.error) {
    log::line("Error");
    log::line("Time check: no answer from " + _url + ": " + result.message);
    co_return;
  }
  std::string why;
  std::optional<TimeAnswer> got = parseTimeAnswer(result.body, &why);
  if (!got) {
    log::line("Error");
    log::line("Time check: the answer of " + _url + " is refused: " + why);
    co_return;
  }
  log::line("got the php information");
  _timeData = result.body;
  log::line("The date is : " + got->date);
  log::line("The time is : " + got->time);
  _currentDate = got->date;
  _currentTime = got->time;
  if (answer) *answer = std::move(got);
}

}  // namespace outwit
