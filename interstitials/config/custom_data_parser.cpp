/*
 * Picks one value out of the configuration document by a slash path and keeps it as JSON. Parse
 * fetches the stored text and hands it to ParseDocument, which walks to the node; GetElement
 * returns that node as text and parses on first use.
 */
#include "interstitials/config/custom_data_parser.h"

#include "engine/storage/settings_store.h"
#include "interstitials/config/acs_info_manager.h"
#include "startup/json_path.h"

namespace pianino {

void CustomDataParser::Parse(const std::string& dataPath) {
  ParseDocument(
      engine::SettingsStore::GetString(std::string(AcsInfoManager::DEFAULT_STORAGE_CONFIG)),
      dataPath);
}

void CustomDataParser::ParseDocument(std::string_view document, const std::string& dataPath) {
  dataLinkArray = {std::string(AcsInfoManager::OFFERS), std::string(AcsInfoManager::CONFIG)};
  // "a/b" adds a and b; an empty path adds one empty part.
  for (std::size_t start = 0;;) {
    const std::size_t end = dataPath.find(SEPARATOR, start);
    dataLinkArray.push_back(dataPath.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // The node found is dumped whole, which recurses once per level.
  nlohmann::json node = ParseBounded(document);
  if (node.is_null()) {
    currentJson.reset();
    return;
  }
  // Stops at the first part that is missing or lies below a non-object, so "Cycles/x" yields the
  // whole "Cycles" array.
  for (const std::string& key : dataLinkArray) {
    if (!node.is_object() || !node.contains(key)) break;
    // Moved out first, because replacing `node` destroys the object that held the child.
    nlohmann::json child = std::move(node.at(key));
    node = std::move(child);
  }
  currentJson = std::move(node);
}

// A node already found is reused: a later change to dataLink or the stored document shows only
// after another Parse.
std::string CustomDataParser::GetElement() {
  if (!currentJson) Parse(dataLink);
  return currentJson ? currentJson->dump() : "";
}

}  // namespace pianino
