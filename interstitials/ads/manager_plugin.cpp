/*
 * Registers Manager with the plugin factories under MANAGER_KEY, so that it can be created from
 * that key.
 */
#include "interstitials/ads/manager_plugin.h"

#include "interstitials/ads/manager.h"
#include "startup/oru_resources_manager.h"
#include "startup/plugin_factories.h"

namespace pianino::RilManager {

void RegisterManagerPlugin() {
  PluginFactories::Register<Manager>(std::string(OruResourcesManager::MANAGER_KEY));
}

}  // namespace pianino::RilManager
