#pragma once
// ExampleAdsWindow: the content of a video interstitial's window. When the window opens it asks
// the native ad plugin for the video (by logging the placement event) if one is ready, and
// closes the window by itself a tenth of a second later, with no cooldown, if none is. The app's
// sound is paused from the moment the video appears until it has gone, or until the window is
// closed while the video still plays; then the window closes and, in own-timer mode, the cooldown
// starts. Main thread only.

#include <string>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "interstitials/config/interstitial_data.h"

namespace pianino {

class ExampleAdsWindow : public engine::Component {
 public:
  static constexpr float kNoVideoCloseSeconds = 0.1f;  // game time

  engine::Ref<engine::Button> closeButton;             // optional
  engine::Ref<engine::SceneObject> simulationWindow;   // optional placeholder, hidden on opening
  const InterstitialData* interstitialData = nullptr;  // outlives the window
  std::string videoBannerKey = "present_video_banner";

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const engine::CopyMap& copies) override;

  // Closes the window, and starts the cooldown in own-timer mode.
  void CloseWindow();

 protected:
  virtual void OnShow();
  virtual void OnClose();

 private:
  engine::Routine CloseWithoutCooldown();
  void CloseInterstitialWindow() const;
  void Unsubscribe();
  void ResumeSound();

  engine::EventToken willAppear_ = 0;
  engine::EventToken didDisappear_ = 0;
  engine::EventToken closeClick_ = 0;
  bool pausedSound_ = false;  // this window paused the sound and has not resumed it yet
};

}  // namespace pianino
