/*
 * Clicks real place and time buttons, then looks at the window the controller opened or at the
 * cooldown's remaining time. The place button always has a window of its own, so a lookup that
 * fails at any step shows as "own" and one that succeeds as "promo window". The document has to be
 * stored before the button wakes, because that is when it is read.
 */
#include "interstitials/windows/place_buttons.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "interstitials/timing/timer_manager.h"
#include "interstitials/windows/interstitial_container.h"
#include "interstitials/windows/interstitial_window_controller.h"
#include "interstitials/windows/testing/window_templates.h"

namespace pianino {
namespace {

using engine::SceneObject;

class PlaceButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    promo.id = "promo";
    promo.interstitialWindow = promoWindow.get();
    // Has an id the registry can find but no window, for the case where the lookup succeeds
    // halfway.
    windowless.id = "windowless";
    auto* container = SceneObject::Create("registry")->AddComponent<InterstitialContainer>();
    // The container registers itself on waking, inside AddComponent. Filling its list afterwards
    // is early enough, since place buttons search it only when they wake.
    container->interstitialDatas = {&windowless, &promo};
  }
  // A place button for "top" made after the document was stored, as the scene wakes it.
  engine::Button& PlaceButton(const std::string& document) {
    engine::SettingsStore::SetString("default_storage_config", document);
    SceneObject* object = SceneObject::Create("place");
    // Held inactive until the fields are set: OnWake looks the place up, and on an active object
    // it would run inside AddComponent, before the place id is there.
    object->SetActiveOwn(false);
    auto* button = object->AddComponent<engine::Button>();
    auto* place = object->AddComponent<InterstitialPlaceButton>();
    place->interstitialPlaceId = "top";
    place->interstitialWindow = ownWindow.get();
    object->SetActiveOwn(true);
    return *button;
  }
  // Gives the window's id, not the record's: "promo window" rather than "promo". With no window
  // open it is empty.
  std::string Opened() const {
    const WindowPool* open = controller->currentInterstitialWindow();
    return open == nullptr ? "" : open->Id;
  }

  // Declared first because the templates, the windows and the controller below create scene
  // objects under it.
  engine::Engine engine;
  testing::WindowTemplates templates;
  std::shared_ptr<InterstitialWindow> ownWindow = templates.Window("own");
  std::shared_ptr<InterstitialWindow> promoWindow = templates.Window("promo window");
  InterstitialData promo;
  InterstitialData windowless;
  InterstitialWindowController* controller =
      SceneObject::Create("windows")->AddComponent<InterstitialWindowController>();
};

TEST_F(PlaceButtonTest, TheDocumentsPlaceChoosesTheWindowElseTheButtonKeepsItsOwn) {
  // Only the first document leads from place to record to window. The next four break one link
  // each: another place, an unknown id, a record without a window, a null id. The others have no
  // usable section at all.
  const struct {
    const char* document;
    const char* opens;
  } cases[] = {
      {R"({"offers":{"config":{"InterstitialPlaces":{"top":"promo"}}}})", "promo window"},
      {R"({"offers":{"config":{"InterstitialPlaces":{"side":"promo"}}}})", "own"},
      {R"({"offers":{"config":{"InterstitialPlaces":{"top":"nowhere"}}}})", "own"},
      {R"({"offers":{"config":{"InterstitialPlaces":{"top":"windowless"}}}})", "own"},
      {R"({"offers":{"config":{"InterstitialPlaces":{"top":null}}}})", "own"},
      {R"({"offers":{"config":{"InterstitialPlaces":["promo"]}}})", "own"},
      {R"({"offers":{"config":{}}})", "own"},
      {R"({"offers":"promo"})", "own"},
      {"", "own"},
      {"{not json", "own"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    PlaceButton(c.document).onClick.Invoke();
    EXPECT_EQ(Opened(), c.opens);
    // Whichever is open closes at the first close naming a window that was ever made.
    for (InterstitialWindow* window : {ownWindow.get(), promoWindow.get()}) {
      // After the first document `ownWindow` was never created, so its close does nothing and the
      // second one hides the promo window. After the others the first close hides the button's own
      // window and the second finds none open.
      window->ActivateInterstitialWindow(false);
    }
  }
}

TEST_F(PlaceButtonTest, WithoutARegistryThePlaceButtonKeepsItsOwnWindow) {
  engine::Object::Destroy(&InterstitialContainer::Instance()->sceneObject());
  // Lets the destruction finish, so that Instance() is null by the time the button wakes.
  engine.Tick();
  PlaceButton(R"({"offers":{"config":{"InterstitialPlaces":{"top":"promo"}}}})").onClick.Invoke();
  EXPECT_EQ(Opened(), "own");
}

TEST_F(PlaceButtonTest, TheTimeButtonStartsTheCooldownWithItsRecordsPause) {
  SceneObject* object = SceneObject::Create("time");
  auto* button = object->AddComponent<engine::Button>();
  auto* time = object->AddComponent<TimeButton>();
  button->onClick.Invoke();  // no record: nothing
  EXPECT_TRUE(InterstitialTimerManager::TimeIsOver());

  // The same button now has a record, so its next click starts a cooldown of 30.
  promo.interval = 30;
  time->interstitialData = &promo;
  button->onClick.Invoke();
  EXPECT_NEAR(InterstitialTimerManager::currentInterstitialCoolDown().RestOfTime(), 30.0f, 0.1f);
}

}  // namespace
}  // namespace pianino
