/*
 * Event data is filled from one process-wide map that is built on the first call to analyticsKeys
 * and shared by every method here. Setting a word overwrites the last one, while picking words
 * only looks them up, so building an event never grows the store.
 */
#include "analytics/analytics_dictionary_extensions.h"

#include <algorithm>
#include <cctype>

namespace pianino {

std::map<std::string, std::string>& AnalyticsDictionaryExtensions::analyticsKeys() {
  static std::map<std::string, std::string> keys{{"place", "start_offer"}};
  return keys;
}

void AnalyticsDictionaryExtensions::SetAnalyticsWord(const std::string& key,
                                                     const std::string& word) {
  analyticsKeys()[key] = word;
}

std::string AnalyticsDictionaryExtensions::GetAnalyticsWord(const std::string& key) {
  return analyticsKeys()[key];
}

DataMap& AnalyticsDictionaryExtensions::TryAddWord(DataMap& map, const std::string& key) {
  auto it = analyticsKeys().find(key);
  if (it == analyticsKeys().end()) return map;
  const std::string& word = it->second;
  // all_of is also true for an empty word, so "" and " \t" both count as blank. Taking unsigned
  // char keeps isspace defined for bytes above 127.
  const bool blank =
      std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isspace(c) != 0; });
  if (!blank) map.Add(key, word);
  return map;
}

DataMap& AnalyticsDictionaryExtensions::TryAddWords(DataMap& map,
                                                    const std::vector<std::string>& keys) {
  for (const std::string& key : keys) TryAddWord(map, key);
  return map;
}

}  // namespace pianino
