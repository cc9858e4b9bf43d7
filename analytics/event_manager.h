#pragma once
// EventManager: the framework's analytics plugin. Its operations are static and may be called at
// any time, before the component exists too: each checks its name argument, hands the call to the
// analytics bridge in force and raises its events. Rejections are logged only in debug mode, which
// is read from the remote configuration once it is ready. The plugin host puts the component on
// an object that it renames "AnalyticsManager". Main thread only.

#include <string>
#include <string_view>

#include "analytics/data_map.h"
#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/ril_logger.h"

namespace pianino::AnalyticsManager {

using EmptyEventHandler = engine::Event<>;

class EventManager : public engine::Component {
 public:
  // Where the debug switch sits in the remote configuration, and the object's name.
  static constexpr std::string_view DEFAULT_STORAGE_CONFIG = "default_storage_config";
  static constexpr std::string_view PROVIDER = "kelvo_behaviour";
  static constexpr std::string_view CONFIG = "config";
  static constexpr std::string_view DEBUG_MODE = "debug_mode";
  static constexpr std::string_view ANALYTICSMANAGER = "AnalyticsManager";

  // The most custom-data entries the native side keeps; older ones are dropped first.
  static constexpr std::size_t kMaxCustomDataEntries = 8;

  static void LogEvent(const std::string& logEventName);
  static void LogEventWithData(const std::string& logEventName, const DataMap& data);
  static void LogRevenue(const std::string& productID, float price, int quantity);
  static void LogRevenueWithData(const std::string& productID, float price, int quantity,
                                 const std::string& type, const std::string& receipt,
                                 const DataMap& data);
  static void SetUserProperty(const std::string& property, const std::string& value);
  static void SetOnceUserProperty(const std::string& property, const std::string& value);
  static void UnsetUserProperty(const std::string& property);
  static void AddUserProperty(const std::string& property, int amount);
  static void AppendUserProperty(const std::string& property, const std::string& value);
  static void PrependUserProperty(const std::string& property, const std::string& value);
  static void SetUserProperties(const std::string& properties);
  static void ApplyUserProperties();
  static void ClearUserProperties();
  // Keeps the last kMaxCustomDataEntries entries in the caller's own map (null counts as empty)
  // and hands them on; an empty map is not sent.
  static void SetCustomData(DataMap* data);

  // Reads the debug switch from the remote configuration and passes it to the bridge.
  static void EnableDebugMode();

  static bool DebugMode() { return DebugMode_; }
  static EventManager* Instance() { return Instance_.get(); }
  static const std::string& currentObjectName() { return currentObjectName_; }
  // Every logged event name; starts with one empty callback.
  static engine::Event<const std::string&>& EventAnalytics();
  // Shared with the analytics bridges.
  static const pianino::RilLogger& rilLogger();

  // Raised after a forwarded operation, only while the component exists.
  EmptyEventHandler RevenueLogEvent;
  EmptyEventHandler RevenueLogWithDataEvent;
  EmptyEventHandler LogEventEvent;

  void Start() override { LoadPlugin(); }

 private:
  void LoadPlugin();
  // False (and, in debug mode, the message logged) when `argument` is empty.
  static bool Accepts(const std::string& argument, std::string_view message);
  static void Raise(EmptyEventHandler EventManager::*event);

  friend struct AnalyticsStateReset;
  static inline bool DebugMode_ = false;
  static inline engine::Ref<EventManager> Instance_;
  static inline std::string currentObjectName_;
};

}  // namespace pianino::AnalyticsManager
