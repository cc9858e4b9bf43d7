#pragma once
// A date and time with its UTC offset, as world-clock services answer it:
// "YYYY-MM-DDTHH:MM[:SS[.fraction]]" then "Z" or "+HH:MM"/"-HH:MM", and nothing after.

#include <chrono>
#include <optional>
#include <string_view>

namespace pianino::internal {

using UtcMilliseconds = std::chrono::sys_time<std::chrono::milliseconds>;

// The moment that `text` names, in UTC; none for any other text or for a date or time that does
// not exist (a 29th of February in a common year, 25:00). Fractions finer than a millisecond are
// dropped.
std::optional<UtcMilliseconds> ParseDateTimeWithOffset(std::string_view text);

}  // namespace pianino::internal
