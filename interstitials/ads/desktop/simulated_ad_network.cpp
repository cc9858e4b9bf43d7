/*
 * Plays an ad network from a queue of timed jobs that one worker thread takes in order of due
 * time. Logged placements and the configured interval put jobs in the queue; the jobs send native
 * messages through the proxies, while overlays are posted to the main thread, where they are made
 * and later found again by name. mutex_ guards the queue, both proxies and the stop flag, and is
 * not held while a job or a proxy call runs.
 */
#include "interstitials/ads/desktop/simulated_ad_network.h"

#include "analytics/event_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/core/main_thread.h"
#include "engine/core/object.h"
#include "engine/ui/builders.h"
#include "interstitials/ads/ad_native_methods.h"
#include "interstitials/ads/desktop/desktop_ads_plugin.h"

namespace pianino::RilManager {

namespace {

using Plugin = DesktopAdsPlugin;

// Above every canvas of the app, as a native view lies above the engine's.
constexpr int kOverlayDrawOrder = 1000;

// Both spellings are matched whole and tested before the prefix. A name that misses here but
// starts with "present_", such as "present_standard_banner_x", plays a video instead.
constexpr std::string_view kStandardBannerPlacements[] = {"present_standard_banner",
                                                          "present_standart_banner"};
constexpr std::string_view kPlacementPrefix = "present_";

bool IsStandardBannerPlacement(const std::string& eventName) {
  for (std::string_view placement : kStandardBannerPlacements) {
    if (eventName == placement) return true;
  }
  return false;
}

// Main thread.
void ShowOverlay(std::string_view name, const std::string& label, bool fullScreen) {
  engine::SceneObject* canvas = engine::ui::MakeCanvas(std::string(name));
  canvas->GetComponent<engine::Canvas>()->drawOrder = kOverlayDrawOrder;
  engine::Object::KeepAcrossScenes(canvas);
  engine::Image* face =
      engine::ui::MakeImage("face", *canvas, engine::Color{0.1f, 0.1f, 0.15f, 0.95f});
  auto* rect = face->sceneObject().GetComponent<engine::UiRect>();
  if (fullScreen) {
    rect->Stretch();  // and it takes every pointer, as a full-screen view does
  } else {
    // With kBannerShare at 120/1080 the strip spans the height from about 0.889 to 1, which is the
    // top 120 units of a 1080-high screen.
    rect->SetAnchors({0, 1 - Plugin::kBannerShare}, {1, 1}, {0, 0}, {0, 0});
    face->takesPointer = false;
  }
  engine::ui::MakeText("label", face->sceneObject(), label, fullScreen ? 64 : 40);
}

void HideOverlay(std::string_view name) {
  if (engine::SceneObject* overlay = engine::SceneObject::Find(std::string(name))) {
    engine::Object::Destroy(overlay);
  }
}

}  // namespace

// thread_ is the last member declared, so the mutex, the queue and the flag exist before Run
// starts using them.
SimulatedAdNetwork::SimulatedAdNetwork() : thread_([this] { Run(); }) {
  placements_ = AnalyticsManager::EventManager::EventAnalytics().Add(
      [this](const std::string& eventName) { OnPlacement(eventName); });
}

// The listener goes first so that no new placement arrives. The flag is set under the lock, so Run
// cannot miss it between its check and its wait, and the join lets a running job finish before the
// members are destroyed.
SimulatedAdNetwork::~SimulatedAdNetwork() {
  AnalyticsManager::EventManager::EventAnalytics().Remove(placements_);
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SimulatedAdNetwork::SetDelegate(std::shared_ptr<engine::NativeProxy> delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
}

void SimulatedAdNetwork::SetInternalContent(std::shared_ptr<engine::NativeProxy> internalContent) {
  std::lock_guard lock(mutex_);
  internalContent_ = std::move(internalContent);
}

void SimulatedAdNetwork::PresentBanner(const std::string& parameters) {
  engine::MainThread::Post([parameters] {
    // Hiding first makes a repeated presentation replace the strip instead of stacking a second
    // one.
    HideOverlay(Plugin::BANNER_OBJECT_NAME);
    ShowOverlay(Plugin::BANNER_OBJECT_NAME, "Simulated banner " + parameters, false);
  });
}

void SimulatedAdNetwork::DismissBanner() {
  engine::MainThread::Post([] { HideOverlay(Plugin::BANNER_OBJECT_NAME); });
}

void SimulatedAdNetwork::OnPlacement(const std::string& eventName) {
  if (IsStandardBannerPlacement(eventName)) {
    Schedule(Plugin::kBannerLoadSeconds,
             [this] { Send(Receiver::Delegate, AdMessages::STANDARD_BANNER_IS_READY, ""); });
  } else if (eventName.starts_with(kPlacementPrefix)) {
    Schedule(0, [this, eventName] { PlayVideo(eventName); });
  }
}

void SimulatedAdNetwork::StartInternalContent(double intervalSeconds) {
  if (intervalSeconds <= 0) return;
  Schedule(intervalSeconds, [this, intervalSeconds] { AskForInternalContent(intervalSeconds); });
}

void SimulatedAdNetwork::AskForInternalContent(double intervalSeconds) {
  Send(Receiver::InternalContent, AdMessages::SHOULD_SHOW_INTERNAL_CONTENT,
       std::string(Plugin::INTERNAL_CONTENT_ID));
  // Each request queues the next: an interval of 60 sends at about 60, 120 and 180 seconds after
  // the start.
  Schedule(intervalSeconds, [this, intervalSeconds] { AskForInternalContent(intervalSeconds); });
}

void SimulatedAdNetwork::PlayVideo(const std::string& placement) {
  engine::AudioSystem::paused = true;
  Send(Receiver::Delegate, AdMessages::FULLSCREEN_WILL_APPEAR, placement);
  engine::MainThread::Post([placement] {
    ShowOverlay(Plugin::VIDEO_OBJECT_NAME, "Simulated video ad: " + placement, true);
  });
  Schedule(Plugin::kVideoSeconds, [this, placement] {
    engine::MainThread::Post([] { HideOverlay(Plugin::VIDEO_OBJECT_NAME); });
    Send(Receiver::Delegate, AdMessages::FULLSCREEN_DID_DISAPPEAR, placement);
    engine::AudioSystem::paused = false;
  });
}

void SimulatedAdNetwork::Send(Receiver receiver, std::string_view name, const std::string& data) {
  std::shared_ptr<engine::NativeProxy> proxy;
  {
    std::lock_guard lock(mutex_);
    // The copy keeps the proxy alive outside the lock, even if a setter replaces it during the
    // call.
    proxy = receiver == Receiver::Delegate ? delegate_ : internalContent_;
  }
  // A network that nobody has activated has no one to tell.
  if (proxy) proxy->onMessage(std::string(name), data);
}

void SimulatedAdNetwork::Schedule(double delaySeconds, std::function<void()> job) {
  const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(delaySeconds));
  {
    std::lock_guard lock(mutex_);
    jobs_.emplace(due, std::move(job));
  }
  // The new job may be due before the one Run is waiting for, so Run has to look at the queue
  // again.
  wake_.notify_one();
}

void SimulatedAdNetwork::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (jobs_.empty()) {
      wake_.wait(lock);
      continue;
    }
    // Only this thread erases jobs, and inserting leaves multimap iterators valid, so `next`
    // survives the timed wait, which releases the lock.
    const auto next = jobs_.begin();
    if (next->first > Clock::now()) {
      wake_.wait_until(lock, next->first);
      continue;
    }
    std::function<void()> job = std::move(next->second);
    jobs_.erase(next);
    // Jobs call Schedule and Send, which lock mutex_ themselves; holding it here would deadlock.
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace pianino::RilManager
