// The instrument screen in every supported language: each caption of the table shows in the
// player's language, and none is wider than its box, with each panel and the chain explanation
// open in turn, the help window, and over them the privacy window and the no-connection alert.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/instrument_scene/instrument_scene.h"
#include "consent/android_bridge.h"
#include "consent/consent_native_methods.h"
#include "consent/desktop/desktop_consent_plugin.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/native/native_channel.h"
#include "engine/platform/device.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/resources.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "interstitials/notifications/alert_view.h"
#include "interstitials/notifications/alert_view_builder.h"
#include "layout/abstract_renderer_view.h"
#include "localization/localizator.h"
#include "pianino/build_tree.h"

namespace pianino {
namespace {

using engine::SceneObject;

// One process per language: the localizator chooses its language once.
struct ScreenSize {
  int width, height;
};

// Each case builds the real scene over a hidden window with a software renderer, so labels are
// laid out and measured by actual drawing. The parameter pairs a language's name with a window
// size.
class LocalizedScreenTest : public ::testing::TestWithParam<std::tuple<std::string, ScreenSize>> {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const auto [language, size] = GetParam();
    window_ = SDL_CreateWindow("screen", 0, 0, size.width, size.height, SDL_WINDOW_HIDDEN);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    ui_ = std::make_unique<engine::UiSystem>(renderer_, size.width, size.height);
    // Set before the scene is built, since the language is chosen once and captions made earlier
    // could settle on another.
    engine::Device::state().language = language;
    engine::Resources::SetRoots({pianino::build::kAssetResources});
    engine::AudioSystem::StartOffline();
    engine::Scenes::Register(kInstrumentSceneIndex, kInstrumentSceneName, BuildInstrumentScene);
    engine_.SwitchSceneNow(kInstrumentSceneIndex);
    engine_.Tick();
  }
  void TearDown() override {
    // The scene goes first, while audio and the UI still exist. The UI system was given the
    // renderer, so it is reset before the renderer is destroyed, and the window goes last.
    engine_.Shutdown();
    engine::AudioSystem::Shutdown();
    ui_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
  }

  // Presses through the pointer system and then runs 30 frames so that a sliding panel comes to
  // rest before its labels are measured. A failed ASSERT here leaves only this helper; the test
  // itself goes on.
  void Click(const std::string& path) {
    SceneObject* target = SceneObject::Find(path);
    ASSERT_NE(target, nullptr) << path;
    ASSERT_TRUE(ui_->pointers().PressObject(1, *target)) << path;
    ui_->pointers().ReleasePointer(1);
    for (int frame = 0; frame < 30; ++frame) engine_.Tick();
  }

  // Draws a frame and checks every label on screen.
  void CheckLabels(const std::string& state) {
    SCOPED_TRACE(state);
    // Walk passes over labels with no rendered width, so a frame must be drawn before the walk.
    // The picture itself is not needed and is freed at once.
    SDL_FreeSurface(ui_->ReadFrame());
    const SystemLanguage language = Localizator::DefaultLanguage;
    std::set<std::string> untranslated;  // English texts that this language says otherwise
    for (const auto& [key, texts] : Localizator::GetStrings()) {
      const auto own = texts.find(language);
      const auto english = texts.find(SystemLanguage::English);
      // Texts spelled the same in both languages are left out, as they would be reported though
      // correct. In the English run both lookups find the same entry, so the set stays empty and
      // only the fit is checked.
      if (own != texts.end() && english != texts.end() && own->second != english->second) {
        untranslated.insert(english->second);
      }
    }
    int checked = 0;
    for (SceneObject* root : engine_.Roots()) Walk(*root, untranslated, checked);
    // Without a minimum, a screen that drew nothing would pass; at least six labels must have been
    // measured.
    EXPECT_GT(checked, 5) << "labels were drawn";
  }

  void Walk(SceneObject& object, const std::set<std::string>& untranslated, int& checked) {
    // Leaves out the whole subtree, so a hidden panel's captions neither count nor fail.
    if (!object.activeInTree()) return;
    if (const auto* text = object.GetComponent<engine::Text>();
        text != nullptr && !text->text.empty() && text->renderedWidth() > 0) {
      ++checked;
      // The cast is unchecked: it relies on an object with a Text having a UiRect as its node.
      const engine::Rect box = static_cast<engine::UiRect&>(object.node()).screenRect();
      EXPECT_EQ(untranslated.count(text->text), 0u)
          << object.name() << " still says " << text->text;
      // One unit of slack: in a box 120 wide, a label of 121 passes and one of 122 fails.
      EXPECT_LE(text->renderedWidth(), box.width + 1) << object.name() << ": " << text->text;
      // Height is held to the box only for wrapped text, which grows downwards when a translation
      // needs more lines.
      if (text->wrap) {
        EXPECT_LE(text->renderedHeight(), box.height + 1) << object.name() << ": " << text->text;
      }
    }
    for (int i = 0; i < object.childCount(); ++i)
      Walk(*object.childObject(i), untranslated, checked);
  }

  engine::testing::LogCapture quiet_;  // the scene runs without sample banks
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  engine::Engine engine_;
  std::unique_ptr<engine::UiSystem> ui_;
};

TEST_P(LocalizedScreenTest, EveryCaptionSpeaksTheLanguageAndFitsItsBox) {
  // Fails if a second language runs in the same process, where the first choice would still hold.
  ASSERT_EQ(std::string(NameOf(Localizator::DefaultLanguage)), std::get<0>(GetParam()));
  CheckLabels("closed");
  for (const char* panel : {"songs", "chords", "records"}) {
    Click(std::string(panel) + "_open");
    CheckLabels(std::string(panel) + " open");
    if (std::string(panel) == "chords") {
      SceneObject* info = SceneObject::Find("ai_info");
      ASSERT_NE(info, nullptr);
      // Opened through its component instead of a click, then given the same 30 frames as Click.
      info->GetComponent<AbstractRendererView>()->ShowView();
      for (int frame = 0; frame < 30; ++frame) engine_.Tick();
      CheckLabels("chain explanation");
    }
    Click(std::string(panel) + "_close");
  }
  Click("help_open");
  CheckLabels("help window");
  Click("help_close");
  // Registered before the lookup below, which finds the plugin by its class name.
  GDPRController::DesktopConsentPlugin::Register();
  engine::NativeChannel::FindClass(std::string(GDPRController::AndroidBridge::PLUGIN_CLASS_NAME))
      ->Call(std::string(GDPRController::ConsentNativeMethods::SHOW_POLICY_CONTENT));
  // Activated directly, so the alert shows whatever the machine's connection; the single check
  // after it covers both windows.
  BuildAlertView().WindowNoConnection->SetActiveOwn(true);
  engine_.Tick();
  CheckLabels("privacy window and no-connection alert");
}

// A laptop's window and the smallest landscape phone the layout is made for.
INSTANTIATE_TEST_SUITE_P(
    Languages, LocalizedScreenTest,
    ::testing::Combine(::testing::Values("English", "Russian", "German", "Spanish", "French",
                                         "Chinese", "Japanese", "Korean", "Italian", "Portuguese",
                                         "Arabic", "Vietnamese", "Turkish", "Czech"),
                       ::testing::Values(ScreenSize{1280, 720}, ScreenSize{800, 400})),
    [](const auto& info) {
      // Gives names such as German_800x400, since a test name may hold only letters, digits and
      // underscores.
      const ScreenSize size = std::get<1>(info.param);
      return std::get<0>(info.param) + "_" + std::to_string(size.width) + "x" +
             std::to_string(size.height);
    });

}  // namespace
}  // namespace pianino
