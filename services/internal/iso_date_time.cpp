/*
 * Turns a date and time with a UTC offset into a UTC moment in milliseconds. A Reader walks the
 * text once from left to right and each field is consumed in order, so a failed step ends the
 * parse. Date and clock ranges are checked after the whole text has matched, and the offset is
 * subtracted last.
 */
#include "services/internal/iso_date_time.h"

#include <cstddef>

namespace pianino::internal {

namespace {

// Reads a text from the left; each step takes exactly what it expects or fails, taking nothing.
class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  bool AtEnd() const { return rest_.empty(); }

  bool Take(char expected) {
    if (rest_.empty() || rest_.front() != expected) return false;
    rest_.remove_prefix(1);
    return true;
  }

  // Exactly `count` decimal digits.
  bool Number(std::size_t count, int& value) {
    // More digits than count are left for the next step: in "20199-" the second 9 makes the
    // following Take('-') fail.
    if (LeadingDigits() < count) return false;
    value = 0;
    for (char digit : rest_.substr(0, count)) value = value * 10 + (digit - '0');
    rest_.remove_prefix(count);
    return true;
  }

  // One or more digits after a decimal point, as milliseconds.
  bool Milliseconds(int& value) {
    const std::size_t count = LeadingDigits();
    if (count == 0) return false;
    value = 0;
    // Missing places count as zeros: "25" gives 2, 25, 250, while "123456" gives 123; the further
    // digits are still removed below.
    for (std::size_t i = 0; i < 3; ++i) value = value * 10 + (i < count ? rest_[i] - '0' : 0);
    rest_.remove_prefix(count);
    return true;
  }

 private:
  std::size_t LeadingDigits() const {
    std::size_t count = 0;
    while (count < rest_.size() && rest_[count] >= '0' && rest_[count] <= '9') ++count;
    return count;
  }

  std::string_view rest_;
};

// "Z" or a sign with "HH:MM", as the time to add to UTC to reach the local time.
bool ReadOffset(Reader& in, std::chrono::minutes& offset) {
  if (in.Take('Z')) {
    offset = std::chrono::minutes{0};
    return true;
  }
  const int sign = in.Take('+') ? 1 : in.Take('-') ? -1 : 0;
  int hours = 0;
  int minutes = 0;
  if (sign == 0 || !in.Number(2, hours) || !in.Take(':') || !in.Number(2, minutes)) return false;
  if (hours > 23 || minutes > 59) return false;
  // The sign covers hours and minutes alike: "-05:30" gives -(5 * 60 + 30) = -330.
  offset = std::chrono::minutes{sign * (hours * 60 + minutes)};
  return true;
}

}  // namespace

std::optional<UtcMilliseconds> ParseDateTimeWithOffset(std::string_view text) {
  Reader in(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
  const bool dateAndTime = in.Number(4, year) && in.Take('-') && in.Number(2, month) &&
                           in.Take('-') && in.Number(2, day) && in.Take('T') &&
                           in.Number(2, hour) && in.Take(':') && in.Number(2, minute);
  if (!dateAndTime) return std::nullopt;
  // Seconds are optional, but once a colon is taken two digits must follow, and a point needs a
  // fraction. In "03:46-05:00" the colon test fails at the '-', so the seconds stay 0.
  const bool seconds =
      !in.Take(':') || (in.Number(2, second) && (!in.Take('.') || in.Milliseconds(millisecond)));
  std::chrono::minutes offset{};
  if (!seconds || !ReadOffset(in, offset) || !in.AtEnd()) return std::nullopt;

  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{unsigned(month)},
                                         std::chrono::day{unsigned(day)}};
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  const auto local = std::chrono::sys_days{date} + std::chrono::hours{hour} +
                     std::chrono::minutes{minute} + std::chrono::seconds{second} +
                     std::chrono::milliseconds{millisecond};
  // Local time is UTC plus the offset, so 03:46 at -05:00 becomes 03:46 + 5 h = 08:46 UTC.
  return local - offset;
}

}  // namespace pianino::internal
