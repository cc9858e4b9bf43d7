/*
 * Tests Toggle through real clicks: the fixture builds a box with a smaller image inside it as the
 * switch's graphic, and presses and releases go through the scene's pointer router. The tests then
 * compare the switch's value, whether the graphic is enabled, and the values its callback recorded
 * in heard.
 */
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/pointer_router.h"
#include "engine/ui/testing/ui_scene.h"

namespace engine {
namespace {

class ToggleTest : public ::testing::Test {
 protected:
  ToggleTest() {
    box = scene.Box("sound", 0, 0, 100, 100);
    tick = scene.Box("on", 10, 10, 80, 80, box)->GetComponent<Image>();
    // No Button is added here; the one the tests use is added by the toggle itself.
    toggle = box->AddComponent<Toggle>();
    toggle->graphic = tick;
    toggle->onValueChanged.Add([this](bool on) { heard.push_back(on); });
  }
  void Click(SceneObject& object) {
    router.PressObject(0, object);
    router.ReleaseOverObject(0, object);
  }

  testing::UiScene scene;
  // Initialised from scene, so it must be declared after it.
  PointerRouter& router = scene.ui.pointers();
  SceneObject* box = nullptr;
  Image* tick = nullptr;
  Toggle* toggle = nullptr;
  std::vector<bool> heard;
};

TEST_F(ToggleTest, AClickFlipsItShowingItsGraphicOnlyWhileOn) {
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(tick->enabled());
  Click(*box);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(tick->enabled());
  Click(*box);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(tick->enabled());
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));

  box->GetComponent<Button>()->interactable = false;
  Click(*box);
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(ToggleTest, SettingTellsOnlyOfChangesAndWithoutNotifyTellsNobody) {
  // The switch is already on, so this is no change and must not be heard. The silent switch-off
  // that follows makes the next call a real change, which leaves a single true in heard.
  toggle->SetIsOn(true);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(tick->enabled());
  toggle->SetIsOn(true);
  EXPECT_EQ(heard, (std::vector<bool>{true}));
}

TEST_F(ToggleTest, ACopyKeepsItsValueAndFlipsItsOwnGraphicAlone) {
  toggle->SetIsOn(false);
  SceneObject* copy = Object::Clone(*box, &scene.canvas->node());
  auto* copied = copy->GetComponent<Toggle>();
  // The clone's own child image. Its state and the original's must differ after the click, which
  // shows that the copied toggle refers to its own graphic.
  Image* copiedTick = copy->childObject(0)->GetComponent<Image>();
  EXPECT_FALSE(copied->isOn());
  Click(*copy);
  EXPECT_TRUE(copied->isOn());
  EXPECT_TRUE(copiedTick->enabled());
  EXPECT_FALSE(tick->enabled());
  EXPECT_EQ(heard, (std::vector<bool>{false}));  // the copy has no callbacks of the original's
}

}  // namespace
}  // namespace engine
