/*
 * Reads a list of key and value texts from a JSON resource and moves it into the words store or a
 * caller's map. Load fetches the asset and leaves the checks to FromJson; a failure of either step
 * ends in Load, which logs it in one place.
 */
#include "analytics/parameters.h"

#include "analytics/analytics_dictionary_extensions.h"
#include "engine/platform/log.h"
#include "engine/storage/resources.h"

namespace pianino {

using Words = AnalyticsDictionaryExtensions;

void Parameters::SetParameters() const {
  for (const Pair& pair : pairs) Words::SetAnalyticsWord(pair.Key, pair.Value);
}

// Returns the map it was given, so calls can be chained.
DataMap& Parameters::AddParams(DataMap& map) const {
  for (const Pair& pair : pairs) {
    if (!map.ContainsKey(pair.Key)) map.Add(pair.Key, pair.Value);
  }
  return map;
}

void Parameters::UnsetParameters() const {
  for (const Pair& pair : pairs) Words::SetAnalyticsWord(pair.Key, "");
}

engine::Result<Parameters> Parameters::FromJson(const nlohmann::json& asset) {
  const auto format = [](const std::string& what) {
    return engine::Error{engine::Error::Category::Format, what};
  };
  if (!asset.is_object() || !asset.contains("pairs") || !asset["pairs"].is_array()) {
    return format("a parameters asset is an object with an array \"pairs\"");
  }
  Parameters parameters;
  for (const nlohmann::json& pair : asset["pairs"]) {
    // value() throws on anything but an object, so is_object() must come first. A missing "Value"
    // yields null, which is not a string; an empty text passes.
    if (!pair.is_object() || !pair.contains("Key") || !pair["Key"].is_string() ||
        !pair.value("Value", nlohmann::json()).is_string()) {
      // Counts from 1: with one pair already read, the message names pair 2.
      return format("pair " + std::to_string(parameters.pairs.size() + 1) +
                    " of \"pairs\" needs the texts \"Key\" and \"Value\"");
    }
    parameters.pairs.push_back({pair["Key"], pair["Value"]});
  }
  return parameters;
}

std::shared_ptr<const Parameters> Parameters::Load(const std::string& resourcePath) {
  const engine::Result<nlohmann::json> asset = engine::Resources::LoadJson(resourcePath);
  engine::Result<Parameters> parameters = asset ? FromJson(*asset) : asset.error();
  if (!parameters) {
    engine::Log::Error("parameters " + resourcePath + ": " + parameters.error().message);
    return nullptr;
  }
  return std::make_shared<const Parameters>(std::move(parameters).value());
}

}  // namespace pianino
