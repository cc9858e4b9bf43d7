#pragma once
// The bottom banner, screen by screen. A screen that carries a BottomBannerManager shows or hides
// the ad manager's standard banner while it is enabled, and when it goes away puts back the
// state it found; nested screens therefore behave like a stack. CustomBottomBannerManager keeps
// the same state on its own, without touching the banner, for components derived from it.
// Main thread only.

#include <string>

#include "engine/core/component.h"

namespace pianino {

enum class BottomBannerOnEnable { Show = 0, Hide = 1 };

// The state machine both managers share; each keeps its own class-wide state.
class BottomBannerSwitch : public engine::Component {
 public:
  BottomBannerOnEnable bottomBannerOnEnable = BottomBannerOnEnable::Hide;
  bool previousActivity = true;  // the state before this component last changed it

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The class-wide "the banner should be on screen".
  virtual bool& currentActivity() const = 0;
  virtual void BannerVisible() = 0;

 private:
  void SetState(bool state);
};

class BottomBannerManager : public BottomBannerSwitch {
 public:
  std::string bottomBannerKey = "present_standard_banner";

  static bool CurrentActivity() { return currentActivity_; }

 protected:
  bool& currentActivity() const override { return currentActivity_; }
  void BannerVisible() override;

 private:
  friend struct BannersStateReset;
  static inline bool currentActivity_ = true;
};

class CustomBottomBannerManager : public BottomBannerSwitch {
 public:
  static bool CurrentActivity() { return currentActivity_; }

 protected:
  bool& currentActivity() const override { return currentActivity_; }
  void BannerVisible() override {}

 private:
  friend struct BannersStateReset;
  static inline bool currentActivity_ = true;
};

}  // namespace pianino
