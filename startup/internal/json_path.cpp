/*
 * Walks key paths through JSON without throwing on a missing step, and turns values into text.
 */
#include "startup/internal/json_path.h"

namespace pianino::internal {

const nlohmann::json* FindPath(const nlohmann::json& root,
                               std::initializer_list<std::string_view> path) {
  // An empty path yields the root itself, or null if the root is JSON null.
  const nlohmann::json* at = &root;
  for (std::string_view key : path) {
    if (!at->is_object()) return nullptr;
    const auto found = at->find(key);
    if (found == at->end()) return nullptr;
    at = &*found;
  }
  return at->is_null() ? nullptr : at;
}

std::string ValueText(const nlohmann::json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace pianino::internal
