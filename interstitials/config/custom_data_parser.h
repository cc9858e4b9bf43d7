#pragma once
// CustomDataParser: reads any value of the stored document's "offers"/"config" by a slash path,
// for components that need one setting of the section and nothing else. Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"

namespace pianino {

class CustomDataParser : public engine::Component {
 public:
  static constexpr char SEPARATOR = '/';

  // The JSON text of the node at `dataLink`, parsing first if nothing has been parsed; empty when
  // there is no stored document.
  std::string GetElement();
  // Walks "offers", "config", then the parts of `dataPath`, as far as the stored document goes:
  // the node reached is the deepest one present.
  void Parse(const std::string& dataPath);
  // The same walk through `document`, the text of a whole configuration document; none is
  // reached when it is not JSON or nests too deep.
  void ParseDocument(std::string_view document, const std::string& dataPath);

  std::string dataLink;  // setting of the scene: a path below "offers"/"config"
  std::vector<std::string> dataLinkArray;
  std::optional<nlohmann::json> currentJson;  // the node reached; none before a parse
};

}  // namespace pianino
