/*
 * Runs a video window from the ad manager's events. OnEnable subscribes to them and to the close
 * button, then either logs the placement event or starts a routine that soon closes the window.
 * The end of a video arrives through OnClose and a press goes straight to CloseWindow; both close
 * the record's window and may start the cooldown. OnDisable drops the subscriptions and resumes
 * the sound if this window still holds it paused.
 */
#include "interstitials/offers/example_ads_window.h"

#include "analytics/event_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/device.h"
#include "interstitials/ads/manager.h"
#include "interstitials/windows/interstitial_window.h"

namespace pianino {

using RilManager::Manager;

void ExampleAdsWindow::OnEnable() {
  // Subscribed before the placement event is logged, so that a video appearing at once is not
  // missed.
  didDisappear_ =
      Manager::FullscreenContentDidDisappear.Add([this](const std::string&) { OnClose(); });
  willAppear_ = Manager::FullscreenContentWillAppear.Add([this](const std::string&) { OnShow(); });
  if (closeButton != nullptr) closeClick_ = closeButton->onClick.Add([this] { CloseWindow(); });
  if (simulationWindow != nullptr) simulationWindow->SetActiveOwn(false);

  if (Manager::IsContentReadyForEventWithName(videoBannerKey, "")) {
    AnalyticsManager::EventManager::LogEvent(videoBannerKey);
  } else {
    StartRoutine(CloseWithoutCooldown());
  }
}

void ExampleAdsWindow::OnDisable() {
  Unsubscribe();
  // A plugin that never reports the video's end would otherwise leave the app silent.
  ResumeSound();
}

void ExampleAdsWindow::RemapReferences(const engine::CopyMap& copies) {
  closeButton = copies.Map(closeButton.get());
  simulationWindow = copies.Map(simulationWindow.get());
}

void ExampleAdsWindow::OnShow() {
  engine::AudioSystem::paused = true;
  pausedSound_ = true;
}

void ExampleAdsWindow::OnClose() {
  Manager::FullscreenContentDidDisappear.Remove(didDisappear_);
  // Zero marks the token as spent, so the Unsubscribe that follows on closing does not name the
  // removed handler again.
  didDisappear_ = 0;
  engine::AudioSystem::paused = false;
  pausedSound_ = false;
  CloseWindow();
}

void ExampleAdsWindow::CloseWindow() {
  // Closing disables this component before the call returns, so the handlers are already gone when
  // the cooldown is added.
  CloseInterstitialWindow();
  // Our development build shows windows without pacing them.
  if (interstitialData != nullptr && !engine::Device::isDevelopment()) interstitialData->AddTime();
}

engine::Routine ExampleAdsWindow::CloseWithoutCooldown() {
  co_await engine::WaitGameSeconds{kNoVideoCloseSeconds};
  // No video was shown, so the next request may open an interstitial at once.
  CloseInterstitialWindow();
  // Also covers a record with no window to close, where nothing is deactivated and OnDisable would
  // not run.
  Unsubscribe();
}

void ExampleAdsWindow::CloseInterstitialWindow() const {
  if (interstitialData != nullptr && interstitialData->interstitialWindow != nullptr) {
    interstitialData->interstitialWindow->ActivateInterstitialWindow(false);
  }
}

void ExampleAdsWindow::ResumeSound() {
  // The flag is set only in OnShow, so a pause made by other code is left as it is.
  if (!pausedSound_) return;
  engine::AudioSystem::paused = false;
  pausedSound_ = false;
}

void ExampleAdsWindow::Unsubscribe() {
  Manager::FullscreenContentDidDisappear.Remove(didDisappear_);
  Manager::FullscreenContentWillAppear.Remove(willAppear_);
  if (closeButton != nullptr) closeButton->onClick.Remove(closeClick_);
  didDisappear_ = willAppear_ = closeClick_ = 0;
}

}  // namespace pianino
