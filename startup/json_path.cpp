#include "startup/json_path.h"

namespace pianino {

nlohmann::json ParseBounded(std::string_view text) {
  bool tooDeep = false;
  // The parser itself keeps its own stack, so it may go on through the deep part; what it keeps
  // is thrown away as soon as the limit is passed.
  const nlohmann::json::parser_callback_t refuseDeep =
      [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
      };
  nlohmann::json parsed = nlohmann::json::parse(text, refuseDeep, /*allow_exceptions=*/false);
  if (tooDeep || parsed.is_discarded()) return nullptr;
  return parsed;
}

const nlohmann::json* FindPath(const nlohmann::json& root,
                               std::initializer_list<std::string_view> path) {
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

}  // namespace pianino
