/*
 * Checks the text of a time answer piece by piece and turns it into numbers. parseTimeAnswer cuts
 * off the first two "/"-fields, gives one to parseDateNumber and the other to parseTimeOfDay, and
 * fills a TimeAnswer only after both succeed. The first check that fails passes its reason to say
 * and ends the parse with nothing. Digits and field lengths are checked before any conversion,
 * which keeps the int arithmetic far from overflow.
 */
#include "puzzle/time_answer.h"

namespace outwit {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the text up to the next `sep`; false when there is no `sep` left.
bool nextField(std::string_view& rest, char sep, std::string_view& field) {
  const auto at = rest.find(sep);
  // The last field has no separator behind it, so it takes all that is left: "a/b" gives "a" with
  // true, then "b" with false.
  if (at == std::string_view::npos) {
    field = rest;
    rest = {};
    return false;
  }
  field = rest.substr(0, at);
  rest.remove_prefix(at + 1);
  return true;
}

bool allDigits(std::string_view s) {
  // The loop below would accept an empty text, and "9::30" would then read as nine hours, no
  // minutes.
  if (s.empty()) return false;
  for (char c : s) {
    if (!isDigit(c)) return false;
  }
  return true;
}

void say(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

// Shortens a quoted piece of the answer for a reason text.
// The value of a run of digits (at most a few).
int number(std::string_view digits) {
  int v = 0;
  for (char c : digits) v = v * 10 + (c - '0');
  return v;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// HH:MM:SS with two digits a field (the range is checked by parseTimeOfDay).
bool isFixedWidthTime(std::string_view t) {
  return t.size() == 8 && t[2] == ':' && t[5] == ':' && allDigits(t.substr(0, 2)) &&
         allDigits(t.substr(3, 2)) && allDigits(t.substr(6, 2));
}

std::string shown(std::string_view s) {
  // Cuts at 40 bytes and replaces control characters, so a reason stays on one short line even
  // when it quotes a whole body.
  constexpr std::size_t kMax = 40;
  std::string out;
  for (char c : s.substr(0, kMax)) out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
  if (s.size() > kMax) out += "...";
  return "'" + out + "'";
}

}  // namespace

std::optional<int32_t> parseDateNumber(std::string_view date, std::string* why) {
  date = trimmed(date);
  // The length is tested first: the fixed positions and substr calls after it rely on ten
  // characters.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !allDigits(date.substr(0, 4)) ||
      !allDigits(date.substr(5, 2)) || !allDigits(date.substr(8, 2))) {
    say(why, "the date " + shown(date) + " is not YYYY-MM-DD");
    return std::nullopt;
  }
  const int year = number(date.substr(0, 4));
  const int month = number(date.substr(5, 2));
  const int day = number(date.substr(8, 2));
  // The month range must be tested before daysIn, which indexes its table with month - 1.
  if (month < 1 || month > 12 || day < 1 || day > daysIn(year, month)) {
    say(why, "the date " + shown(date) + " is not a day of the calendar");
    return std::nullopt;
  }
  return year * 10000 + month * 100 + day;
}

std::optional<int32_t> parseTimeOfDay(std::string_view text, std::string* why) {
  text = trimmed(text);
  std::string_view rest = text;
  std::string_view part[3];
  const bool twoColons = nextField(rest, ':', part[0]) && nextField(rest, ':', part[1]);
  part[2] = rest;
  if (!twoColons || part[2].find(':') != std::string_view::npos) {
    say(why, "the time " + shown(text) + " is not hh:mm:ss");
    return std::nullopt;
  }
  constexpr int kLimit[3] = {23, 59, 59};
  int value[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    if (!allDigits(part[i]) || part[i].size() > 2) {
      say(why, "the time " + shown(text) + " is not hh:mm:ss");
      return std::nullopt;
    }
    for (char c : part[i]) value[i] = value[i] * 10 + (c - '0');
    if (value[i] > kLimit[i]) {
      say(why, "the time " + shown(text) + " is not a time of day");
      return std::nullopt;
    }
  }
  // "9:5:30" gives 32400 + 300 + 30 = 32730; the limits keep the result within 0 to 86399.
  return value[0] * 3600 + value[1] * 60 + value[2];
}

std::optional<TimeAnswer> parseTimeAnswer(std::string_view body, std::string* why) {
  std::string_view rest = body;
  std::string_view dateField, timeField;
  if (!nextField(rest, '/', dateField)) {
    say(why, "the answer " + shown(body) + " has no '/'");
    return std::nullopt;
  }
  // The result is not needed: false only means that no further field follows the time.
  nextField(rest, '/', timeField);
  TimeAnswer a;
  const auto date = parseDateNumber(dateField, why);
  if (!date) return std::nullopt;
  // parseTimeOfDay alone would also take "9:5:30", so the fixed width is checked here.
  if (!isFixedWidthTime(trimmed(timeField))) {
    say(why, "the time " + shown(trimmed(timeField)) + " is not HH:MM:SS");
    return std::nullopt;
  }
  const auto time = parseTimeOfDay(timeField, why);
  if (!time) return std::nullopt;
  a.date = std::string(trimmed(dateField));
  a.time = std::string(trimmed(timeField));
  a.dateNumber = *date;
  a.timeOfDay = *time;
  return a;
}

}  // namespace outwit
