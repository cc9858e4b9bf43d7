#include "interstitials/config/custom_data_parser.h"

#include "engine/storage/settings_store.h"
#include "interstitials/config/acs_info_manager.h"

namespace pianino {

void CustomDataParser::Parse(const std::string& dataPath) {
  dataLinkArray = {std::string(AcsInfoManager::OFFERS), std::string(AcsInfoManager::CONFIG)};
  for (std::size_t start = 0;;) {
    const std::size_t end = dataPath.find(SEPARATOR, start);
    dataLinkArray.push_back(dataPath.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const std::string text =
      engine::SettingsStore::GetString(std::string(AcsInfoManager::DEFAULT_STORAGE_CONFIG));
  nlohmann::json node = nlohmann::json::parse(text, nullptr, false);
  if (node.is_discarded()) {
    currentJson.reset();
    return;
  }
  for (const std::string& key : dataLinkArray) {
    if (!node.is_object() || !node.contains(key)) break;
    nlohmann::json child = std::move(node.at(key));
    node = std::move(child);
  }
  currentJson = std::move(node);
}

std::string CustomDataParser::GetElement() {
  if (!currentJson) Parse(dataLink);
  return currentJson ? currentJson->dump() : "";
}

}  // namespace pianino
