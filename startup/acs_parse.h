#pragma once
// AcsParse: slash-path lookups in the remote configuration document that GCCconfigsHandler holds,
// below a section's "config". Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pianino {

class AcsParse {
 public:
  static constexpr std::string_view OFFERS = "offers";
  static constexpr char PATH_SEPARATOR = '/';

  // What the walk `provider`/config/`path` reaches: the value; the JSON null when a key is
  // missing from an object; nothing when a key is asked of a value that is not an object, or
  // when the document is not there yet (logged).
  static std::optional<nlohmann::json> GetElementData(const std::string& path,
                                                      const std::string& provider);
  // The element at `path` in "offers" as text without surrounding spaces, quotes, apostrophes
  // and backslashes ("null" for a missing key); with no element, the reason is logged as an error
  // and the text is empty.
  static std::string GetElement(const std::string& path);
};

}  // namespace pianino
