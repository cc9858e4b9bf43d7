#pragma once
// UWPBridge: the Windows-store consent bridge. There is no native plugin to ask: it answers the
// address queries from the addresses Policy::GetRequest stored, everything else with false or an
// empty text, and says so in debug mode. Main thread only.

#include <string>

#include "consent/i_native_bridge.h"
#include "engine/native/bridge_calls.h"

namespace pianino::GDPRController {

class UWPBridge : public INativeBridge {
 public:
  UWPBridge();

  bool DebugMode() const override { return calls_.debugMode(); }
  void SetDebugMode(bool debugMode) override { calls_.setDebugMode(debugMode); }

  void Activate(const std::string& objectName, const std::string& handlerName) override;
  void ShowPolicyContent() override { NotSupported(); }
  void ShowRegisterPolicyContent() override { NotSupported(); }
  void AcceptBasePolicy() override { NotSupported(); }
  void AcceptRegisterPolicy() override { NotSupported(); }
  std::string GetPrivacyUrl() override;
  std::string GetEulaUrl() override;
  std::string GetTosUrl() override;
  std::string GetBaseText() override { return NoText(); }
  std::string GetRegisterText() override { return NoText(); }
  bool IsPolicyReady() override { return No(); }
  bool IsBasePolicyRequired() override { return No(); }
  bool IsRegisterPolicyRequired() override { return No(); }
  bool IsBasePolicyAccepted() override { return No(); }
  bool IsRegisterPolicyAccepted() override { return No(); }

 private:
  void NotSupported() const;
  std::string NoText() const {
    NotSupported();
    return {};
  }
  bool No() const {
    NotSupported();
    return false;
  }
  std::string Address(const std::string& address, const char* line) const;

  // No plugin: only the lines.
  engine::BridgeCalls calls_;
};

}  // namespace pianino::GDPRController
