#pragma once
// Reading the answer of the web time endpoint. The endpoint answers text made of fields split by
// "/": field 0 the date, field 1 the time of day, further fields ignored, for example
// "2024-03-07/09:05:30". These functions are pure: no store, no log, any input.
//
// An answer counts only when
//   - it has at least two "/"-fields;
//   - the date reads YYYY-MM-DD: four, two and two digits, a month 01-12 and a day that the
//     month has (February 29 only in leap years of the Gregorian calendar);
//   - the time of day reads HH:MM:SS: two digits each, hours 00-23, minutes and seconds 00-59.
// Spaces, tabs and line ends around a field are not part of it (an endpoint that ends its answer
// with a line break still answers). With fixed widths, the date number YYYYMMDD of a later date
// is always larger, which is what the daily reward compares.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace outwit {

struct TimeAnswer {
  std::string date;        // field 0, as sent (without surrounding blanks)
  std::string time;        // field 1, as sent (without surrounding blanks)
  int32_t dateNumber = 0;  // the date as one decimal number YYYYMMDD
  int32_t timeOfDay = 0;   // seconds since midnight
};

// The answer in `body`, or nothing; then `why` (when given) says what is wrong with it.
std::optional<TimeAnswer> parseTimeAnswer(std::string_view body, std::string* why = nullptr);

// The date number of a date in YYYY-MM-DD ("2024-03-07" -> 20240307), or nothing.
std::optional<int32_t> parseDateNumber(std::string_view date, std::string* why = nullptr);

// Seconds since midnight of a time of day in hh:mm:ss ("09:05:30" -> 32730), or nothing. Reads
// one or two digits a field, as a time span does: a claim time kept in the store is read this
// way, so one saved before answers had to be HH:MM:SS still reads.
std::optional<int32_t> parseTimeOfDay(std::string_view text, std::string* why = nullptr);

}  // namespace outwit
