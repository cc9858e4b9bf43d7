#include "interstitials/windows/interstitial_window_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/testing/log_capture.h"
#include "interstitials/timing/interstitial_event_manager.h"
#include "interstitials/windows/testing/window_templates.h"

namespace pianino {
namespace {

using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WindowControllerTest : public ::testing::Test {
 protected:
  // Through the hub, as every opener asks.
  void Open(InterstitialWindow* window) {
    InterstitialEventManager::ActivateInterstitialWindow(window, true);
  }
  void Close(InterstitialWindow* window) {
    InterstitialEventManager::ActivateInterstitialWindow(window, false);
  }
  // The objects under the controller, which are the windows it made.
  int WindowObjects() const { return controller->sceneObject().childCount(); }
  SceneObject* ObjectOf(const std::shared_ptr<WindowPool>& entry) const {
    return entry->interstitialWindow.get();
  }

  engine::testing::LogCapture capture;
  engine::Engine engine;
  testing::WindowTemplates templates;
  std::shared_ptr<InterstitialWindow> a = templates.Window("a");
  std::shared_ptr<InterstitialWindow> b = templates.Window("b");
  InterstitialWindowController* controller =
      SceneObject::Create("windows")->AddComponent<InterstitialWindowController>();
};

TEST_F(WindowControllerTest, AWindowIsCreatedUnderTheControllerOnFirstOpenAndReusedAfterItsClose) {
  Open(a.get());
  ASSERT_EQ(controller->interstitialWindowInPool().size(), 1u);
  const auto entry = controller->interstitialWindowInPool()[0];
  SceneObject* first = ObjectOf(entry);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(entry->Id, "a");
  EXPECT_EQ(first->name(), "a");
  EXPECT_EQ(first->parentObject(), &controller->sceneObject());
  EXPECT_TRUE(first->activeInTree());
  EXPECT_EQ(controller->currentInterstitialWindow(), entry.get());

  Close(a.get());
  EXPECT_FALSE(first->activeOwn());
  EXPECT_EQ(controller->currentInterstitialWindow(), nullptr);
  EXPECT_THAT(controller->windowPool(), ElementsAre(entry));

  Open(a.get());
  EXPECT_EQ(WindowObjects(), 1);
  EXPECT_EQ(controller->interstitialWindowInPool().size(), 1u);
  EXPECT_TRUE(first->activeInTree());
  EXPECT_EQ(controller->currentInterstitialWindow(), entry.get());
  EXPECT_THAT(controller->windowPool(), IsEmpty());

  // Closed windows are hidden, never destroyed.
  Close(a.get());
  engine.Tick();
  EXPECT_EQ(ObjectOf(entry), first);
}

TEST_F(WindowControllerTest, AnOpenRequestWhileAWindowIsOpenIsDropped) {
  Open(a.get());
  Open(b.get());
  EXPECT_EQ(WindowObjects(), 1);
  ASSERT_NE(controller->currentInterstitialWindow(), nullptr);
  EXPECT_EQ(controller->currentInterstitialWindow()->Id, "a");

  // Dropped, not queued: closing a opens nothing else.
  Close(a.get());
  EXPECT_EQ(controller->currentInterstitialWindow(), nullptr);
  EXPECT_EQ(WindowObjects(), 1);
}

TEST_F(WindowControllerTest, ClosingBWhileAIsOpenHidesAAndPoolsBsEntryIfBWasEverCreated) {
  // b never made: nothing happens, a stays open.
  Open(a.get());
  Close(b.get());
  ASSERT_NE(controller->currentInterstitialWindow(), nullptr);
  EXPECT_EQ(controller->currentInterstitialWindow()->Id, "a");
  EXPECT_THAT(controller->windowPool(), IsEmpty());
  Close(a.get());

  Open(b.get());
  Close(b.get());
  const auto bEntry = controller->interstitialWindowInPool()[1];
  ASSERT_EQ(bEntry->Id, "b");
  Open(a.get());
  SceneObject* aObject = ObjectOf(controller->interstitialWindowInPool()[0]);
  ASSERT_TRUE(aObject->activeInTree());

  Close(b.get());
  EXPECT_FALSE(aObject->activeOwn());
  EXPECT_EQ(controller->currentInterstitialWindow(), nullptr);
  // b's entry goes on the free list once more, though it is there from its own close; a's
  // does not, so the next opening of a makes a second a.
  EXPECT_THAT(controller->windowPool(), ElementsAre(bEntry, bEntry));
  Open(a.get());
  EXPECT_EQ(WindowObjects(), 3);
  EXPECT_THAT(controller->windowPool(), ElementsAre(bEntry, bEntry));
  // Reusing b takes one of its two places on the free list.
  Close(a.get());
  Open(b.get());
  EXPECT_EQ(controller->currentInterstitialWindow(), bEntry.get());
  EXPECT_TRUE(ObjectOf(bEntry)->activeInTree());
}

TEST_F(WindowControllerTest, ClosingWhatIsNotOpenChangesNothing) {
  Close(a.get());  // never created
  Open(a.get());
  Close(a.get());
  Close(a.get());  // created, but none open
  EXPECT_EQ(controller->windowPool().size(), 1u);
  Close(nullptr);
  EXPECT_EQ(controller->windowPool().size(), 1u);
  EXPECT_THAT(capture.Messages(engine::LogType::Error), IsEmpty());
}

TEST_F(WindowControllerTest, AnEmptyWindowIsLoggedAndOpensNothing) {
  Open(nullptr);
  EXPECT_THAT(capture.Messages(engine::LogType::Error), ElementsAre("Вызов пустого окна"));
  EXPECT_EQ(controller->currentInterstitialWindow(), nullptr);
  EXPECT_EQ(WindowObjects(), 0);
  // And it does not hold the place: a real window opens after it.
  Open(a.get());
  EXPECT_NE(controller->currentInterstitialWindow(), nullptr);
}

TEST_F(WindowControllerTest, AWindowWhoseObjectWasDestroyedNoLongerCountsAsOpen) {
  Open(a.get());
  engine::Object::Destroy(ObjectOf(controller->interstitialWindowInPool()[0]));
  engine.Tick();
  Open(b.get());
  ASSERT_NE(controller->currentInterstitialWindow(), nullptr);
  EXPECT_EQ(controller->currentInterstitialWindow()->Id, "b");
}

TEST_F(WindowControllerTest, AWindowAsksTheHubAndOnlyAnEnabledControllerListens) {
  controller->SetEnabled(false);
  a->ActivateInterstitialWindow(true);
  EXPECT_EQ(WindowObjects(), 0);

  controller->SetEnabled(true);
  a->ActivateInterstitialWindow(true);
  ASSERT_NE(controller->currentInterstitialWindow(), nullptr);
  a->ActivateInterstitialWindow(false);
  EXPECT_EQ(controller->currentInterstitialWindow(), nullptr);
}

}  // namespace
}  // namespace pianino
