#include "app/plugins.h"

#include "analytics/desktop/desktop_analytics_plugin.h"
#include "analytics/event_manager_plugin.h"

namespace pianino {

void RegisterPlugins() {
  AnalyticsManager::RegisterEventManagerPlugin();
  AnalyticsManager::DesktopAnalyticsPlugin::Register();
}

}  // namespace pianino
