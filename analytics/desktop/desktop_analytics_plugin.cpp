/*
 * Stands in for the native analytics plugin on the desktop by recording each call as one JSON line
 * in a journal file. Register defines every known method on a class with the name AndroidBridge
 * opens, so the bridge works unchanged, and each method passes its name and arguments to Append.
 */
#include "analytics/desktop/desktop_analytics_plugin.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "analytics/analytics_native_methods.h"
#include "analytics/android_bridge.h"
#include "engine/platform/log.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/json_text.h"

namespace pianino::AnalyticsManager {

namespace {

using nlohmann::ordered_json;

// UTC, to the millisecond: "2026-12-22T21:46:32.120Z".
std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder within the current second: a count ending in 32120 leaves 120, printed as
  // ".120".
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm parts{};
  // Fills the caller's struct instead of a shared static one, which matters because this runs
  // before the journal's lock is taken.
  gmtime_r(&seconds, &parts);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  // Writes over strftime's terminator. The 19 characters before it and the 5 added here fit well
  // within 40.
  std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
  return text;
}

// Strings and numbers keep their JSON type; an object is reduced to its description and a proxy to
// a fixed word, as neither has a JSON form.
ordered_json ArgumentJson(const engine::NativeArgument& argument) {
  return std::visit(
      [](const auto& value) -> ordered_json {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, engine::NativeStringMap>) {
          ordered_json map = ordered_json::object();
          for (const auto& [key, entry] : value) map[key] = entry;
          return map;
        } else if constexpr (std::is_same_v<T, engine::NativeObject>) {
          return value.description;
        } else if constexpr (std::is_same_v<T, std::shared_ptr<engine::NativeProxy>>) {
          return "proxy";
        } else {
          return value;
        }
      },
      argument);
}

void Append(std::string_view method, const engine::NativeArguments& arguments) {
  ordered_json line = {
      {"method", method}, {"arguments", ordered_json::array()}, {"time", UtcNow()}};
  for (const engine::NativeArgument& argument : arguments) {
    line["arguments"].push_back(ArgumentJson(argument));
  }
  // One lock for the whole process, held until the stream closes, so lines from different threads
  // cannot mix. The line is built before it, to keep the wait short.
  static std::mutex journal;
  std::lock_guard lock(journal);
  const auto file = engine::DataFolders::privateData() / DesktopAnalyticsPlugin::JOURNAL_FILE_NAME;
  // Opened in append mode for each call, so earlier lines are kept and each one reaches the file
  // when the stream closes.
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out << engine::JsonText(line) << '\n';
  // Analytics must never stop the app; a journal that cannot be written is only reported.
  if (!out) engine::Log::Error("cannot append to " + file.string());
}

}  // namespace

// Must run before the bridge is activated, because activation is when the class is looked up.
void DesktopAnalyticsPlugin::Register() {
  auto plugin =
      std::make_shared<engine::NativeClass>(std::string(AndroidBridge::PLUGIN_CLASS_NAME));
  for (std::string_view method : AnalyticsNativeMethods::ALL) {
    // The view is copied into the handler but its characters are not, so the names in ALL must
    // live as long as the registered class.
    plugin->Define(std::string(method), [method](const engine::NativeArguments& arguments) {
      Append(method, arguments);
      return engine::NativeResult{};
    });
  }
  engine::NativeChannel::Register(std::move(plugin));
}

}  // namespace pianino::AnalyticsManager
