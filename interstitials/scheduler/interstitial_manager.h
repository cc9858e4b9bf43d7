#pragma once
// InterstitialManager: the scheduler. Each request for an interstitial shows, when it may, the
// launch's start interstitial first and then the launch's cycle, element after element. Which
// cycle and start interstitial a launch uses comes from the per-launch-slot lists of the cycles
// manager on its own object, chosen by the launch counter "Session". Beside a reader whose
// built-in document is still being fetched, it takes them once the reader has read it, or with
// the fetch's time-out gone by.
//
// Two modes (AcsInfoManager::IsOrusystemsTimer): with its own cooldown, a request is honoured
// only once the cooldown after the last window has run out; with native timing, the cooldown is
// not consulted and a cycle window opens only after the native ad manager has asked for its
// content ("shouldShowInternalContent").
//
// One component per process; later copies destroy their objects. It opens windows only through
// the hub. Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "interstitials/config/acs_info_manager.h"
#include "interstitials/config/interstitial_data.h"
#include "interstitials/windows/cycle_interstitial.h"

namespace pianino {

class InterstitialManager : public engine::Component {
 public:
  static constexpr std::string_view SESSION = "Session";  // settings key of the launch counter
  // The pause after a first request that finds no start interstitial.
  static constexpr int kNoStartInterstitialCooldown = 60;  // seconds
  static constexpr std::string_view NO_WINDOW_ON_CYCLE_ELEMENT = "Нет окна на элементе цикла";
  static constexpr std::string_view NO_ACS_INFO_MANAGER = "Couldn't find acsInfoManager";

  // Analytics event names of the marks' requests in native-timing mode.
  std::string soKey = "present_start_offer";
  std::string cycleKey = "present_cycle";

  std::vector<StartInterstitialData> startInterstitialData;    // per launch slot
  std::vector<InterstitialCyclesData> interstitialCyclesData;  // per launch slot
  int currentInterstitialDatas = 0;  // index of the next cycle element; every launch starts at 0
  // What the native ad manager last asked to show; none once a cycle window has used it.
  std::optional<std::string> nextOffer;
  engine::Ref<AcsInfoManager> acsInfoManager;  // the reader on this object, if any

  // Callbacks waiting for the initialisation. A callback added while it is being raised is
  // dropped.
  static inline engine::Event<> onInit;
  // Copies of soKey and cycleKey, set at start in native-timing mode only.
  static inline std::string SOKey;
  static inline std::string CycleKey;
  // Set by every request in native-timing mode, cleared by the window's close button, which
  // sits below the scheduler and so keeps the flag.
  static inline bool& IsCycleInterstitial = CycleInterstitial::IsCycleInterstitial;
  // The next request is the first of the launch; a scheduler waking sets it again.
  static inline bool firstShowInterstitial = true;
  static inline bool isInitedObject = false;  // a component holds the single place
  static inline bool isInited = false;        // initialisation has finished

  // The interstitial whose window was opened last.
  static InterstitialData* CurrentInterstitialData() { return currentInterstitialData_; }

  // Runs `initAction` at once once the scheduler is initialised, else when it is.
  static void OnInitHandler(std::function<void()> initAction);

  // The launch counter, 0 before the first launch; written straight to the settings store.
  static int Session();
  static void SetSession(int session);

  int InterstitialCycleConfigVersion() const;
  int StartInterstitialConfigVersion() const;
  // This launch's cycle; empty without cycles.
  std::vector<InterstitialData*> InterstitialCycle() const;
  // This launch's start interstitial; none without start versions.
  InterstitialData* StartInterstitial() const;

  // A request: honoured in own-timer mode only once the cooldown has run out.
  void ShowInterstitial();
  // A request past the cooldown and the mode handling.
  void TestShowInterstitial();
  void ResetCycle() { currentInterstitialDatas = 0; }
  // The native ad manager asks for its content `id`; it unlocks the next cycle element.
  void OfferReady(const std::string& id);

  void OnWake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Initialization();
  void Init();
  void TakeLists();
  void StartStep();
  void CycleStep();
  // The cycle element at the position, which may move back to the first; none (logged when the
  // element has no window) when nothing can open.
  InterstitialData* ChoseElement();
  void Open(InterstitialData* interstitialData);

  bool holdsThePlace_ = false;  // this is the component that woke first
  engine::EventToken showToken_ = 0;
  engine::EventToken testShowToken_ = 0;
  engine::EventToken resetToken_ = 0;
  engine::EventToken offerToken_ = 0;

  friend struct SchedulerStateReset;
  static inline InterstitialData* currentInterstitialData_ = nullptr;
};

}  // namespace pianino
