#pragma once
// The platform's text form of a local date and time, "YYYY-MM-DD HH:MM:SS" (always 19
// characters), so that the log console can find the time that a logger put before a message.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pianino::internal {

inline constexpr std::size_t kDateTimeTextLength = 19;

std::chrono::local_seconds LocalNow();
std::string DateTimeText(std::chrono::local_seconds time);
// The time named by exactly that form; none for any other text or for a date or time that does
// not exist (a 30th of February, 24:00:00).
std::optional<std::chrono::local_seconds> ParseDateTimeText(std::string_view text);

}  // namespace pianino::internal
