/*
 * Converts between a local time in whole seconds and its fixed 19-character text. Parsing first
 * checks the text against kShape, so the digit fields can then be cut out at fixed offsets, and it
 * builds a time only if the calendar and clock values exist. LocalNow supplies the current time
 * for formatting.
 */
#include "services/internal/date_time_text.h"

#include <cstdio>
#include <ctime>

namespace pianino::internal {

namespace {

// 'd' stands for a digit; every other character must be there as it is.
constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
static_assert(kShape.size() == kDateTimeTextLength);

bool HasShape(std::string_view text) {
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool matches = kShape[i] == 'd' ? text[i] >= '0' && text[i] <= '9' : text[i] == kShape[i];
    if (!matches) return false;
  }
  return true;
}

// Needs digits only, which HasShape has established; "17" gives 1 * 10 + 7.
int Number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::chrono::local_seconds LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  using namespace std::chrono;
  // tm_year counts from 1900 and tm_mon from 0, hence the shifts.
  const local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

std::string DateTimeText(std::chrono::local_seconds time) {
  using namespace std::chrono;
  // Rounds down rather than towards zero: one second before 1970 falls on 1969-12-31 with 23:59:59
  // left over, not a negative clock.
  const local_days day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  char text[32];  // room for any year the types can hold, though only four digits are written
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                int(clock.minutes().count()), int(clock.seconds().count()));
  return text;
}

std::optional<std::chrono::local_seconds> ParseDateTimeText(std::string_view text) {
  if (!HasShape(text)) return std::nullopt;
  using namespace std::chrono;
  const year_month_day date{year{Number(text.substr(0, 4))},
                            month{unsigned(Number(text.substr(5, 2)))},
                            day{unsigned(Number(text.substr(8, 2)))}};
  const int hour = Number(text.substr(11, 2));
  const int minute = Number(text.substr(14, 2));
  const int second = Number(text.substr(17, 2));
  // Digits cannot be negative, so the clock needs upper limits only; ok() turns down month 0 and
  // the 31st of April.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return local_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

}  // namespace pianino::internal
