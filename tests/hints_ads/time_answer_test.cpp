// Reading the time endpoint's answer: what counts as an answer, the date number and the time of
// day, and what is refused.
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "puzzle/time_answer.h"

using outwit::parseDateNumber;
using outwit::parseTimeAnswer;
using outwit::parseTimeOfDay;

namespace {

TEST(TimeAnswer, ReadsWellFormedAnswers) {
  struct Case {
    std::string body;
    const char* date;
    const char* time;
    int32_t number;
    int32_t seconds;
  };
  const Case cases[] = {
      {"2024-03-07/09:05:30", "2024-03-07", "09:05:30", 20240307, 9 * 3600 + 5 * 60 + 30},
      {"1999-12-31/23:59:59", "1999-12-31", "23:59:59", 19991231, 86399},
      {"2031-01-01/00:00:00", "2031-01-01", "00:00:00", 20310101, 0},
      // Further "/"-fields are ignored.
      {"2024-03-07/09:05:30/Europe/Paris", "2024-03-07", "09:05:30", 20240307, 32730},
      // A line break after the answer, blanks around the fields.
      {"2024-03-07/09:05:30\n", "2024-03-07", "09:05:30", 20240307, 32730},
      {" 2024-03-07 / 09:05:30 \r\n", "2024-03-07", "09:05:30", 20240307, 32730},
      // Leap days: every fourth year, not every hundredth, but every four hundredth.
      {"2024-02-29/12:00:00", "2024-02-29", "12:00:00", 20240229, 43200},
      {"2000-02-29/00:00:01", "2000-02-29", "00:00:01", 20000229, 1},
      // The first and the last day four digits of year can tell.
      {"0001-01-01/00:00:00", "0001-01-01", "00:00:00", 10101, 0},
      {"9999-12-31/23:59:59", "9999-12-31", "23:59:59", 99991231, 86399},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    std::string why;
    const auto a = parseTimeAnswer(c.body, &why);
    ASSERT_TRUE(a.has_value()) << why;
    EXPECT_EQ(a->date, c.date);
    EXPECT_EQ(a->time, c.time);
    EXPECT_EQ(a->dateNumber, c.number);
    EXPECT_EQ(a->timeOfDay, c.seconds);
  }
}

TEST(TimeAnswer, RefusesWhatIsNoAnswerAndSaysWhy) {
  struct Case {
    std::string body;
    const char* reason;  // a piece of the reason
  };
  const Case cases[] = {
      {"", "no '/'"},
      {"2024-03-07 09:05:30", "no '/'"},
      {"<html><body>Not Found</body></html>", "not YYYY-MM-DD"},
      {"/09:05:30", "not YYYY-MM-DD"},
      {"2024-03/09:05:30", "not YYYY-MM-DD"},
      {"20240307/09:05:30", "not YYYY-MM-DD"},
      {"2024--07/09:05:30", "not YYYY-MM-DD"},
      {"2024-03-/09:05:30", "not YYYY-MM-DD"},
      {"2024-O3-07/09:05:30", "not YYYY-MM-DD"},
      {"+2024-03-07/09:05:30", "not YYYY-MM-DD"},
      {"2024-03--7/09:05:30", "not YYYY-MM-DD"},
      {"2024-0x3-07/09:05:30", "not YYYY-MM-DD"},
      // Fields of other widths, or in another order: joined, they would not sort as dates do.
      {"2024-3-7/09:05:30", "not YYYY-MM-DD"},
      {"2024-03-7/09:05:30", "not YYYY-MM-DD"},
      {"07-03-2024/09:05:30", "not YYYY-MM-DD"},
      {"02024-03-07/09:05:30", "not YYYY-MM-DD"},
      {"24-03-07/09:05:30", "not YYYY-MM-DD"},
      {"2024-03-07-extra/12:00:00", "not YYYY-MM-DD"},
      {"2147-48-3647/01:02:03", "not YYYY-MM-DD"},
      {"99999-99999-99999/01:02:03", "not YYYY-MM-DD"},
      {"2024-03-07 12:00:00/12:00:00", "not YYYY-MM-DD"},
      // The right shape, but no day of the calendar.
      {"2024-13-45/09:05:30", "not a day of the calendar"},
      {"2024-13-01/09:05:30", "not a day of the calendar"},
      {"2024-00-10/09:05:30", "not a day of the calendar"},
      {"2024-01-00/09:05:30", "not a day of the calendar"},
      {"2024-01-32/09:05:30", "not a day of the calendar"},
      {"2024-04-31/09:05:30", "not a day of the calendar"},
      {"2024-02-30/09:05:30", "not a day of the calendar"},
      {"2023-02-29/09:05:30", "not a day of the calendar"},
      {"1900-02-29/09:05:30", "not a day of the calendar"},
      {"0000-00-00/00:00:00", "not a day of the calendar"},
      {"2024-03-07/", "not HH:MM:SS"},
      {"2024-03-07/09:05", "not HH:MM:SS"},
      {"2024-03-07/09:05:30:00", "not HH:MM:SS"},
      {"2024-03-07/09:05:30.5", "not HH:MM:SS"},
      {"2024-03-07/1.09:05:30", "not HH:MM:SS"},
      {"2024-03-07/-09:05:30", "not HH:MM:SS"},
      {"2024-03-07/009:05:30", "not HH:MM:SS"},
      {"2024-03-07/ab:cd:ef", "not HH:MM:SS"},
      {"2024-03-07/9:05:30", "not HH:MM:SS"},
      {"2024-03-07/9:5:3", "not HH:MM:SS"},
      {"2024-03-07/09:05:3", "not HH:MM:SS"},
      {"2024-03-07/09-05-30", "not HH:MM:SS"},
      {"2024-03-07/24:00:00", "not a time of day"},
      {"2024-03-07/23:60:00", "not a time of day"},
      {"2024-03-07/23:59:60", "not a time of day"},
      {"2024-03-07/99:99:99", "not a time of day"},
      {std::string("2024-03-07\0/09:05:30", 20), "not YYYY-MM-DD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    std::string why;
    EXPECT_FALSE(parseTimeAnswer(c.body, &why).has_value());
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

TEST(TimeAnswer, LaterDatesGiveLargerNumbers) {
  const char* inOrder[] = {"0999-12-31", "1000-01-01", "1999-12-31", "2000-01-01", "2024-02-29",
                           "2024-03-01", "2024-09-30", "2024-10-01", "2024-12-31", "2025-01-01"};
  for (std::size_t i = 1; i < std::size(inOrder); ++i) {
    EXPECT_LT(*parseDateNumber(inOrder[i - 1]), *parseDateNumber(inOrder[i])) << inOrder[i];
  }
}

// Day by day through the calendar of the standard library: every day reads, as a larger number
// than the day before, and the day after each month's last does not read.
TEST(TimeAnswer, EveryDayOfTheCalendarReadsAndNoOtherDoes) {
  using namespace std::chrono;
  const auto text = [](int y, unsigned m, unsigned d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", y, m, d);
    return std::string(buf);
  };
  int32_t previous = 0;
  int count = 0;
  for (sys_days day{1896y / January / 1}; day <= sys_days{2104y / December / 31}; day += days{1}) {
    const year_month_day ymd{day};
    const std::string date = text(int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    std::string why;
    const auto number = parseDateNumber(date, &why);
    ASSERT_TRUE(number.has_value()) << date << ": " << why;
    ASSERT_GT(*number, previous) << date;
    previous = *number;
    ++count;
    const year_month_day_last last{ymd.year(), month_day_last{ymd.month()}};
    if (ymd.day() == last.day()) {
      const std::string after = text(int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()) + 1);
      ASSERT_FALSE(parseDateNumber(after).has_value()) << after;
    }
  }
  EXPECT_EQ(count, 76336);  // 209 years, 51 of them leap years (1900 and 2100 are not)
}

TEST(TimeAnswer, StoredClaimTimesReadAsTimesOfDayOrNot) {
  EXPECT_EQ(parseTimeOfDay("00:00:00"), 0);
  EXPECT_EQ(parseTimeOfDay("12:34:56"), 12 * 3600 + 34 * 60 + 56);
  // A claim time kept from before answers had to be HH:MM:SS still reads, as a time span does.
  EXPECT_EQ(parseTimeOfDay("9:5:3"), 9 * 3600 + 5 * 60 + 3);
  for (const char* bad : {"", "Standby", "12:34", "noon", "12:34:56:78", "::", "1 2:34:56", "12:3x:56"}) {
    EXPECT_FALSE(parseTimeOfDay(bad).has_value()) << bad;
  }
}

}  // namespace
