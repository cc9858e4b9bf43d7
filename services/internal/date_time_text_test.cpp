/*
 * Checks the parser against valid, impossible and misshapen texts, and the formatter by writing
 * parsed times back, which has to return the same characters.
 */
#include "services/internal/date_time_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace pianino::internal {
namespace {

TEST(DateTimeTextTest, ReadsOnlyRealTimesInTheOneForm) {
  struct Case {
    std::string_view text;
    bool parses;
  };
  const std::vector<Case> cases = {
      {"2024-03-14 17:06:07", true},
      {"2024-02-29 23:59:59", true},
      {"2023-02-29 10:00:00", false},  // not a leap year
      {"2024-04-31 10:00:00", false},
      {"2024-13-01 10:00:00", false},
      {"2024-01-01 24:00:00", false},
      {"2024-01-01 10:60:00", false},
      {"2024-01-01 10:00:60", false},
      {"2024/01/01 10:00:00", false},
      {"2024-01-01T10:00:00", false},
      {"2024-1-01 10:00:00 ", false},
      {"2024-01-01 10:00:0", false},
      {"abcd-ef-gh ij:kl:mn", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto time = ParseDateTimeText(c.text);
    // Ends the test on a mismatch, since *time below may only be read when a time was parsed.
    ASSERT_EQ(time.has_value(), c.parses);
    if (c.parses) {
      EXPECT_EQ(DateTimeText(*time), c.text);
    }
  }
}

TEST(DateTimeTextTest, NowIsWrittenInTheFormItIsReadIn) {
  // Uses the real clock, so the checks are on the length and on parsing, not on a particular time.
  const std::string now = DateTimeText(LocalNow());
  EXPECT_EQ(now.size(), kDateTimeTextLength);
  EXPECT_TRUE(ParseDateTimeText(now).has_value()) << now;
}

}  // namespace
}  // namespace pianino::internal
