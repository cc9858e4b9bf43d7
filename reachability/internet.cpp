/*
 * Joins callers and the native reachability plugin in both directions. The static operations go
 * straight to the bridge; native messages are matched by name and raised as events. The component
 * itself matters at wake-up, when it claims the single instance and activates the bridge, and the
 * operations do not check that this has happened.
 */
#include "reachability/internet.h"

#include "engine/storage/settings_store.h"
#include "reachability/native_bridge.h"
#include "reachability/reachability_native_methods.h"
#include "startup/gcc_configs_handler.h"
#include "startup/oru_resources_manager.h"
#include "startup/plugin_factories.h"
#include "startup/plugin_instance.h"

namespace pianino::RilNetworkReachability {

const pianino::RilLogger& Internet::rilLogger() {
  // A local static is initialised once even when several threads make the first call together.
  static const pianino::RilLogger logger =
      pianino::RilLogger::GetInstance("RilNetworkReachability: ");
  return logger;
}

void Internet::LoadPlugin() {
  // Without the claim, the object is neither renamed nor activated.
  if (!ClaimPluginInstance(Instance_, *this)) return;
  GCCconfigsHandler::isInitPlugin(&Internet::EnableDebugMode);
  sceneObject().SetName(std::string(RILNETWORKREACHABILITY));
  // Read after the renaming, so that the bridge gets the new name.
  currentObjectName_ = sceneObject().name();
  NativeBridge::Activate(currentObjectName_, std::string(HANDLER_NAME));
}

void Internet::EnableDebugMode() {
  // Without a stored configuration the switch keeps its present value, false at first; the bridge
  // is told either way.
  if (engine::SettingsStore::HasKey(std::string(DEFAULT_STORAGE_CONFIG))) {
    DebugMode_ =
        GCCconfigsHandler::ReadSwitch({PROVIDER, CONFIG, DEBUG_MODE, RILNETWORKREACHABILITY});
  }
  NativeBridge::SetDebugMode(DebugMode_);
}

void Internet::onRilNetworkReachabilityHandler(const std::string& eventName,
                                               const std::string& messageData) {
  using M = ReachabilityMessages;
  const bool debug = DebugMode_;
  if (eventName == M::CONNECTION_SUCCEEDED) {
    if (debug) rilLogger().Log("Ready to connect event successfully processed");
    // The event carries no argument, so the data of a success is dropped.
    ConnectionSucceeded.Invoke();
  } else if (eventName == M::CONNECTION_NOT_ESTABLISHED) {
    if (debug) rilLogger().Log("Not ready to connect event successfully processed: " + messageData);
    ConnectionNotEstablished.Invoke(messageData);
  } else if (eventName == M::CONNECTION_STATE_CHANGED) {
    if (debug) {
      rilLogger().Log("The state of the Internet connection has changed to: " + messageData);
    }
    ConnectionStateChanged.Invoke(messageData);
  }
}

void Internet::CheckInternetAccess() {
  NativeBridge::CheckInternetAccess();
}
void Internet::CheckInternetAccess(const std::string& url) {
  NativeBridge::CheckInternetAccess(url);
}
void Internet::StartInternetChecking(const std::string& url, int timeInterval) {
  // The interval is passed on as it is; the desktop worker raises a value below 1 to 1.
  NativeBridge::StartInternetChecking(url, timeInterval);
}
void Internet::StopInternetChecking() {
  NativeBridge::StopInternetChecking();
}

void RegisterInternetPlugin() {
  PluginFactories::Register<Internet>(std::string(OruResourcesManager::INTERNET_KEY));
}

}  // namespace pianino::RilNetworkReachability
