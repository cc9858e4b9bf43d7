#pragma once
// DebugLineBridge: the part the Android, iOS, macOS and mock consent bridges share. Each
// operation first makes its native call (only the channel bridge has a native side; the others
// answer false or an empty text, the mock its test texts) and then, in debug mode, writes
// "Call <platform>. " and its line with the value returned through the controller's logger.

#include <string>
#include <string_view>

#include "consent/i_native_bridge.h"
#include "engine/native/bridge_calls.h"

namespace pianino::GDPRController {

class DebugLineBridge : public INativeBridge {
 public:
  bool DebugMode() const override { return calls_.debugMode(); }
  void SetDebugMode(bool debugMode) override { calls_.setDebugMode(debugMode); }

  void Activate(const std::string& objectName, const std::string& handlerName) override;
  void ShowPolicyContent() override;
  void ShowRegisterPolicyContent() override;
  void AcceptBasePolicy() override;
  void AcceptRegisterPolicy() override;
  std::string GetPrivacyUrl() override;
  std::string GetEulaUrl() override;
  std::string GetTosUrl() override;
  std::string GetBaseText() override;
  std::string GetRegisterText() override;
  bool IsPolicyReady() override;
  bool IsBasePolicyRequired() override;
  bool IsRegisterPolicyRequired() override;
  bool IsBasePolicyAccepted() override;
  bool IsRegisterPolicyAccepted() override;

 protected:
  static constexpr std::string_view kBaseAcceptedLine = "Base policy is ready for display: ";

  // "Android", "iOS", "macOS", "Mock"; the mock words one line its own way. Only the channel
  // bridge has a `plugin`.
  explicit DebugLineBridge(std::string_view platform, engine::NativePlugin* plugin = nullptr,
                           std::string_view baseAcceptedLine = kBaseAcceptedLine);

  // What a text query answers: the plugin's text (the mock gives its test texts).
  virtual std::string TextAnswer(std::string_view method) { return calls_.Text(method); }

 private:
  void Command(std::string_view method, const std::string& line);
  std::string Text(std::string_view method, std::string_view line);
  bool Flag(std::string_view method, std::string_view line);

  engine::BridgeCalls calls_;
  std::string_view baseAcceptedLine_;
};

}  // namespace pianino::GDPRController
