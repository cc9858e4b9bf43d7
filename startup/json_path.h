#pragma once
// Readings of the configuration documents that start-up shares with the interstitials: a parse that
// refuses absurd nesting, a key path that may break off anywhere, and a value taken as text
// whatever its JSON type.

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pianino {

// Deeper than any configuration needs; copying or dumping a document recurses once per level,
// so a hostile one nested a few hundred thousand levels would overflow the stack.
inline constexpr int kMaxJsonDepth = 64;

// `text` parsed; the JSON null when it is not JSON or nests deeper than kMaxJsonDepth.
nlohmann::json ParseBounded(std::string_view text);

// The value at `path` below `root`; null when a key is missing, when a step is not an object, or
// when the value found is the JSON null (a null counts as missing).
const nlohmann::json* FindPath(const nlohmann::json& root,
                               std::initializer_list<std::string_view> path);

// A string as it is; any other value as its compact JSON text (a number as its digits).
std::string ValueText(const nlohmann::json& value);

}  // namespace pianino
