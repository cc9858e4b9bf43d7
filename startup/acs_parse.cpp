/*
 * Looks up values in the configuration document by a slash-separated path. Keys turns provider and
 * path into a list of keys, GetElementData follows them through the parsed document, and
 * GetElement does so for "offers" and returns trimmed text.
 */
#include "startup/acs_parse.h"

#include <vector>

#include "engine/platform/log.h"
#include "startup/gcc_configs_handler.h"

namespace pianino {

namespace {

using nlohmann::json;

constexpr std::string_view kNotInited =
    "GCCConfig not inited. Wait. Use GCCconfigsHandler.isInitPlugin";
constexpr std::string_view kTrimmed = " '\"\\";

// For "offers" and "a/b" the keys are offers, config, a, b. An empty path still yields one empty
// key, as does a doubled slash.
std::vector<std::string> Keys(const std::string& path, const std::string& provider) {
  std::vector<std::string> keys = {provider, std::string(GCCconfigsHandler::CONFIG)};
  // By hand rather than with std::views::split, which the fuzz build's clang cannot compile
  // against this standard library.
  for (std::size_t start = 0;;) {
    const std::size_t end = path.find(AcsParse::PATH_SEPARATOR, start);
    keys.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return keys;
}

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(kTrimmed);
  // Nothing but trimmed characters: substr from npos would throw.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(kTrimmed) - first + 1);
}

}  // namespace

std::optional<json> AcsParse::GetElementData(const std::string& path, const std::string& provider) {
  const json& document = GCCconfigsHandler::jsonNode();
  if (document.is_null()) {
    engine::Log::Error(kNotInited);
    return std::nullopt;
  }
  // A pointer steps down the document, so only the value reached is copied.
  const json* at = &document;
  for (const std::string& key : Keys(path, provider)) {
    // Checked before each step but not after the last, so the final value may be of any type.
    if (!at->is_object()) return std::nullopt;
    const auto found = at->find(key);
    if (found == at->end()) return json();
    at = &*found;
  }
  return *at;
}

std::string AcsParse::GetElement(const std::string& path) {
  const std::optional<json> element = GetElementData(path, std::string(OFFERS));
  if (!element) {
    engine::Log::Error("AcsParse: nothing at \"" + path + "\" in \"" + std::string(OFFERS) +
                       "\": the path goes below a value that is not an object, or the "
                       "configuration is not ready");
    return "";
  }
  // dump() writes a string with its JSON quotes, so "banner" comes back as banner; quotes inside
  // an object or array stay.
  return Trim(element->dump());
}

}  // namespace pianino
