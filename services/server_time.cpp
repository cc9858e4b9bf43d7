/*
 * Reads the time service's JSON answer into a ServerTime. FromJson parses the body and passes each
 * known key to Take, which writes a field only when the value has the matching JSON type, so one
 * odd value does not spoil the rest.
 */
#include "services/server_time.h"

#include <type_traits>

#include <nlohmann/json.hpp>

namespace pianino {

namespace {

using nlohmann::json;

// The field's C++ type picks the check at compile time; anything but bool or int is read as a
// string. An int field refuses 74.0, which JSON parsing keeps as a float.
template <typename Field>
void Take(const json& answer, const char* key, Field& field) {
  const auto found = answer.find(key);
  if (found == answer.end()) return;
  bool fits = false;
  if constexpr (std::is_same_v<Field, bool>) {
    fits = found->is_boolean();
  } else if constexpr (std::is_same_v<Field, int>) {
    fits = found->is_number_integer();
  } else {
    fits = found->is_string();
  }
  if (fits) field = found->template get<Field>();
}

}  // namespace

std::optional<ServerTime> ServerTime::FromJson(std::string_view body) {
  // Without exceptions, malformed text gives a discarded value, which is not an object either, so
  // the next line refuses both cases.
  const json answer = json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (!answer.is_object()) return std::nullopt;
  ServerTime time;
  Take(answer, "id", time.id);
  Take(answer, "currentDateTime", time.currentDateTime);
  Take(answer, "utcOffset", time.utcOffset);
  Take(answer, "isDayLightSavingsTime", time.isDayLightSavingsTime);
  Take(answer, "dayOfTheWeek", time.dayOfTheWeek);
  Take(answer, "timeZoneName", time.timeZoneName);
  Take(answer, "currentFileTime", time.currentFileTime);
  Take(answer, "ordinalDate", time.ordinalDate);
  Take(answer, "serviceResponse", time.serviceResponse);
  return time;
}

}  // namespace pianino
