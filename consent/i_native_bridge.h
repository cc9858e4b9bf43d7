#pragma once
// INativeBridge: what the policy controller asks of the native consent plugin, one
// implementation per platform. The plugin answers through messages to Policy::onPolicyHandler.
// Main thread only.

#include <string>

namespace pianino::GDPRController {

class INativeBridge {
 public:
  virtual ~INativeBridge() = default;

  // Whether every operation writes its debug line.
  virtual bool DebugMode() const = 0;
  virtual void SetDebugMode(bool debugMode) = 0;

  // The names are only logged: messages always go to Policy::onPolicyHandler.
  virtual void Activate(const std::string& objectName, const std::string& handlerName) = 0;
  virtual void ShowPolicyContent() = 0;
  virtual void ShowRegisterPolicyContent() = 0;
  virtual void AcceptBasePolicy() = 0;
  virtual void AcceptRegisterPolicy() = 0;
  virtual std::string GetPrivacyUrl() = 0;
  virtual std::string GetEulaUrl() = 0;
  virtual std::string GetTosUrl() = 0;
  virtual std::string GetBaseText() = 0;
  virtual std::string GetRegisterText() = 0;
  virtual bool IsPolicyReady() = 0;
  virtual bool IsBasePolicyRequired() = 0;
  virtual bool IsRegisterPolicyRequired() = 0;
  virtual bool IsBasePolicyAccepted() = 0;
  virtual bool IsRegisterPolicyAccepted() = 0;
};

}  // namespace pianino::GDPRController
