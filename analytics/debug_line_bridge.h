#pragma once
// DebugLineBridge: the part every analytics bridge shares. Each operation first makes its native
// call (only the channel bridge has a native side) and then, in debug mode, writes its debug line
// through the event manager's logger, whether the call was made, skipped or failed. The
// platforms' lines differ only in the word after "Call ", in how data details read and in where
// the Activate line goes.

#include <string>
#include <string_view>

#include "analytics/i_native_bridge.h"
#include "engine/native/bridge_calls.h"

namespace pianino::AnalyticsManager {

struct BridgeDialect {
  std::string_view platform;  // "Android", "iOS", "macOS", "Mock"
  bool nestedDataLabel;       // data details read "Data: data: {...}" rather than "Data: {...}"
  bool activateOnConsole;     // the Activate line goes to the engine console, without prefix
};

class DebugLineBridge : public INativeBridge {
 public:
  bool DebugMode() const override { return calls_.debugMode(); }
  void SetDebugMode(bool debugMode) override { calls_.setDebugMode(debugMode); }

  void Activate(const std::string& objectName) override;
  void LogEvent(const std::string& logEventName) override;
  void LogEventWithData(const std::string& logEventName, const DataMap& data) override;
  void SetCustomData(const DataMap& data) override;
  void LogRevenue(const std::string& productID, float price, int quantity) override;
  void LogRevenueWithData(const std::string& productID, float price, int quantity,
                          const std::string& type, const std::string& receipt,
                          const DataMap& data) override;
  void SetUserProperty(const std::string& property, const std::string& value) override;
  void SetOnceUserProperty(const std::string& property, const std::string& value) override;
  void UnsetUserProperty(const std::string& property) override;
  void AddUserProperty(const std::string& property, int amount) override;
  void AppendUserProperty(const std::string& property, const std::string& value) override;
  void PrependUserProperty(const std::string& property, const std::string& value) override;
  void SetUserProperties(const std::string& properties) override;
  void ApplyUserProperties() override;
  void ClearUserProperties() override;

 protected:
  // Only the channel bridge has a `plugin`.
  explicit DebugLineBridge(BridgeDialect dialect, engine::NativePlugin* plugin = nullptr);

 private:
  std::string DataDetail(const DataMap& data) const;

  BridgeDialect dialect_;
  engine::BridgeCalls calls_;
};

}  // namespace pianino::AnalyticsManager
