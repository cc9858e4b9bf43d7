// Aspect panels: the nearest ratio's panel shown and the others hidden, the first of equals
// winning, a shared panel left shown, and the check of made or edited configs.
#include "layout/aspect_ratio_variations.h"

#include <gtest/gtest.h>

#include "engine/platform/testing/log_capture.h"
#include "engine/ui/builders.h"
#include "engine/ui/testing/ui_scene.h"

namespace pianino {
namespace {

using engine::SceneObject;

// Each test lays its panels on the scene's canvas, then calls Start, which leaves the component in
// `variations` for further calls.
class AspectRatioVariationsTest : public ::testing::Test {
 protected:
  SceneObject* Panel(const char* name) {
    return &engine::ui::MakeRect(name, *scene.canvas)->sceneObject();
  }
  // Started on a screen of `width` x `height` with `configs`, as a scene starts it.
  void Start(int width, int height, std::vector<AspectRatioConfig> configs) {
    scene.ui.Resize(width, height);
    SceneObject* holder = SceneObject::Create("aspect_variations");
    // Inactive until Configs is replaced, so the component cannot start on its three default
    // configs, which have no panels.
    holder->SetActiveOwn(false);
    variations = holder->AddComponent<AspectRatioVariations>();
    variations->Configs = std::move(configs);
    holder->SetActiveOwn(true);
    scene.engine.Tick();
  }

  engine::testing::UiScene scene;
  AspectRatioVariations* variations = nullptr;
};

TEST_F(AspectRatioVariationsTest, ShowsThePanelOfTheNearestRatio) {
  SceneObject* phone = Panel("phone");
  SceneObject* tablet = Panel("tablet");
  // Hidden beforehand, while the other two begin shown, so the test sees panels switched both
  // ways: two choices need a hide, and the resize below needs a show.
  tablet->SetActiveOwn(false);
  SceneObject* longPhone = Panel("long_phone");
  // 0.65: 0.088 from 0.562, 0.1 from 0.75.
  Start(650, 1000,
        {AspectRatioVariations::Config(Aspects::PortraitIpad, tablet),
         AspectRatioVariations::Config(Aspects::PortraitIPhone, phone),
         AspectRatioVariations::Config(Aspects::PortraitIphoneX, longPhone)});
  EXPECT_TRUE(phone->activeOwn());
  EXPECT_FALSE(tablet->activeOwn());
  EXPECT_FALSE(longPhone->activeOwn());

  // 1024 / 768 is 1.333: 0.583 from 0.75, 0.771 from 0.562 and 0.871 from 0.462, so the tablet's
  // panel is chosen.
  scene.ui.Resize(1024, 768);  // far from all: the nearest still wins
  // Called by hand because the component picks once, at its start, and does not follow a resize.
  variations->UpdateAspectRatio();
  EXPECT_FALSE(phone->activeOwn());
  EXPECT_TRUE(tablet->activeOwn());
}

TEST_F(AspectRatioVariationsTest, OfEqualRatiosTheFirstWinsAndASharedPanelStaysShown) {
  SceneObject* first = Panel("first");
  SceneObject* second = Panel("second");
  SceneObject* shared = Panel("shared");
  shared->SetActiveOwn(false);
  AspectRatioConfig custom{shared, Aspects::Custom, 2.2f};
  // 1920 / 1080 is about 1.778, 0.001 from the 1.779 that three of the configs share, while the
  // custom 2.2 is 0.422 away. The tie goes to the first of the three.
  Start(1920, 1080,
        {AspectRatioVariations::Config(Aspects::LandscapeIPhone, first),
         AspectRatioVariations::Config(Aspects::LandscapeIPhone, second), custom,
         AspectRatioVariations::Config(Aspects::LandscapeIPhone, shared)});
  EXPECT_TRUE(first->activeOwn());
  EXPECT_FALSE(second->activeOwn());
  EXPECT_FALSE(shared->activeOwn());

  // The custom config's difference is 0 against 0.421 for the rest. The last config loses but
  // names the same panel, which must stay shown.
  scene.ui.Resize(2200, 1000);  // exactly the custom ratio, whose panel a later config shares
  variations->UpdateAspectRatio();
  EXPECT_TRUE(shared->activeOwn());
  EXPECT_FALSE(first->activeOwn());
}

TEST_F(AspectRatioVariationsTest, NoConfigsChangeNothing) {
  SceneObject* panel = Panel("panel");
  Start(1920, 1080, {});
  EXPECT_TRUE(panel->activeOwn());
}

TEST_F(AspectRatioVariationsTest, TheCheckTakesRatiosFromTheTableAndReportsEmptyPanels) {
  engine::testing::LogCapture log;
  SceneObject* panel = Panel("panel");
  // Starts with no configs, so the start itself changes nothing and the configs below meet
  // CheckConfigs first.
  Start(1920, 1080, {});
  // The 9.0 and 0.0 differ from the table's ratios, so a match afterwards proves they were
  // replaced. applyInEditMode stays false, so the check leaves the panels alone.
  variations->Configs = {{panel, Aspects::LandscapeIpad, 9.0f},
                         {nullptr, Aspects::LandscapeIphoneX, 0.0f},
                         {panel, Aspects::Custom, 1.5f}};
  variations->CheckConfigs();
  EXPECT_FLOAT_EQ(variations->Configs[0].aspectRatio, 1.333f);
  EXPECT_FLOAT_EQ(variations->Configs[1].aspectRatio, 2.164f);
  EXPECT_FLOAT_EQ(variations->Configs[2].aspectRatio, 1.5f) << "a custom ratio is its own";
  // Compares the whole list of errors, so the two configs that have a panel must report nothing.
  // The index counts from 0.
  EXPECT_EQ(log.Messages(engine::LogType::Error),
            std::vector<std::string>{"LandscapeIphoneX  index 1 empty panel"});
}

}  // namespace
}  // namespace pianino
