#include "app/plugins.h"

#include "analytics/desktop/desktop_analytics_plugin.h"
#include "analytics/event_manager_plugin.h"
#include "pianino/services_settings.h"
#include "services/ril_logger_console.h"
#include "startup/oru_resources_manager.h"
#include "startup/plugin_factories.h"

namespace pianino {

void RegisterPlugins() {
  AnalyticsManager::RegisterEventManagerPlugin();
  AnalyticsManager::DesktopAnalyticsPlugin::Register();
  RilLoggerConsole::SetAccessCode(build::kConsoleAccessCode);
  PluginFactories::Register<RilLoggerConsole>(
      std::string(OruResourcesManager::RIL_LOGGER_CONSOLE_KEY));
}

}  // namespace pianino
