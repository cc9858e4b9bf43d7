#include "startup/oru_resources_manager.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/platform/log.h"
#include "engine/storage/resources.h"
#include "startup/gcc_configs_handler.h"
#include "startup/plugin_factories.h"
#include "startup/plugin_instance.h"
#include "startup/ril_parse_json_config.h"

namespace pianino {

namespace {
// The configuration reader is always started, so it always heads the list.
constexpr std::string_view kConfigsParserLine = "    Ril Configs Parser\n";
}  // namespace

const std::array<OruResourcesManager::Plugin, 6> OruResourcesManager::kPlugins = {{
    {RIL_LOGGER_CONSOLE_KEY, &OruResourcesManager::enableRilLogger, "RilLogger",
     "    Ril Logger\n"},
    {INTERNET_KEY, &OruResourcesManager::enableInternetChecking, "RilNetworkReachability",
     "    RilNetwork Reachability\n"},
    {POLICY_KEY, &OruResourcesManager::enableGDPRController, "GDPRController",
     "    GDPR Controller\n"},
    {EVENT_MANAGER_KEY, &OruResourcesManager::enableAnalyticsManager, "AnalyticsManager",
     "    Analytics Manager\n"},
    {MANAGER_KEY, &OruResourcesManager::enableRilManager, "RilManager", "    Ril Manager\n"},
    {GCC_CONFIGS_HANDLER_KEY, &OruResourcesManager::enableGameControlCenter, "GameControlCenter",
     "    Game Control Center\n"},
}};

const pianino::RilLogger& OruResourcesManager::rilLogger() {
  static const pianino::RilLogger logger = pianino::RilLogger::GetInstance("OruResourceManager: ");
  return logger;
}

engine::Event<>& OruResourcesManager::EndInit() {
  static engine::Event<> event;
  return event;
}

void OruResourcesManager::isInitPlugin(std::function<void()> callback) {
  if (isInit_) {
    callback();
  } else {
    EndInit().Add(std::move(callback));
  }
}

std::vector<std::string> OruResourcesManager::OrderClasses(std::vector<std::string> keys) {
  const auto console = std::find(keys.begin(), keys.end(), RIL_LOGGER_CONSOLE_KEY);
  // The console shows what the others log, so it comes after all of them.
  if (console != keys.end()) std::rotate(console, console + 1, keys.end());
  return keys;
}

const OruResourcesManager::Plugin* OruResourcesManager::FindPlugin(const std::string& key) {
  const auto found = std::find_if(kPlugins.begin(), kPlugins.end(),
                                  [&](const Plugin& plugin) { return plugin.key == key; });
  return found == kPlugins.end() ? nullptr : &*found;
}

void OruResourcesManager::OnWake() {
  // The reader may be ready as soon as it is attached, and then Init logs the list at once, so
  // the reader's line goes in first.
  pluginsNames += kConfigsParserLine;
  engine::SceneObject::Create(std::string(CONFIGS_PARSER_OBJECT_NAME))
      ->AddComponent<pianino::RilParseJsonConfig>();
  InitAfterConfigRead(*this, &OruResourcesManager::Init);
}

void OruResourcesManager::Init() {
  if (ClaimPluginInstance(Instance_, *this)) LoadPlugin();
}

void OruResourcesManager::LoadPlugin() {
  if (isLoading_) return;
  isLoading_ = true;
  LoadClassesByResources();
  MakeItems();
  if (!isLoadScript_) {
    isLoadScript_ = true;
    StartApp();
  }
  isLoading_ = false;
}

void OruResourcesManager::LoadClassesByResources() {
  std::vector<std::string> keys;
  for (const engine::TextAsset& resource :
       engine::Resources::LoadAllTexts(std::string(CUSTOM_ITEM_PATH))) {
    keys.push_back(resource.name);
  }
  classes = OrderClasses(std::move(keys));
}

void OruResourcesManager::MakeItems() {
  for (const std::string& key : classes) {
    const Plugin* plugin = FindPlugin(key);
    if (plugin == nullptr || !(this->*plugin->enabled)) continue;
    const PluginFactories::Factory* factory = PluginFactories::Find(key);
    if (factory == nullptr) {
      // A key shipped for a plugin this build does not register: say so rather than list it.
      rilLogger().LogWarning("No plugin factory is registered for the key " + key + "; " +
                             std::string(plugin->objectName) + " is not started");
      continue;
    }
    try {
      (*factory)(*engine::SceneObject::Create(std::string(plugin->objectName)));
      pluginsNames += plugin->line;
    } catch (...) {
      // Whatever a plugin throws, the others and the switch to the instrument still come.
      rilLogger().LogException(std::current_exception());
    }
  }
  if (!pluginsNames.empty()) pluginsNames.pop_back();
  rilLogger().Log("Starts with plugins:\n" + pluginsNames);
}

void OruResourcesManager::StartApp() {
  const engine::Ref<OruResourcesManager> self(this);
  try {
    if (shouldLoadNextScene) {
      if (enableGameControlCenter) {
        GCCconfigsHandler::isInitPlugin([self] {
          if (self) self->LoadNextScene();
        });
      } else {
        LoadNextScene();
      }
    }
  } catch (...) {
    engine::Log::Error("Error Parse Start App");
  }
  if (enableGameControlCenter) {
    GCCconfigsHandler::isInitPlugin(&OruResourcesManager::InitGCC);
  } else {
    InitGCC();
  }
}

void OruResourcesManager::LoadNextScene() {
  if (engine::Scenes::current().name == customCodeSceneName) {
    engine::Scenes::Switch(kInstrumentSceneBuildIndex);
  }
}

void OruResourcesManager::InitGCC() {
  // Ready before the waiting callbacks run, so that one of them asking again is served at once
  // instead of being queued on an event that is never raised again.
  isInit_ = true;
  if (EndInit().Count() > 0) EndInit().Invoke();
}

}  // namespace pianino
