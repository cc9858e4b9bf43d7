/*
 * Brings the configuration document into the settings store and reads its offers from there. Start
 * waits for the plugin host and then calls GccParse, which picks one of three routes: the built-in
 * file, a fetch from an address, or the remote client's document. All of them end in
 * OnConfigsInited, which passes the stored text to ReadDocument. The two list getters can also
 * trigger the reading, so GccParse has to cope with repeated calls.
 */
#include "interstitials/config/acs_info_manager.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "engine/net/web_request.h"
#include "engine/platform/log.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/settings_store.h"
#include "startup/gcc_configs_handler.h"
#include "startup/json_path.h"
#include "startup/oru_resources_manager.h"

namespace pianino {

namespace {

constexpr std::string_view kAddressMark = "://";
constexpr std::string_view kFileScheme = "file://";

// Every version of `versions` numbered as each slot says, slot by slot.
template <typename Version>
std::vector<Version> PerLaunchSlot(const std::vector<int>& slots,
                                   const std::vector<Version>& versions) {
  // Slots {2, 1, 2} with versions 1 and 2 give version 2, version 1, version 2. The result lines
  // up with the slots as long as each number belongs to exactly one version.
  std::vector<Version> chosen;
  for (const int number : slots) {
    for (const Version& version : versions) {
      if (version.NumberOfVersion == number) chosen.push_back(version);
    }
  }
  return chosen;
}

}  // namespace

void AcsInfoManager::OnWake() {
  IsOrusystemsTimer = isOrusystemsTimer;
}

void AcsInfoManager::Start() {
  // The callback may run after this component is gone; the Ref then tests false and the call is
  // skipped.
  const engine::Ref<AcsInfoManager> self(this);
  OruResourcesManager::isInitPlugin([self] {
    if (self) self->GccParse();
  });
}

void AcsInfoManager::OnDisable() {
  // Disabling ends the fetch's routine; the next request for the lists starts another.
  fetchingLocal_ = false;
}

void AcsInfoManager::GccParse() {
  if (isInitialized_) return;
  if (!local) {
    // The getters call this again while the document is awaited, and the flag keeps a second
    // callback from being registered.
    if (waitingForRemote_) return;
    waitingForRemote_ = true;
    const engine::Ref<AcsInfoManager> self(this);
    GCCconfigsHandler::isInitPlugin([self] {
      if (self) self->OnConfigsInited();
    });
    return;
  }
  const std::string location = LocalConfigLocation();
  if (location.find(kAddressMark) == std::string::npos) {
    // A plain file is read and parsed before this call returns, so a getter has its lists at once.
    // After a failed read isInitialized_ stays false, and the next request tries again.
    if (GetLocalConfig(location)) OnConfigsInited();
  } else if (!fetchingLocal_) {
    StartRoutine(GetLocalConfigFromAddress(location));
  }
}

std::string AcsInfoManager::LocalConfigLocation() {
  return (engine::DataFolders::readOnly() / DEFAULT_STORAGE_CONFIG_FILE).string();
}

bool AcsInfoManager::GetLocalConfig(const std::string& path) {
  std::error_code error;
  std::ifstream file;
  // The error_code overload reports a missing path without throwing, and the file then simply
  // stays unopened, which the next check handles.
  if (std::filesystem::is_regular_file(path, error)) file.open(path, std::ios::binary);
  if (!file.is_open()) {
    engine::Log::Error("AcsInfoManager: the built-in " + std::string(DEFAULT_STORAGE_CONFIG_FILE) +
                       " cannot be read at " + path + "; the interstitials wait for it");
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  StoreDocument(text.str());
  return true;
}

// The address is taken by value because the routine outlives the caller's local string once it
// suspends.
engine::Routine AcsInfoManager::GetLocalConfigFromAddress(std::string address) {
  fetchingLocal_ = true;
  // The read-only folder is the app's own, so a file address there may be read.
  const std::shared_ptr<engine::WebRequest> request =
      address.starts_with(kFileScheme) ? engine::WebRequest::GetLocalFile(address)
                                       : engine::WebRequest::Get(address);
  request->SetTimeout(kLocalFetchTimeoutSeconds);
  request->Send();
  co_await *request;
  // Cleared before the result is examined, so that a failed fetch does not block the next attempt.
  fetchingLocal_ = false;
  if (request->result() != engine::WebRequest::Result::Success) {
    engine::Log::Error("AcsInfoManager: the built-in " + std::string(DEFAULT_STORAGE_CONFIG_FILE) +
                       " cannot be fetched from " + address + ": " + request->error() +
                       "; the interstitials wait for it");
    co_return;
  }
  StoreDocument(request->text());
  OnConfigsInited();
}

// The built-in text goes under the same key that OnConfigsInited reads, replacing what was stored
// there, so parsing does not depend on the route.
void AcsInfoManager::StoreDocument(const std::string& text) {
  engine::SettingsStore::SetString(std::string(DEFAULT_STORAGE_CONFIG), text);
  engine::SettingsStore::Save();
}

void AcsInfoManager::OnConfigsInited() {
  ReadDocument(engine::SettingsStore::GetString(std::string(DEFAULT_STORAGE_CONFIG)));
}

void AcsInfoManager::ReadDocument(std::string_view text) {
  if (!text.empty()) {
    // The remote client stores only a bounded object, but the built-in file and the settings
    // store are read as they are: a hostile nesting must not reach the recursive readers.
    const nlohmann::json document = ParseBounded(text);
    if (document.is_null()) {
      engine::Log::Error(
          "AcsInfoManager: the stored configuration is not JSON (or nests too deep); no "
          "interstitials are configured");
    } else if (document.is_object() && document.contains(OFFERS)) {
      InitOffers(document.at(OFFERS));
    } else {
      // A readable document without the section still reaches InitOffers, as null, whereas empty
      // or unparsable text never does.
      InitOffers(nullptr);
    }
  }
  isInitialized_ = true;
}

std::vector<InterstitialCyclesData> AcsInfoManager::GetInterstitialCycles() {
  if (!isInitialized_) GccParse();
  return PerLaunchSlot(NumberOfCycle, interstitialCyclesData);
}

std::vector<StartInterstitialData> AcsInfoManager::GetStartInterstitialDatas() {
  if (!isInitialized_) GccParse();
  return PerLaunchSlot(NumberOfStartInterstitial, startInterstitialData);
}

}  // namespace pianino
