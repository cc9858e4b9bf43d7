#include "startup/plugin_factories.h"

#include <map>

#include "startup/gcc_configs_handler.h"
#include "startup/oru_resources_manager.h"

namespace pianino {

namespace {

std::map<std::string, PluginFactories::Factory>& Factories() {
  static std::map<std::string, PluginFactories::Factory> factories = {
      {std::string(OruResourcesManager::GCC_CONFIGS_HANDLER_KEY),
       [](engine::SceneObject& object) { object.AddComponent<GCCconfigsHandler>(); }},
  };
  return factories;
}

}  // namespace

void PluginFactories::Register(const std::string& pluginKey, Factory factory) {
  Factories()[pluginKey] = std::move(factory);
}

void PluginFactories::Unregister(const std::string& pluginKey) {
  Factories().erase(pluginKey);
}

const PluginFactories::Factory* PluginFactories::Find(const std::string& pluginKey) {
  const auto found = Factories().find(pluginKey);
  return found == Factories().end() ? nullptr : &found->second;
}

}  // namespace pianino
