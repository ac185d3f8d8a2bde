#pragma once
// The time client: asks the web time endpoint for the current date and time of day and hands
// them out. One per process: the first one created becomes the shared instance and survives
// scene loads; copies made by later scene loads destroy themselves.
//
// The endpoint URL is a setting (GameConfig::timeUrl, `--time-url`): a bare host such as
// "http://127.0.0.1:8642" gets the endpoint's path appended; a URL with a path of its own is used
// as it is. A host other than the loopback must be reached over https (certificate and host name
// verified); plain http is accepted for the loopback only. The answer is capped in size, and the
// request in time.
//
// A fetch counts as an answer only when the request succeeded and the body reads as a time
// answer (time_answer.h). Otherwise it logs "Error" with the reason and keeps the last known
// date and time; whoever waited for it learns that no answer came.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/class_state.h"
#include "platform/core/object.h"
#include "platform/net/web.h"
#include "puzzle/time_answer.h"

namespace outwit {

class TimeManagerVond : public Component {
 public:
  static inline ClassFlag<Ref<TimeManagerVond>> sharedInstance{Ref<TimeManagerVond>{}};

  static constexpr const char* kEndpointPath = "/wp-content/uploads/2017/lanterns/getdate.php";
  // The longest answer read; the real one is some twenty bytes.
  static constexpr std::size_t kMaxAnswerBytes = 4096;

  // --- Set by code (the URL from the settings on creation, unless set before) ---
  std::string _url;
  std::string _timeData;     // the last answer
  std::string _currentDate;  // its two fields
  std::string _currentTime;
  // Limits of each request.
  net::WebOptions webOptions = defaultWebOptions();

  void onCreate() override;
  void onFirstActive() override;
  void onDestroy() override;

  // The fetch. Another component's sequence can run it and wait for its end:
  //   std::optional<TimeAnswer> answer;
  //   co_await tm->getTime(&answer);
  // `answer` (when given) receives the answer of this very fetch, or stays empty when none came.
  Sequence getTime(std::optional<TimeAnswer>* answer = nullptr);

  // The date number of the last known date (0 while none is known).
  int getCurrentDateNow() const;
  // The last known time of day ("" while none is known).
  std::string getCurrentTimeNow() const { return _currentTime; }
  // Fetches started and fetches ended, answered or not.
  int fetchesStarted() const { return fetchesStarted_; }
  int fetchesEnded() const { return fetchesEnded_; }

  // The shared instance while it lives, else null.
  static TimeManagerVond* instance() { return sharedInstance.get().get(); }
  // The URL to ask for a setting of the time endpoint (see above).
  // The current date and time of the system clock in UTC, as the endpoint writes it
  // ("2024-03-07/09:05:30").
  static std::string systemClockAnswer();
  static std::string endpointUrl(const std::string& setting);
  static net::WebOptions defaultWebOptions();

 private:
  int fetchesStarted_ = 0;
  int fetchesEnded_ = 0;
};

}  // namespace outwit
