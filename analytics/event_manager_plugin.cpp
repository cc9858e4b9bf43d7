#include "analytics/event_manager_plugin.h"

#include "analytics/event_manager.h"
#include "startup/gcc_configs_handler.h"
#include "startup/oru_resources_manager.h"
#include "startup/plugin_factories.h"

namespace pianino::AnalyticsManager {

void RegisterEventManagerPlugin() {
  PluginFactories::Register<EventManager>(std::string(OruResourcesManager::EVENT_MANAGER_KEY));
  // A second call must not send every outcome event twice: it replaces the first subscription.
  static engine::EventToken forwarding = 0;
  GCCconfigsHandler::AnalyticsEvents().Remove(forwarding);
  forwarding = GCCconfigsHandler::AnalyticsEvents().Add(
      [](const std::string& eventName, const GCCconfigsHandler::AnalyticsParameters& parameters) {
        DataMap data;
        for (const auto& [key, value] : parameters) data.Add(key, value);
        EventManager::LogEventWithData(eventName, data);
      });
}

}  // namespace pianino::AnalyticsManager
