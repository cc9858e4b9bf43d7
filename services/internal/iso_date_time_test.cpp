#include "services/internal/iso_date_time.h"

#include <gtest/gtest.h>

#include <vector>

namespace pianino::internal {
namespace {

using namespace std::chrono;

UtcMilliseconds Utc(year_month_day date, hours hour, minutes minute, seconds second = {},
                    milliseconds millisecond = {}) {
  return sys_days{date} + hour + minute + second + millisecond;
}

TEST(DateTimeWithOffsetTest, ReadsTheFormsOfTheStandardIntoUtc) {
  struct Case {
    std::string_view text;
    UtcMilliseconds utc;
  };
  const std::vector<Case> cases = {
      {"2019-12-20T03:46-05:00", Utc(2019y / December / 20, 8h, 46min)},
      {"2019-12-20T22:30:15+05:30", Utc(2019y / December / 20, 17h, 0min, 15s)},
      {"2019-12-31T23:30-01:00", Utc(2020y / January / 1, 0h, 30min)},
      {"2020-01-01T00:10+00:20", Utc(2019y / December / 31, 23h, 50min)},
      {"2020-02-29T12:00Z", Utc(2020y / February / 29, 12h, 0min)},
      {"2019-12-20T03:46:05.25-05:00", Utc(2019y / December / 20, 8h, 46min, 5s, 250ms)},
      {"2019-12-20T03:46:05.123456Z", Utc(2019y / December / 20, 3h, 46min, 5s, 123ms)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseDateTimeWithOffset(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, c.utc);
  }
}

TEST(DateTimeWithOffsetTest, RejectsEveryOtherText) {
  const std::vector<std::string_view> texts = {
      "",
      "2019-12-20T03:46",            // no offset
      "2019-12-20",                  // no time
      "2019-13-20T03:46-05:00",      // month 13
      "2019-00-20T03:46-05:00",      // month 0
      "2019-04-31T03:46-05:00",      // 31st of April
      "2019-02-29T03:46-05:00",      // leap day in a common year
      "2019-12-20T25:00-05:00",      // hour 25
      "2019-12-20T24:00-05:00",      // hour 24
      "2019-12-20T03:60-05:00",      // minute 60
      "2019-12-20T03:46:60-05:00",   // second 60
      "2019-12-20T03:46-24:00",      // offset of a whole day
      "2019-12-20T03:46-05:60",      // offset minute 60
      "2019-12-20T03:46-0500",       // offset without its colon
      "2019-12-20T03:46-05",         // offset without minutes
      "2019-12-20T03:46:05.-05:00",  // point without a fraction
      "2019-12-20T03:46-05:00 EST",  // trailing text
      "2019-12-20T03:46-05:00Z",     // two offsets
      " 2019-12-20T03:46-05:00",     // leading space
      "2019-12-20 03:46-05:00",      // space for the T
      "2019-12-20t03:46z",           // lower case
      "19-12-20T03:46-05:00",        // two-digit year
      "2019-1-20T03:46-05:00",       // one-digit month
      "2019-12-20T3:46-05:00",       // one-digit hour
      "+2019-12-20T03:46-05:00",     // signed year
      "tomorrow",
  };
  for (std::string_view text : texts) {
    EXPECT_FALSE(ParseDateTimeWithOffset(text).has_value()) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace pianino::internal
