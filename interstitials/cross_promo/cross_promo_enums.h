#pragma once
// The cross-promotion's enumerations, and their values by name as the configuration spells them
// ("top_left", "market", "standard"): names match exactly.

#include <optional>
#include <string_view>

namespace pianino {

enum class ObjectPosition {
  top_left = 0,
  top_right = 1,
  bottom_left = 2,
  bottom_right = 3,
  random = 4
};
enum class CrossAction { close = 0, offer = 1, market = 2 };
enum class URLType { standard = 0, special = 1 };

// The value named `name`, or none.
std::optional<ObjectPosition> ObjectPositionNamed(std::string_view name);
std::optional<CrossAction> CrossActionNamed(std::string_view name);
std::optional<URLType> URLTypeNamed(std::string_view name);

}  // namespace pianino
