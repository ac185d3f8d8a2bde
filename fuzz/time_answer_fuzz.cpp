// Fuzzes the reader of the time endpoint's answer with arbitrary bodies. Besides not crashing,
// every answer it accepts must hold together: the date number is what its date reads as, the
// time of day is a time of day, and reading the kept fields again gives the same answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "puzzle/time_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto answer = outwit::parseTimeAnswer(body, &why);
  if (!answer) {
    if (why.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (answer->timeOfDay < 0 || answer->timeOfDay >= 24 * 3600) std::abort();
  if (outwit::parseDateNumber(answer->date) != answer->dateNumber) std::abort();
  if (outwit::parseTimeOfDay(answer->time) != answer->timeOfDay) std::abort();
  const auto again = outwit::parseTimeAnswer(answer->date + "/" + answer->time);
  if (!again || again->dateNumber != answer->dateNumber || again->timeOfDay != answer->timeOfDay) std::abort();
  return 0;
}
