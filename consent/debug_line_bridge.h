#pragma once
// DebugLineBridge: the part the Android, iOS, macOS and mock consent bridges share. Each
// operation first makes its native call (only the channel bridge has a native side; the others
// answer false or an empty text, the mock its test texts) and then, in debug mode, writes
// "Call <platform>. " and its line with the value returned through the controller's logger.

#include <functional>
#include <string>
#include <string_view>

#include "consent/i_native_bridge.h"
#include "engine/native/native_channel.h"

namespace pianino::GDPRController {

class DebugLineBridge : public INativeBridge {
 public:
  bool DebugMode() const override { return debugMode_; }
  void SetDebugMode(bool debugMode) override { debugMode_ = debugMode; }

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

  // "Android", "iOS", "macOS", "Mock"; the mock words one line its own way.
  explicit DebugLineBridge(std::string_view platform,
                           std::string_view baseAcceptedLine = kBaseAcceptedLine)
      : platform_(platform), baseAcceptedLine_(baseAcceptedLine) {}

  enum class Returns { Nothing, Bool, Text };
  using ArgumentsBuilder = std::function<engine::NativeArguments()>;
  // A bridge without a native side answers nothing, which reads as false or empty.
  virtual engine::NativeResult CallNative(std::string_view /*method*/, Returns /*returns*/,
                                          const ArgumentsBuilder& /*arguments*/) {
    return {};
  }

 private:
  void Command(std::string_view method, const std::string& line);
  std::string Text(std::string_view method, std::string_view line);
  bool Flag(std::string_view method, std::string_view line);
  void WriteLine(const std::string& text) const;

  std::string_view platform_;
  std::string_view baseAcceptedLine_;
  bool debugMode_ = false;
};

}  // namespace pianino::GDPRController
