#pragma once
// SchedulerFixture: the scheduler on an object of its own beside a reader with lists the test
// gives, the window controller, interstitials a, b, c and the start interstitials s0, s1, s2,
// each with a window and no pause after it; every window the scheduler asks to open is written
// down by id. The clock steps half a second a frame, so that cooldowns are exact.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/settings_store.h"
#include "interstitials/config/acs_info_manager.h"
#include "interstitials/scheduler/interstitial_manager.h"
#include "interstitials/timing/interstitial_event_manager.h"
#include "interstitials/windows/interstitial_window_controller.h"
#include "interstitials/windows/testing/window_templates.h"

namespace pianino::testing {

// A reader whose per-launch-slot lists are set by the test, read at once.
class FixedListsReader : public AcsInfoManager {
 public:
  std::vector<InterstitialCyclesData> GetInterstitialCycles() override { return cycles; }
  std::vector<StartInterstitialData> GetStartInterstitialDatas() override { return starts; }
  void GccParse() override { ReadDocument(""); }

  std::vector<InterstitialCyclesData> cycles;
  std::vector<StartInterstitialData> starts;
};

class SchedulerFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.5;  // seconds

  SchedulerFixture() {
    object = engine::SceneObject::Create("InterstitialManager");
    // Inactive until the settings are made, as a scene built from data would be.
    object->SetActiveOwn(false);
    reader = object->AddComponent<FixedListsReader>();
    reader->local = true;
    controller =
        engine::SceneObject::Create("windows")->AddComponent<InterstitialWindowController>();
    openings = InterstitialEventManager::onActivateInterstitialWindow.Add(
        [this](InterstitialWindow* window, bool status) {
          if (status) opened.push_back(window ? window->Id() : "none");
        });
  }
  ~SchedulerFixture() override {
    InterstitialEventManager::onActivateInterstitialWindow.Remove(openings);
  }

  // One cycle version per launch slot, and one start interstitial (or none) per launch slot.
  void Slots(std::vector<std::vector<InterstitialData*>> cycles,
             std::vector<InterstitialData*> starts) {
    for (std::size_t slot = 0; slot < cycles.size(); ++slot) {
      reader->cycles.push_back({static_cast<int>(slot), cycles[slot]});
    }
    for (std::size_t slot = 0; slot < starts.size(); ++slot) {
      reader->starts.push_back({static_cast<int>(slot), starts[slot]});
    }
  }
  // The scheduler of launch `launch` (1 for the first), on its first frames until it is ready.
  void Launch(int launch = 1, bool nativeTiming = false) {
    engine::SettingsStore::SetInt(std::string(InterstitialManager::SESSION), launch - 1);
    reader->isOrusystemsTimer = nativeTiming;
    scheduler = object->AddComponent<InterstitialManager>();
    object->SetActiveOwn(true);
    Advance(2 * kFrame);
  }
  void Advance(double seconds) {
    for (long frames = std::lround(seconds / kFrame); frames > 0; --frames) engine.Tick();
  }
  void Request() { InterstitialEventManager::ShowInterstitial(); }
  // Closes the open window as its close button does, starting the cooldown after `record`.
  void Close(InterstitialData& record) {
    InterstitialEventManager::ActivateInterstitialWindow(record.interstitialWindow, false);
    record.AddTime();
  }
  // What the scheduler asked to open since the last look.
  std::vector<std::string> TakeOpened() { return std::exchange(opened, {}); }
  std::string OpenWindow() const {
    const WindowPool* open = controller->currentInterstitialWindow();
    return open ? open->Id : "none";
  }

  engine::testing::LogCapture capture;
  engine::Engine engine{std::make_unique<engine::FixedStepClock>(kFrame)};
  WindowTemplates templates;
  std::vector<std::shared_ptr<InterstitialWindow>> windows;
  InterstitialData Record(const std::string& id) {
    windows.push_back(templates.Window(id));
    // No pause after it unless a test gives one, so that closing a window starts no cooldown.
    return InterstitialData{.id = id, .interval = 0, .interstitialWindow = windows.back().get()};
  }
  InterstitialData a = Record("a");
  InterstitialData b = Record("b");
  InterstitialData c = Record("c");
  InterstitialData s0 = Record("s0");
  InterstitialData s1 = Record("s1");
  InterstitialData s2 = Record("s2");
  engine::SceneObject* object = nullptr;
  FixedListsReader* reader = nullptr;
  InterstitialWindowController* controller = nullptr;
  InterstitialManager* scheduler = nullptr;
  std::vector<std::string> opened;
  engine::EventToken openings = 0;
};

}  // namespace pianino::testing
