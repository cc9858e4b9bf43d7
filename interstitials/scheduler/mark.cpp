/*
 * Turns a trigger such as a button click into a request for an interstitial. SendMark parks an
 * action until the scheduler is initialised; the action looks up the mark's key, waits out a delay
 * if there is one, and Send then checks the table and the mode before it logs an event, asks the
 * hub for a window, or both. The parked action is shared by all marks, so only one can wait at a
 * time.
 */
#include "interstitials/scheduler/mark.h"

#include "analytics/event_manager.h"
#include "engine/platform/device.h"
#include "interstitials/config/acs_info_manager.h"
#include "interstitials/scheduler/interstitial_manager.h"
#include "interstitials/timing/interstitial_event_manager.h"
#include "interstitials/windows/block_manager.h"
#include "recording/audio_listener_recorder.h"

namespace pianino {

std::vector<std::string> Mark::Keys() {
  ReviewSources();
  return tempSource;
}

std::string Mark::CurrentKey() const {
  const std::vector<std::string> keys = Keys();
  if (index < 0 || index >= static_cast<int>(keys.size())) return {};
  return keys[index];
}

// Without a table the list from the last successful call stays as it is.
void Mark::ReviewSources() {
  const MarkData* table = markInfo();
  if (!table) return;
  tempSource.clear();
  for (const InterstitialKey& entry : table->InterstitialKeys) tempSource.push_back(entry.key);
}

bool Mark::ContainKey(const std::string& source) {
  const MarkData* table = markInfo();
  if (!table) return false;
  for (const InterstitialKey& entry : table->InterstitialKeys) {
    // The first entry with the key decides; a later duplicate is not looked at.
    if (entry.key == source) return entry.isShowing;
  }
  return false;
}

void Mark::SendMark() {
  // Read before the action is replaced. If marks A and B are sent before the initialisation,
  // CallAction is registered once and runs B's action alone.
  const bool waiting = static_cast<bool>(markAction);
  const engine::Ref<Mark> self(this);
  markAction = [self] {
    if (self) self->SendAction();
  };
  // The waiting request now carries this mark.
  if (waiting) return;
  InterstitialManager::OnInitHandler(&Mark::CallAction);
}

void Mark::CallAction() {
  if (markAction) {
    // A copy is called because the action may lead to SendMark, which assigns markAction while it
    // would still be running.
    const std::function<void()> action = markAction;
    action();
  }
  markAction = nullptr;
}

void Mark::SendAction() {
  std::string source = CurrentKey();
  if (source.empty()) return;
  if (delay > 0.0f) {
    BlockManager::CallBlock();
    StartRoutine(DelayedSend(std::move(source)));
  } else {
    Send(source);
  }
}

// Takes the key by value, since the routine goes on after SendAction has returned and its local
// string is gone.
engine::Routine Mark::DelayedSend(std::string source) {
  co_await engine::WaitRealSeconds{delay};
  Send(source);
}

void Mark::Send(const std::string& source) {
  // Checked after the delay, so the table's state at that moment counts, not the one at the click.
  if (!ContainKey(source)) return;
  if (AcsInfoManager::IsOrusystemsTimer && !engine::Device::isDevelopment()) {
    if (!InterstitialManager::firstShowInterstitial) {
      // The native ad manager decides whether a cycle interstitial follows.
      AnalyticsManager::EventManager::LogEvent(InterstitialManager::CycleKey);
      return;
    }
    // The launch's first request is logged and also goes on to the hub; later ones in this mode
    // end at the event above.
    AnalyticsManager::EventManager::LogEvent(InterstitialManager::SOKey);
  }
  InterstitialEventManager::ShowInterstitial();
}

void ButtonMark::OnEnable() {
  button_ = GetComponent<engine::Button>();
  if (engine::Button* button = button_.get()) {
    click_ = button->onClick.Add([this] { OnClicked(); });
  }
}

// Removing the handler keeps a mark that is switched off and on again from sending twice for one
// click.
void ButtonMark::OnDisable() {
  if (engine::Button* button = button_.get()) button->onClick.Remove(click_);
  button_ = nullptr;
}

void ButtonRecMark::OnClicked() {
  if (!AudioListenerRecorder::StartStopRec) SendMark();
}

}  // namespace pianino
