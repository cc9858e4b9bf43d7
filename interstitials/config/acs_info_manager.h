#pragma once
// AcsInfoManager: reads the "offers" section of the configuration document into the cycles and
// start interstitials of each launch slot, the interstitials' pauses and the marks' switches.
//
// It starts reading once the plugin host is ready: in local mode from the built-in document
// (which it stores itself), otherwise from the document the remote configuration client stored,
// once that client is ready. The section is read once per process. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/routine.h"
#include "interstitials/config/abstract_interstitial_cycles_manager.h"
#include "interstitials/config/interstitial_data.h"
#include "interstitials/config/mark_data.h"

namespace pianino {

class AcsInfoManager : public AbstractInterstitialCyclesManager {
 public:
  static constexpr std::string_view DEFAULT_STORAGE_CONFIG = "default_storage_config";
  static constexpr std::string_view DEFAULT_STORAGE_CONFIG_FILE = "default_storage_config.json";
  static constexpr std::string_view OFFERS = "offers";
  static constexpr std::string_view VERSION = "version";
  static constexpr std::string_view CONFIG = "config";
  static constexpr std::string_view INTERSTITIAL = "Interstitial";
  static constexpr std::string_view INTERVAL = "interval";
  static constexpr std::string_view INTERSTITIAL_KEYS = "InterstitialKeys";
  static constexpr std::string_view CYCLES = "Cycles";
  static constexpr std::string_view START_INTERSTITIAL = "StartInterstitial";
  static constexpr std::string_view INTERSTITIAL_ON_SESSIONS = "InterstitialOnSessions";
  // The built-in document behind an address is fetched; this is its wait at most.
  static constexpr int kLocalFetchTimeoutSeconds = 10;

  // False: the app's own cooldown spaces the cycle interstitials; true: the native ad manager
  // says when one is due. Copied from `isOrusystemsTimer` when a reader wakes.
  static inline bool IsOrusystemsTimer = false;
  // The section's "version"; empty until read.
  static const std::string& OffersVersion() { return offersVersion_; }
  // The section has been read, or found missing.
  static bool IsInitialized() { return isInitialized_; }
  static void SetIsInitialized(bool initialized) { isInitialized_ = initialized; }

  // Settings of the scene.
  bool local = false;  // read the built-in document instead of waiting for the remote one
  bool isOrusystemsTimer = false;
  InterstitialData* defaultStartInterstitial = nullptr;  // for a start name that matches nothing
  InterstitialData* defaultInterstitial = nullptr;       // for a cycle name that matches nothing
  std::vector<InterstitialData*> interstitialData;       // every known interstitial

  bool Local() const { return local; }
  MarkData* markData() const { return MarkData::Load(); }

  // The versions of the launch slots, in slot order; before the section is read, this first
  // tries to read it.
  std::vector<InterstitialCyclesData> GetInterstitialCycles() override;
  std::vector<StartInterstitialData> GetStartInterstitialDatas() override;

  // Reads the section unless it has been read: at once in local mode (or once the built-in
  // document has been fetched), else once the remote configuration is ready.
  virtual void GccParse();
  // Reads the stored document's "offers" (ReadDocument on the stored text).
  virtual void OnConfigsInited();
  // Reads the "offers" of `text`, a whole configuration document; empty text reads nothing. The
  // section counts as read afterwards in every case.
  void ReadDocument(std::string_view text);
  // `offers` is the section, or null when the document has none.
  virtual void InitOffers(const nlohmann::json& offers);

  void OnWake() override;
  void Start() override;
  void OnDisable() override;

 private:
  // The built-in document's place: a file path, or an address when it contains "://".
  static std::string LocalConfigLocation();
  // Stores the built-in file's text; false (logged) when it cannot be read.
  static bool GetLocalConfig(const std::string& path);
  // The same for a built-in document behind an address: a web request, waited on without
  // holding the main thread; on success the section is read.
  engine::Routine GetLocalConfigFromAddress(std::string address);
  static void StoreDocument(const std::string& text);

  void ReadIntervals(const nlohmann::json& config);
  void ReadMarkSwitches(const nlohmann::json& config);
  void ReadCycles(const nlohmann::json& config);
  void ReadStartInterstitials(const nlohmann::json& config);
  void ReadLaunchSlots(const nlohmann::json& config);
  // The first known interstitial named `id`, else `fallback`.
  InterstitialData* Find(const std::string& id, InterstitialData* fallback) const;

  std::vector<int> NumberOfCycle;              // cycle version per launch slot
  std::vector<int> NumberOfStartInterstitial;  // start version per launch slot
  std::vector<InterstitialCyclesData> interstitialCyclesData;
  std::vector<StartInterstitialData> startInterstitialData;

  bool waitingForRemote_ = false;  // OnConfigsInited is registered with the remote client
  bool fetchingLocal_ = false;     // the built-in document's request is in flight

  friend struct InterstitialConfigStateReset;
  static inline std::string offersVersion_;
  static inline bool isInitialized_ = false;
};

}  // namespace pianino
