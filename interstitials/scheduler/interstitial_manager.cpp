/*
 * Turns requests for an interstitial into window openings. Waking claims the single place and
 * raises the launch counter; starting waits, where needed, for the configuration; the
 * initialisation then subscribes to the hub's events and takes the lists. From there a request
 * passes the cooldown or the native-timing rule, becomes a start step or a cycle step, and ends in
 * Open, which raises the hub's activation event. The counter must be raised before a slot is
 * chosen, because both lists are indexed by it.
 */
#include "interstitials/scheduler/interstitial_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/storage/settings_store.h"
#include "interstitials/ads/manager.h"
#include "interstitials/timing/interstitial_event_manager.h"
#include "interstitials/timing/timer_manager.h"
#include "startup/gcc_configs_handler.h"

namespace pianino {

namespace {

// (session - 1) modulo `count`, for a count above 0; the first launch is session 1.
int LaunchSlot(int session, std::size_t count) {
  // The count is made signed first, so that a session of 0 works: for 3 slots, -1 % 3 is -1, plus
  // 3 is 2. Session 4 gives 3 % 3 = 0, the first slot again.
  const int slots = static_cast<int>(count);
  return ((session - 1) % slots + slots) % slots;
}

bool IsBlank(const std::optional<std::string>& text) {
  // Missing, empty and all-space texts are all blank. The character is taken as unsigned because
  // std::isspace is undefined for negative values.
  return !text || std::all_of(text->begin(), text->end(),
                              [](unsigned char c) { return std::isspace(c) != 0; });
}

// Our development build opens cycle windows without the native ad manager.
bool NativeTimingOnDevice() {
  return AcsInfoManager::IsOrusystemsTimer && !engine::Device::isDevelopment();
}

}  // namespace

void InterstitialManager::OnInitHandler(std::function<void()> initAction) {
  if (!initAction) return;
  if (isInited) {
    initAction();
  } else {
    onInit.Add(std::move(initAction));
  }
}

int InterstitialManager::Session() {
  return engine::SettingsStore::GetInt(std::string(SESSION), 0);
}

void InterstitialManager::SetSession(int session) {
  engine::SettingsStore::SetInt(std::string(SESSION), session);
}

int InterstitialManager::InterstitialCycleConfigVersion() const {
  // The 0 for an empty list is no valid index, so callers test for emptiness first. Each list
  // wraps by its own length: with 2 cycles and 3 starts, session 3 uses cycle 0 and start 2.
  return interstitialCyclesData.empty() ? 0 : LaunchSlot(Session(), interstitialCyclesData.size());
}

int InterstitialManager::StartInterstitialConfigVersion() const {
  return startInterstitialData.empty() ? 0 : LaunchSlot(Session(), startInterstitialData.size());
}

std::vector<InterstitialData*> InterstitialManager::InterstitialCycle() const {
  if (interstitialCyclesData.empty()) return {};
  return interstitialCyclesData[InterstitialCycleConfigVersion()].interstitialData;
}

InterstitialData* InterstitialManager::StartInterstitial() const {
  if (startInterstitialData.empty()) return nullptr;
  // The result can still be null, since a slot may hold no start interstitial.
  return startInterstitialData[StartInterstitialConfigVersion()].interstitialData;
}

void InterstitialManager::OnWake() {
  // Also for a copy that goes: a scene holding one loaded again starts the launch's requests
  // over.
  firstShowInterstitial = true;
  // A copy leaves before the counter is raised, so a launch counts once however often the scene is
  // loaded.
  if (isInitedObject) {
    engine::Object::Destroy(&sceneObject());
    return;
  }
  isInitedObject = true;
  holdsThePlace_ = true;
  SetSession(Session() + 1);
  engine::Object::KeepAcrossScenes(&sceneObject());
}

void InterstitialManager::Start() {
  if (!holdsThePlace_) return;
  if (AcsInfoManager::IsOrusystemsTimer) {
    SOKey = soKey;
    CycleKey = cycleKey;
    offerToken_ = RilManager::Manager::ShouldShowInternalContent.Add(
        [this](const std::string& id) { OfferReady(id); });
  }
  acsInfoManager = GetComponent<AcsInfoManager>();
  // Without a reader, or with a local one, there is no plugin to wait for.
  if (!acsInfoManager || acsInfoManager->Local()) {
    Init();
    return;
  }
  // The plugin may answer after this component has been destroyed, so the callback holds a Ref and
  // tests it, not a bare `this`.
  const engine::Ref<InterstitialManager> self(this);
  GCCconfigsHandler::isInitPlugin([self] {
    if (self) self->Init();
  });
}

void InterstitialManager::Init() {
  StartRoutine(Initialization());
}

engine::Routine InterstitialManager::Initialization() {
  co_await engine::NextFrame{};
  // Tested again after each wait: a second run that went on here would subscribe twice, and every
  // request would be answered twice.
  if (isInited) co_return;
  // Asked for its lists, the reader reads at once unless its built-in document sits behind an
  // address: lists taken while that is being fetched would be empty for the whole launch.
  if (acsInfoManager && !AcsInfoManager::IsInitialized()) acsInfoManager->GccParse();
  // GccParse may have finished the reading at once, so the wait begins only if the reader is still
  // not ready. When the deadline passes first, the launch goes on with whatever lists there are.
  if (acsInfoManager && !AcsInfoManager::IsInitialized()) {
    const float deadline =
        engine::Time::realTime() + static_cast<float>(AcsInfoManager::kLocalFetchTimeoutSeconds);
    co_await engine::WaitUntil{[deadline] {
      return AcsInfoManager::IsInitialized() || engine::Time::realTime() >= deadline;
    }};
    if (isInited) co_return;
  }
  // Subscriptions and lists come before the waiting callbacks, because a callback may raise a
  // request itself and expects it to be served.
  showToken_ = InterstitialEventManager::onShowInterstitial.Add([this] { ShowInterstitial(); });
  testShowToken_ =
      InterstitialEventManager::onTestShowInterstitial.Add([this] { TestShowInterstitial(); });
  resetToken_ = InterstitialEventManager::onResetCycle.Add([this] { ResetCycle(); });
  TakeLists();
  // A callback added while the waiting ones run is not among them, and goes with the list.
  onInit.Invoke();
  onInit.Clear();
  isInited = true;
}

void InterstitialManager::TakeLists() {
  AbstractInterstitialCyclesManager* cycles = acsInfoManager.get();
  if (!cycles) cycles = GetComponent<AbstractInterstitialCyclesManager>();
  if (!cycles) {
    // With empty lists the first request only starts the pause, and later ones open nothing.
    interstitialCyclesData.clear();
    startInterstitialData.clear();
    return;
  }
  interstitialCyclesData = cycles->GetInterstitialCycles();
  startInterstitialData = cycles->GetStartInterstitialDatas();
}

void InterstitialManager::OnDestroy() {
  // A copy never subscribed. For the component that did, the handlers hold `this` and must go with
  // it.
  if (!holdsThePlace_) return;
  RilManager::Manager::ShouldShowInternalContent.Remove(offerToken_);
  InterstitialEventManager::onShowInterstitial.Remove(showToken_);
  InterstitialEventManager::onTestShowInterstitial.Remove(testShowToken_);
  InterstitialEventManager::onResetCycle.Remove(resetToken_);
}

void InterstitialManager::ShowInterstitial() {
  if (AcsInfoManager::IsOrusystemsTimer) {
    IsCycleInterstitial = true;
  } else if (!InterstitialTimerManager::TimeIsOver()) {
    // A request inside the cooldown is dropped, not kept for later.
    return;
  }
  TestShowInterstitial();
}

void InterstitialManager::TestShowInterstitial() {
  if (firstShowInterstitial) {
    StartStep();
    // Cleared even when no start interstitial was found, so the next request goes to the cycle.
    firstShowInterstitial = false;
  } else {
    CycleStep();
  }
}

void InterstitialManager::StartStep() {
  InterstitialData* start = StartInterstitial();
  if (!start) {
    // No window will close to begin a cooldown, so the pause is started here.
    InterstitialTimerManager::AddTime(kNoStartInterstitialCooldown);
    return;
  }
  Open(start);
}

void InterstitialManager::CycleStep() {
  InterstitialData* element = ChoseElement();
  if (!element) return;
  if (NativeTimingOnDevice()) {
    if (!acsInfoManager) {
      engine::Log::Error(std::string(NO_ACS_INFO_MANAGER));
      return;
    }
    if (IsBlank(nextOffer)) return;
    // Used up before opening, so one offer unlocks one element. The offer's content is not
    // compared with the element.
    nextOffer.reset();
  }
  Open(element);
  // Reached only past all the checks above, so a refused request leaves the position alone.
  ++currentInterstitialDatas;
}

InterstitialData* InterstitialManager::ChoseElement() {
  const std::vector<InterstitialData*> cycle = InterstitialCycle();
  if (cycle.empty()) return nullptr;
  // The wrap happens on reading: after the third of 3 elements the position is 3 and becomes 0
  // here.
  if (currentInterstitialDatas >= static_cast<int>(cycle.size())) currentInterstitialDatas = 0;
  InterstitialData* element = cycle[currentInterstitialDatas];
  // The position stays on such an element, so later cycle steps stop here again until the cycle is
  // reset.
  if (!element || !element->interstitialWindow) {
    engine::Log::Error(std::string(NO_WINDOW_ON_CYCLE_ELEMENT));
    return nullptr;
  }
  return element;
}

void InterstitialManager::Open(InterstitialData* interstitialData) {
  if (!interstitialData || !interstitialData->interstitialWindow) return;
  // Set before the event is raised, so its handlers already see the new interstitial as the
  // current one.
  currentInterstitialData_ = interstitialData;
  InterstitialEventManager::ActivateInterstitialWindow(interstitialData->interstitialWindow, true);
}

void InterstitialManager::OfferReady(const std::string& id) {
  // Before the first request the id is not kept, since that request opens the start interstitial
  // and needs no offer. Later it must be stored before the request, because the cycle step reads
  // it.
  if (!firstShowInterstitial) nextOffer = id;
  ShowInterstitial();
}

}  // namespace pianino
