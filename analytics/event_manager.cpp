/*
 * The static operations share one path: Accepts checks the name, NativeBridge carries the call,
 * and Raise fires an event on the component if there is one. The two event-logging operations also
 * invoke the static EventAnalytics with the name. LoadPlugin sets up the component side: it claims
 * the single instance, arranges for EnableDebugMode to run, names the object and activates the
 * bridge. The debug flag, the instance and the object name are static and shared by all of them.
 */
#include "analytics/event_manager.h"

#include "analytics/native_bridge.h"
#include "engine/storage/settings_store.h"
#include "startup/gcc_configs_handler.h"
#include "startup/plugin_instance.h"

namespace pianino::AnalyticsManager {

engine::Event<const std::string&>& EventManager::EventAnalytics() {
  // Created at first use, so code that subscribes early still finds a constructed event.
  static engine::Event<const std::string&> event;
  // Raised without a look at its subscribers, so it never starts empty.
  static const engine::EventToken seed = event.Add([](const std::string&) {});
  (void)seed;
  return event;
}

const pianino::RilLogger& EventManager::rilLogger() {
  static const pianino::RilLogger logger = pianino::RilLogger::GetInstance("AnalyticsManager: ");
  return logger;
}

bool EventManager::Accepts(const std::string& argument, std::string_view message) {
  if (!argument.empty()) return true;
  // The rejection itself does not depend on debug mode; only the message does.
  if (DebugMode_) rilLogger().Log(message);
  return false;
}

// Taking a pointer to member lets this one function serve the three events of the component.
void EventManager::Raise(EmptyEventHandler EventManager::*event) {
  EventManager* instance = Instance();
  // The null test comes first, so before the component exists the call is simply without effect
  // here.
  if (instance != nullptr && (instance->*event).Count() > 0) (instance->*event).Invoke();
}

void EventManager::LoadPlugin() {
  // A second manager fails the claim and must stop here, before it renames its object or activates
  // the bridge again.
  if (!ClaimPluginInstance(Instance_, *this)) return;
  GCCconfigsHandler::isInitPlugin(&EventManager::EnableDebugMode);
  sceneObject().SetName(std::string(ANALYTICSMANAGER));
  // Read back after the renaming, since the bridge is to be activated with the object's actual
  // name.
  currentObjectName_ = sceneObject().name();
  NativeBridge::Activate(currentObjectName_);
}

void EventManager::EnableDebugMode() {
  // Without a stored configuration the flag keeps its present value, which starts as false.
  if (engine::SettingsStore::HasKey(std::string(DEFAULT_STORAGE_CONFIG))) {
    // The path leads through kelvo_behaviour, config and debug_mode to AnalyticsManager; a missing
    // switch reads false.
    DebugMode_ = GCCconfigsHandler::ReadSwitch({PROVIDER, CONFIG, DEBUG_MODE, ANALYTICSMANAGER});
  }
  // Done in either case, so that the bridge's flag matches the manager's.
  NativeBridge::SetDebugMode(DebugMode_);
}

void EventManager::LogEvent(const std::string& logEventName) {
  if (!Accepts(logEventName, "ERROR! Empty 'logEventName' at Log Event")) return;
  NativeBridge::LogEvent(logEventName);
  // Both kinds of subscriber run after the native call, the component's before the static one's.
  Raise(&EventManager::LogEventEvent);
  EventAnalytics().Invoke(logEventName);
}

void EventManager::LogEventWithData(const std::string& logEventName, const DataMap& data) {
  // Shares its message with LogEvent, and the tests expect that wording.
  if (!Accepts(logEventName, "ERROR! Empty 'logEventName' at Log Event")) return;
  NativeBridge::LogEventWithData(logEventName, data);
  Raise(&EventManager::LogEventEvent);
  // Subscribers get the name alone, not the data.
  EventAnalytics().Invoke(logEventName);
}

void EventManager::LogRevenue(const std::string& productID, float price, int quantity) {
  if (!Accepts(productID, "ERROR! Empty 'productID' at Log Revenue")) return;
  NativeBridge::LogRevenue(productID, price, quantity);
  // Revenue does not go through EventAnalytics, so subscribers there never hear of it.
  Raise(&EventManager::RevenueLogEvent);
}

void EventManager::LogRevenueWithData(const std::string& productID, float price, int quantity,
                                      const std::string& type, const std::string& receipt,
                                      const DataMap& data) {
  // Checked before the type, so when both are empty only the product message is logged. Receipt
  // and data may be empty.
  if (!Accepts(productID, "ERROR! Empty 'productID' at Log Revenue With Data")) return;
  if (!Accepts(type, "ERROR! Empty 'type' at Log Revenue With Data")) return;
  NativeBridge::LogRevenueWithData(productID, price, quantity, type, receipt, data);
  Raise(&EventManager::RevenueLogWithDataEvent);
}

void EventManager::SetUserProperty(const std::string& property, const std::string& value) {
  if (!Accepts(property, "ERROR! Empty 'property' at Set User Property")) return;
  NativeBridge::SetUserProperty(property, value);
  // The property operations raise LogEventEvent too, having no event of their own.
  Raise(&EventManager::LogEventEvent);
}

void EventManager::SetOnceUserProperty(const std::string& property, const std::string& value) {
  if (!Accepts(property, "ERROR! Empty 'property' at Set Once User Property")) return;
  NativeBridge::SetOnceUserProperty(property, value);
  Raise(&EventManager::LogEventEvent);
}

void EventManager::UnsetUserProperty(const std::string& property) {
  if (!Accepts(property, "ERROR! Empty 'property' at Unset User Property")) return;
  NativeBridge::UnsetUserProperty(property);
  Raise(&EventManager::LogEventEvent);
}

void EventManager::AddUserProperty(const std::string& property, int amount) {
  if (!Accepts(property, "ERROR! Empty 'property' at Add User Property")) return;
  NativeBridge::AddUserProperty(property, amount);
  Raise(&EventManager::LogEventEvent);
}

void EventManager::AppendUserProperty(const std::string& property, const std::string& value) {
  if (!Accepts(property, "ERROR! Empty 'property' at Append User Property")) return;
  NativeBridge::AppendUserProperty(property, value);
  Raise(&EventManager::LogEventEvent);
}

void EventManager::PrependUserProperty(const std::string& property, const std::string& value) {
  if (!Accepts(property, "ERROR! Empty 'property' at Prepend User Property")) return;
  NativeBridge::PrependUserProperty(property, value);
  Raise(&EventManager::LogEventEvent);
}

void EventManager::SetUserProperties(const std::string& properties) {
  if (!Accepts(properties, "ERROR! Empty 'properties' at Set User Properties")) return;
  NativeBridge::SetUserProperties(properties);
  Raise(&EventManager::LogEventEvent);
}

// There is no name to check, so the call is always forwarded.
void EventManager::ApplyUserProperties() {
  NativeBridge::ApplyUserProperties();
  Raise(&EventManager::LogEventEvent);
}

void EventManager::ClearUserProperties() {
  NativeBridge::ClearUserProperties();
  Raise(&EventManager::LogEventEvent);
}

void EventManager::SetCustomData(DataMap* data) {
  if (data == nullptr || data->empty()) return;
  // With ten entries k1 to k10, dropped is 2: k1 and k2 are reported and k3 to k10 kept in order.
  // Eight or fewer are left as they are.
  if (data->size() > kMaxCustomDataEntries) {
    DataMap kept;
    const std::size_t dropped = data->size() - kMaxCustomDataEntries;
    for (std::size_t i = 0; i < data->size(); ++i) {
      // These refer into the caller's map, so it may be replaced only once the loop is over.
      const auto& [key, value] = data->entries()[i];
      if (i < dropped) {
        // Logged whether or not debug mode is on, unlike the rejections in Accepts.
        rilLogger().LogWarning("Был удален эвент: " + key);
      } else {
        kept.Add(key, value);
      }
    }
    *data = std::move(kept);
  }
  // Raises no event, unlike the other forwarded operations.
  NativeBridge::SetCustomData(*data);
}

}  // namespace pianino::AnalyticsManager
