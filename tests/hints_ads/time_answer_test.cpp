// Reading the time endpoint's answer: what counts as an answer, the date number and the time of
// day, and what is refused.
#include "puzzle/time_answer.h"

#include <gtest/gtest.h>

#include <string>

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
      // Further "/"-fields and "-"-fields are ignored.
      {"2024-03-07/09:05:30/Europe/Paris", "2024-03-07", "09:05:30", 20240307, 32730},
      {"2024-03-07-extra/12:00:00", "2024-03-07-extra", "12:00:00", 20240307, 43200},
      // A line break after the answer, blanks around the fields.
      {"2024-03-07/09:05:30\n", "2024-03-07", "09:05:30", 20240307, 32730},
      {" 2024-03-07 / 09:05:30 \r\n", "2024-03-07", "09:05:30", 20240307, 32730},
      // hh:mm:ss with single digits, as a time span reads them.
      {"2024-3-7/9:5:3", "2024-3-7", "9:5:3", 202437, 9 * 3600 + 5 * 60 + 3},
      // The largest date number that fits.
      {"2147-48-3647/01:02:03", "2147-48-3647", "01:02:03", 2147483647, 3723},
      {"0000-00-00/00:00:00", "0000-00-00", "00:00:00", 0, 0},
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
      {"<html><body>Not Found</body></html>", "fewer than three"},
      {"/09:05:30", "fewer than three"},
      {"2024-03/09:05:30", "fewer than three"},
      {"20240307/09:05:30", "fewer than three"},
      {"2024--07/09:05:30", "not made of digits"},
      {"2024-03-/09:05:30", "not made of digits"},
      {"2024-O3-07/09:05:30", "not made of digits"},
      {"+2024-03-07/09:05:30", "not made of digits"},
      {"2024-03--7/09:05:30", "not made of digits"},
      {"2024-0x3-07/09:05:30", "not made of digits"},
      {"2024-03-07/", "not hh:mm:ss"},
      {"2024-03-07/09:05", "not hh:mm:ss"},
      {"2024-03-07/09:05:30:00", "not hh:mm:ss"},
      {"2024-03-07/09:05:30.5", "not hh:mm:ss"},
      {"2024-03-07/1.09:05:30", "not hh:mm:ss"},
      {"2024-03-07/-09:05:30", "not hh:mm:ss"},
      {"2024-03-07/009:05:30", "not hh:mm:ss"},
      {"2024-03-07/ab:cd:ef", "not hh:mm:ss"},
      {"2024-03-07/24:00:00", "not a time of day"},
      {"2024-03-07/23:60:00", "not a time of day"},
      {"2024-03-07/23:59:60", "not a time of day"},
      {"2147-48-3648/01:02:03", "beyond 32 bits"},
      {"99999-99999-99999/01:02:03", "beyond 32 bits"},
      {std::string("2024-03-07\0/09:05:30", 20), "not made of digits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    std::string why;
    EXPECT_FALSE(parseTimeAnswer(c.body, &why).has_value());
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

TEST(TimeAnswer, LaterDatesGiveLargerNumbers) {
  const char* inOrder[] = {"1999-12-31", "2000-01-01", "2024-02-29", "2024-03-01", "2024-12-31", "2025-01-01"};
  for (std::size_t i = 1; i < std::size(inOrder); ++i) {
    EXPECT_LT(*parseDateNumber(inOrder[i - 1]), *parseDateNumber(inOrder[i])) << inOrder[i];
  }
}

TEST(TimeAnswer, StoredClaimTimesReadAsTimesOfDayOrNot) {
  EXPECT_EQ(parseTimeOfDay("00:00:00"), 0);
  EXPECT_EQ(parseTimeOfDay("12:34:56"), 12 * 3600 + 34 * 60 + 56);
  for (const char* bad : {"", "Standby", "12:34", "noon", "12:34:56:78", "::", "1 2:34:56", "12:3x:56"}) {
    EXPECT_FALSE(parseTimeOfDay(bad).has_value()) << bad;
  }
}

}  // namespace
