#pragma once
// Reading the answer of the web time endpoint. The endpoint answers text made of fields split by
// "/": field 0 the date, field 1 the time of day, further fields ignored, for example
// "2024-03-07/09:05:30". These functions are pure: no store, no log, any input.
//
// An answer counts only when
//   - it has at least two "/"-fields;
//   - the date has at least three "-"-fields, the first three made of digits only, and their
//     digits joined ("2024" "03" "07" -> 20240307) fit a 32-bit signed integer;
//   - the time of day reads hh:mm:ss (one or two digits each, hours 0-23, minutes and seconds
//     0-59).
// Spaces, tabs and line ends around a field are not part of it (an endpoint that ends its answer
// with a line break still answers).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace outwit {

struct TimeAnswer {
  std::string date;        // field 0, as sent (without surrounding blanks)
  std::string time;        // field 1, as sent (without surrounding blanks)
  int32_t dateNumber = 0;  // the date's first three fields joined as one decimal number
  int32_t timeOfDay = 0;   // seconds since midnight
};

// The answer in `body`, or nothing; then `why` (when given) says what is wrong with it.
std::optional<TimeAnswer> parseTimeAnswer(std::string_view body, std::string* why = nullptr);

// The date number of a date text ("2024-03-07" -> 20240307), or nothing.
std::optional<int32_t> parseDateNumber(std::string_view date, std::string* why = nullptr);

// Seconds since midnight of a time of day in hh:mm:ss ("09:05:30" -> 32730), or nothing.
std::optional<int32_t> parseTimeOfDay(std::string_view text, std::string* why = nullptr);

}  // namespace outwit
