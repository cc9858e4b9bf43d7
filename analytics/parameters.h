#pragma once
// Parameters: a list of analytics words that a scene hands to a sender, kept as a JSON resource:
//   {"pairs": [{"Key": "panel", "Value": "songs"}, ...]}
// The pairs keep their order, which is the order in which they reach the words store and a
// map. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/data_map.h"
#include "engine/base/result.h"

namespace pianino {

struct Pair {
  std::string Key;
  std::string Value;
};

class Parameters {
 public:
  std::vector<Pair> pairs;

  // Every pair into the words store, in list order.
  void SetParameters() const;
  // Adds each pair whose key `map` does not hold yet.
  DataMap& AddParams(DataMap& map) const;
  // Every pair's key to the empty word.
  void UnsetParameters() const;

  static engine::Result<Parameters> FromJson(const nlohmann::json& asset);
  // The asset at a resource path (such as "Analytics/panel_songs"), or null with the reason
  // logged: a sender without its asset still sends, only without these words.
  static std::shared_ptr<const Parameters> Load(const std::string& resourcePath);
};

}  // namespace pianino
