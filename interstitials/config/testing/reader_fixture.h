#pragma once
// ReaderFixture: a configuration reader on a scene object, knowing the interstitials a, b, c and
// "7", with a stored document the test writes, a mark table in a resource folder of its own, and
// the per-launch-slot lists in a form that reads in a failure message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/resources.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/testing/temp_folder.h"
#include "interstitials/config/acs_info_manager.h"

namespace pianino::testing {

// Counts how often the section is read, so that a test sees one reading per process.
class CountingReader : public AcsInfoManager {
 public:
  void OnConfigsInited() override {
    ++readings;
    AcsInfoManager::OnConfigsInited();
  }
  int readings = 0;
};

class ReaderFixture : public ::testing::Test {
 protected:
  ReaderFixture() {
    engine::Resources::SetRoots({resources.path()});
    object = engine::SceneObject::Create("InterstitialManager");
    // Inactive until the settings are made, as a scene built from data would be.
    object->SetActiveOwn(false);
    reader = object->AddComponent<CountingReader>();
    reader->interstitialData = {&a, &b, &c, &seven};
  }

  void Wake() { object->SetActiveOwn(true); }
  void WithDefaults() {
    reader->defaultInterstitial = &fallback;
    reader->defaultStartInterstitial = &startFallback;
  }
  void StoreDocument(const std::string& text) {
    engine::SettingsStore::SetString(std::string(AcsInfoManager::DEFAULT_STORAGE_CONFIG), text);
  }
  void StoreOffers(const nlohmann::json& offers) {
    StoreDocument(nlohmann::json{{"offers", offers}}.dump());
  }
  std::string Stored() const {
    return engine::SettingsStore::GetString(std::string(AcsInfoManager::DEFAULT_STORAGE_CONFIG));
  }
  void ShipMarkTable(const std::string& json) { resources.Write("Mark/MarkData.json", json); }

  // Slot by slot: "version: id id ...".
  std::vector<std::string> Cycles() {
    std::vector<std::string> slots;
    for (const InterstitialCyclesData& cycle : reader->GetInterstitialCycles()) {
      std::string slot = std::to_string(cycle.NumberOfVersion) + ":";
      for (const InterstitialData* element : cycle.interstitialData) slot += " " + element->id;
      slots.push_back(slot);
    }
    return slots;
  }
  // Slot by slot: "version: id", or "version: -" for a version without an interstitial.
  std::vector<std::string> Starts() {
    std::vector<std::string> slots;
    for (const StartInterstitialData& start : reader->GetStartInterstitialDatas()) {
      slots.push_back(std::to_string(start.NumberOfVersion) + ": " +
                      (start.interstitialData ? start.interstitialData->id : "-"));
    }
    return slots;
  }

  engine::Engine engine;
  engine::testing::LogCapture capture;
  engine::testing::TempFolder resources;
  InterstitialData a{.id = "a"};
  InterstitialData b{.id = "b"};
  InterstitialData c{.id = "c"};
  InterstitialData seven{.id = "7"};
  InterstitialData fallback{.id = "fallback"};
  InterstitialData startFallback{.id = "start fallback"};
  engine::SceneObject* object = nullptr;
  CountingReader* reader = nullptr;
};

}  // namespace pianino::testing
