/*
 * Keeps one process-wide map from plugin key to the function that attaches the plugin's component;
 * registration, removal and lookup all share it.
 */
#include "startup/plugin_factories.h"

#include <map>

#include "startup/gcc_configs_handler.h"
#include "startup/oru_resources_manager.h"

namespace pianino {

std::map<std::string, PluginFactories::Factory>& PluginFactories::factories() {
  // Built on the first call, so a registration made during static initialisation finds it ready.
  static std::map<std::string, Factory> factories = {
      {std::string(OruResourcesManager::GCC_CONFIGS_HANDLER_KEY),
       [](engine::SceneObject& object) { object.AddComponent<GCCconfigsHandler>(); }},
  };
  return factories;
}

void PluginFactories::Register(const std::string& pluginKey, Factory factory) {
  factories()[pluginKey] = std::move(factory);
}

void PluginFactories::Unregister(const std::string& pluginKey) {
  factories().erase(pluginKey);
}

// The pointer leads into the map and dangles once the key is unregistered.
const PluginFactories::Factory* PluginFactories::Find(const std::string& pluginKey) {
  const auto found = factories().find(pluginKey);
  return found == factories().end() ? nullptr : &found->second;
}

}  // namespace pianino
