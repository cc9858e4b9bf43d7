#pragma once
// INativeBridge: what the event manager asks of the native analytics plugin, one implementation
// per platform. Nothing comes back from the native side. Main thread only.

#include <string>

#include "analytics/data_map.h"

namespace pianino::AnalyticsManager {

class INativeBridge {
 public:
  virtual ~INativeBridge() = default;

  // Whether every operation writes its debug line.
  virtual bool DebugMode() const = 0;
  virtual void SetDebugMode(bool debugMode) = 0;

  // `objectName` is only logged: the analytics plugin sends no messages back.
  virtual void Activate(const std::string& objectName) = 0;
  virtual void LogEvent(const std::string& logEventName) = 0;
  virtual void LogEventWithData(const std::string& logEventName, const DataMap& data) = 0;
  virtual void SetCustomData(const DataMap& data) = 0;
  virtual void LogRevenue(const std::string& productID, float price, int quantity) = 0;
  virtual void LogRevenueWithData(const std::string& productID, float price, int quantity,
                                  const std::string& type, const std::string& receipt,
                                  const DataMap& data) = 0;
  virtual void SetUserProperty(const std::string& property, const std::string& value) = 0;
  virtual void SetOnceUserProperty(const std::string& property, const std::string& value) = 0;
  virtual void UnsetUserProperty(const std::string& property) = 0;
  virtual void AddUserProperty(const std::string& property, int amount) = 0;
  virtual void AppendUserProperty(const std::string& property, const std::string& value) = 0;
  virtual void PrependUserProperty(const std::string& property, const std::string& value) = 0;
  virtual void SetUserProperties(const std::string& properties) = 0;
  virtual void ApplyUserProperties() = 0;
  virtual void ClearUserProperties() = 0;
};

}  // namespace pianino::AnalyticsManager
