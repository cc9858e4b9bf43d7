/*
 * Maps configuration names to enumerators through one small constant table for each enumeration,
 * searched by a shared template. A name outside the table gives an empty optional, which leaves
 * the choice of a fallback to the caller.
 */
#include "interstitials/cross_promo/cross_promo_enums.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pianino {
namespace {

// The search is linear and returns the first match; Enum and N are deduced from the table passed
// in.
template <typename Enum, std::size_t N>
std::optional<Enum> Named(const std::array<std::pair<std::string_view, Enum>, N>& names,
                          std::string_view name) {
  const auto found = std::find_if(names.begin(), names.end(),
                                  [&](const auto& entry) { return entry.first == name; });
  if (found == names.end()) return std::nullopt;
  return found->second;
}

}  // namespace

std::optional<ObjectPosition> ObjectPositionNamed(std::string_view name) {
  using enum ObjectPosition;
  // The size must equal the number of rows: a larger one would add rows with an empty name and the
  // value 0, which an empty name would then match.
  static constexpr std::array<std::pair<std::string_view, ObjectPosition>, 5> kNames{{
      {"top_left", top_left},
      {"top_right", top_right},
      {"bottom_left", bottom_left},
      {"bottom_right", bottom_right},
      {"random", random},
  }};
  return Named(kNames, name);
}

std::optional<CrossAction> CrossActionNamed(std::string_view name) {
  using enum CrossAction;
  static constexpr std::array<std::pair<std::string_view, CrossAction>, 3> kNames{{
      {"close", close},
      {"offer", offer},
      {"market", market},
  }};
  return Named(kNames, name);
}

std::optional<URLType> URLTypeNamed(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, URLType>, 2> kNames{{
      {"standard", URLType::standard},
      {"special", URLType::special},
  }};
  return Named(kNames, name);
}

}  // namespace pianino
