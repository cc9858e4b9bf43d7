#include "app/plugins.h"

#include "analytics/desktop/desktop_analytics_plugin.h"
#include "analytics/event_manager_plugin.h"
#include "consent/desktop/desktop_consent_plugin.h"
#include "consent/policy.h"
#include "engine/native/engine_player.h"
#include "interstitials/ads/desktop/desktop_ads_plugin.h"
#include "interstitials/ads/manager_plugin.h"
#include "pianino/services_settings.h"
#include "reachability/desktop/desktop_reachability_plugin.h"
#include "reachability/internet.h"
#include "services/ril_logger_console.h"
#include "startup/oru_resources_manager.h"
#include "startup/plugin_factories.h"

namespace pianino {

void RegisterConsole(const std::string& accessCode) {
  const std::string key(OruResourcesManager::RIL_LOGGER_CONSOLE_KEY);
  RilLoggerConsole::SetAccessCode(accessCode);
  // Without a code of its build there is no console at all, rather than one whose code anyone
  // could read out of the program.
  if (accessCode.empty()) {
    PluginFactories::Unregister(key);
  } else {
    PluginFactories::Register<RilLoggerConsole>(key);
  }
}

void RegisterPlugins(const Options& options) {
  // The activity native plugins are handed: on the desktop, the app's one window.
  engine::EnginePlayer::Register({"pianino window"});
  AnalyticsManager::RegisterEventManagerPlugin();
  AnalyticsManager::DesktopAnalyticsPlugin::Register();
  RilManager::RegisterManagerPlugin();
  RilManager::DesktopAdsPlugin::Register(options.simulateAds);
  RilNetworkReachability::RegisterInternetPlugin();
  RilNetworkReachability::DesktopReachabilityPlugin::Register();
  GDPRController::RegisterPolicyPlugin();
  GDPRController::DesktopConsentPlugin::Register();
  RegisterConsole(build::kConsoleAccessCode);
}

}  // namespace pianino
