#pragma once
// AnalyticsDictionaryExtensions: the process-wide store of analytics words. Views set words as
// the user moves through the app; events pick the words they need into their data. The store
// starts with "place" → "start_offer" and is never cleared. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "analytics/data_map.h"

namespace pianino {

class AnalyticsDictionaryExtensions {
 public:
  static void SetAnalyticsWord(const std::string& key, const std::string& word);
  // An absent key is added with an empty word.
  static std::string GetAnalyticsWord(const std::string& key);
  // Adds key → word when the store holds a word for the key that is not empty or white space.
  static DataMap& TryAddWord(DataMap& map, const std::string& key);
  static DataMap& TryAddWords(DataMap& map, const std::vector<std::string>& keys);
  static DataMap DownCast(const DataMap& map) { return map; }

  static std::map<std::string, std::string>& analyticsKeys();
};

}  // namespace pianino
