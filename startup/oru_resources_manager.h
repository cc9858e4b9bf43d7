#pragma once
// OruResourcesManager: the plugin host of the first scene. When it wakes it starts the
// configuration reader; once app_config.json has been read it makes one persistent object per
// plugin key found among the text resources of "CustomCode" whose flag is on and whose plugin is
// registered (the log console last; a key with no registered plugin gets a warning), logs
// "Starts with plugins:" with their names, and, when the remote configuration is
// ready, switches to the instrument scene and reports its own readiness.
//
// Only the first host of a process does this; a later one (the first scene entered again)
// destroys itself. Main thread only.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/ril_logger.h"

namespace pianino {

class OruResourcesManager : public engine::Component {
 public:
  // Resource folder of the plugin keys; only the resources' names are read.
  static constexpr std::string_view CUSTOM_ITEM_PATH = "CustomCode";
  static constexpr std::string_view CUSTOM_CODE_SCENE_NAME = "SceneCustomCode";
  static constexpr int kInstrumentSceneBuildIndex = 1;

  // The plugin keys the host understands.
  static constexpr std::string_view RIL_LOGGER_CONSOLE_KEY = "RilLoggerConsole";
  static constexpr std::string_view INTERNET_KEY = "Internet";
  static constexpr std::string_view POLICY_KEY = "Policy";
  static constexpr std::string_view EVENT_MANAGER_KEY = "EventManager";
  static constexpr std::string_view MANAGER_KEY = "Manager";
  static constexpr std::string_view GCC_CONFIGS_HANDLER_KEY = "GCCconfigsHandler";

  static constexpr std::string_view CONFIGS_PARSER_OBJECT_NAME = "RilConfigsParser";

  // Settings of the host in the first scene.
  std::string customCodeSceneName{CUSTOM_CODE_SCENE_NAME};  // the only scene switched away from
  std::string pluginsNames;  // one indented line per started plugin, for the start-up log
  bool shouldLoadNextScene = true;
  std::vector<std::string> classes;  // plugin keys in creation order
  bool enableGDPRController = true;
  bool enableGameControlCenter = true;  // also makes the switch and readiness wait for it
  bool enableRilManager = true;
  bool enableRilLogger = true;
  bool enableAnalyticsManager = true;
  bool enableInternetChecking = true;

  // Runs `callback` at once when start-up is complete, otherwise when it completes.
  static void isInitPlugin(std::function<void()> callback);
  static engine::Event<>& EndInit();
  static bool isInit() { return isInit_; }
  static bool isLoading() { return isLoading_; }
  static bool isLoadScript() { return isLoadScript_; }
  static OruResourcesManager* Instance() { return Instance_.get(); }

  // `keys` as the resource loader listed them, with the first log console key moved to the end.
  static std::vector<std::string> OrderClasses(std::vector<std::string> keys);

  void OnWake() override;

 private:
  struct Plugin {
    std::string_view key;
    bool OruResourcesManager::*enabled;
    std::string_view objectName;
    std::string_view line;  // appended to pluginsNames
  };
  static const std::array<Plugin, 6> kPlugins;
  static const Plugin* FindPlugin(const std::string& key);

  void Init();
  void LoadPlugin();
  void LoadClassesByResources();
  void MakeItems();
  void StartApp();
  void LoadNextScene();
  static void InitGCC();
  static const pianino::RilLogger& rilLogger();

  friend struct StartupStateReset;
  static inline engine::Ref<OruResourcesManager> Instance_;
  static inline bool isLoading_ = false;
  static inline bool isLoadScript_ = false;
  static inline bool isInit_ = false;
};

}  // namespace pianino
