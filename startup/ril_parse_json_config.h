#pragma once
// RilParseJsonConfig: the configuration reader. When it wakes it checks the two configuration
// files of the read-only data folder: app_config.json fills RilAppParamsInside and makes the
// reader ready; default_storage_config.json (the offline copy of the remote document) is only
// validated. A broken file writes its fixed message to the error log and quits the program with
// exit code 1; the reader then never becomes ready.
//
// The plugin host puts it on an object named "RilConfigsParser". Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/ril_logger.h"

namespace pianino {

class RilParseJsonConfig : public engine::Component {
 public:
  // Settings key of the remote document that an earlier run stored, and where its debug switch
  // for this reader sits.
  static constexpr std::string_view DEFAULT_STORAGE_CONFIG = "default_storage_config";
  static constexpr std::string_view PROVIDER = "kelvo_behaviour";
  static constexpr std::string_view CONFIG = "config";
  static constexpr std::string_view DEBUG_MODE = "debug_mode";
  static constexpr std::string_view RILCONFIGSPARSER = "RilConfigsParser";

  // So that a packager or a script sees a broken configuration, not just a log line.
  static constexpr int kConfigurationErrorExitCode = 1;

  // Runs `callback` at once when app_config.json has been read; otherwise once that happens,
  // after the callbacks registered before it.
  static void isParseEnd(std::function<void()> callback);
  static bool isInit() { return isInit_; }
  // Whether the reader logs each value it reads (switched on in the stored remote document).
  static bool DebugMode() { return DebugMode_; }
  static RilParseJsonConfig* Instance() { return Instance_.get(); }

  void OnWake() override;

  // What OnWake does with the text of app_config.json and of default_storage_config.json; in
  // memory, so that a test or a fuzzer needs no files.
  static void parseAppParams(const std::string& text);
  static void parseDefaultParams(const std::string& text);

 private:
  static bool StoredDebugSwitch();

  friend struct StartupStateReset;
  static inline engine::Ref<RilParseJsonConfig> Instance_;
  static inline bool DebugMode_ = false;
  static inline bool isInit_ = false;
  static inline engine::Event<> Init;
  static inline const pianino::RilLogger rilLogger =
      pianino::RilLogger::GetInstance("RilConfigParser: ");
};

}  // namespace pianino
