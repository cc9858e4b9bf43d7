#pragma once
// DesktopAnalyticsPlugin: the native analytics plugin of the desktop build. It serves every
// method the analytics bridge calls by appending the call as one JSON line (method, arguments,
// time) to analytics.jsonl in the private data folder, so that a user can read everything the
// app would send; nothing leaves the machine. Calls may come from any thread.

#include <string_view>

namespace pianino::AnalyticsManager {

class DesktopAnalyticsPlugin {
 public:
  static constexpr std::string_view JOURNAL_FILE_NAME = "analytics.jsonl";

  // Registers the plugin class on the native channel under the bridge's class name.
  static void Register();
};

}  // namespace pianino::AnalyticsManager
