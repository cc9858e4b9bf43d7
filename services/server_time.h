#pragma once
// ServerTime: the world-clock service's answer, one field per JSON key. Only currentDateTime, a
// date and time with its UTC offset, is used; the others are kept as the answer gave them.

#include <optional>
#include <string>
#include <string_view>

namespace pianino {

struct ServerTime {
  std::string id;
  std::string currentDateTime;
  std::string utcOffset;
  bool isDayLightSavingsTime = false;
  std::string dayOfTheWeek;
  std::string timeZoneName;
  std::string currentFileTime;
  int ordinalDate = 0;
  std::string serviceResponse;

  // None when `body` is not a JSON object. A key that is missing, or holds a value of another
  // type (services write null or numbers where text is expected), leaves its field as it is.
  static std::optional<ServerTime> FromJson(std::string_view body);
};

}  // namespace pianino
