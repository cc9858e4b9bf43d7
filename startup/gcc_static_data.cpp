/*
 * Gathers the request's parts from two places: address, provider list and build type from the
 * parsed app configuration, installation id and last seen version from the settings store. Both
 * stored values are saved as soon as they are written.
 */
#include "startup/gcc_static_data.h"

#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/storage/settings_store.h"
#include "startup/guid.h"
#include "startup/ril_app_params_inside.h"

namespace pianino {

const std::string& GCCStaticData::main_acs_domain() {
  return pianino::RilAppParamsInside::main_acs_domain();
}

const std::string& GCCStaticData::options_acs() {
  return pianino::RilAppParamsInside::options().provider;
}

std::string GCCStaticData::version_app() {
  return engine::Device::appVersion();
}

std::string GCCStaticData::GetMod() {
  return std::string(pianino::RilAppParamsInside::build_type() == RELEASE_BUILD_TYPE ? LIVE_MODE
                                                                                     : TEST_MODE);
}

std::string GCCStaticData::GetUniqueID() {
  const std::string key(UNIQUE_ID_KEY);
  if (engine::SettingsStore::HasKey(key)) {
    std::string stored = engine::SettingsStore::GetString(key);
    if (IsGuid(stored)) return stored;
    // A damaged or hand-edited id (not even text, at worst) would go out in every request.
    engine::Log::Warning("The stored installation id is not a UUID; a new one replaces it");
  }
  // Reached with no stored id or a refused one; storing it here makes the next call return the
  // same id.
  const std::string made = NewGuid();
  engine::SettingsStore::SetString(key, made);
  engine::SettingsStore::Save();
  return made;
}

bool GCCStaticData::UpdateVersionApp() {
  // The answer is cached because the first call overwrites what it compares. With "1.0" stored and
  // "1.1" running, a second comparison would find them equal and answer false.
  if (update_version_.empty()) {
    const std::string key(VERSION_APP_KEY);
    const std::string version = version_app();
    const bool changed =
        !engine::SettingsStore::HasKey(key) || engine::SettingsStore::GetString(key) != version;
    if (changed) {
      engine::SettingsStore::SetString(key, version);
      engine::SettingsStore::Save();
    }
    update_version_ = changed ? "true" : "false";
  }
  return update_version_ == "true";
}

}  // namespace pianino
