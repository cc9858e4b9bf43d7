// The chord chains' explanation: shown on the first press of its button ever, then never again,
// in the same run or after a restart, which the settings file carries across.
#include "instrument/open_ai_info.h"

#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "engine/storage/testing/temp_folder.h"
#include "engine/ui/builders.h"
#include "engine/ui/testing/ui_scene.h"

namespace pianino {
namespace {

// One run of the app: the explanation window, hidden, and the button that opens it.
class AppRun {
 public:
  AppRun() {
    engine::UiRect* window = engine::ui::MakeRect("ai_info", *scene.canvas);
    info = window->sceneObject().AddComponent<AbstractRendererView>();
    info->fadeGroup->SetAlpha(0);
    button = engine::ui::MakeButton("ai_info_button", *scene.canvas, "?");
    button->sceneObject().AddComponent<OpenAIInfo>()->infoAI = info;
    scene.engine.Tick();
  }
  // A press, and time enough for any fade to end.
  bool PressShowsTheExplanation() {
    if (scene.ui.pointers().PressObject(0, button->sceneObject()))
      scene.ui.pointers().ReleasePointer(0);
    for (int frame = 0; frame < 10; ++frame) scene.engine.Tick();
    return info->fadeGroup->alpha() > 0;
  }

  engine::testing::UiScene scene;
  AbstractRendererView* info = nullptr;
  engine::Button* button = nullptr;
};

TEST(OpenAIInfoTest, TheExplanationOpensOnTheFirstPressEverAndNeverAgain) {
  engine::testing::TempFolder folder;
  const auto settings = folder.path() / "settings.sqlite";
  ASSERT_TRUE(engine::SettingsStore::Open(settings));
  {
    AppRun first;
    EXPECT_TRUE(first.PressShowsTheExplanation());
    EXPECT_EQ(engine::SettingsStore::GetInt(std::string(OpenAIInfo::canOpenPrefs), 1), 0);
    first.info->CloseView();
    EXPECT_FALSE(first.PressShowsTheExplanation());
  }
  engine::SettingsStore::Close();

  ASSERT_TRUE(engine::SettingsStore::Open(settings));  // the app started again
  {
    AppRun second;
    EXPECT_FALSE(second.PressShowsTheExplanation());
  }
  engine::SettingsStore::Close();
}

}  // namespace
}  // namespace pianino
