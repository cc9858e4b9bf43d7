// The panels' part of the instrument screen: core_panel with its animator, which slides the
// recordings, chords and songs panels down from above the panel area (whose mask hides them
// while closed), the tab pairs songs_open/songs_close, chords_open/chords_close and
// records_open/records_close at the top bar's right, the chord chains' explanation ai_info that
// OpenAIInfo on buttonAION shows once, and the screen's tuning: CorrectHelp, DontGoToSleep,
// SetTargetFPS.
#include <memory>
#include <stdexcept>
#include <string>

#include "app/instrument_scene/instrument_scene.h"
#include "app/instrument_scene/palette.h"
#include "engine/ui/animator.h"
#include "engine/ui/builders.h"
#include "instrument/abstract_renderer_view.h"
#include "instrument/core_panel.h"
#include "instrument/correct_help.h"
#include "instrument/dont_go_to_sleep.h"
#include "instrument/font_height_controller.h"
#include "instrument/open_ai_info.h"
#include "instrument/set_target_fps.h"

namespace pianino {

namespace {

using namespace palette;

using engine::Color;
using engine::SceneObject;
using engine::UiRect;

constexpr float kTabWidth = 210, kTabHeight = 84, kTabSpacing = 12, kTabRight = 24;
constexpr float kLabelPercent = 2.6f;  // of the screen's height: 28 canvas units at 1080 pixels
// Canvas units above its open place where a closed panel waits: the canvas is 1080 units high
// whatever the screen, so this is out of the panel area's mask on every screen.
constexpr float kClosedRise = 1080;
constexpr float kSlideSeconds = 0.25f;
constexpr Color kWindowFace = Color::Rgb(48, 54, 66);

SceneObject& Require(const char* name) {
  SceneObject* found = SceneObject::Find(name);
  if (found == nullptr) {
    throw std::runtime_error(std::string("no object ") + name +
                             " for the panels: build the songs, recordings and chords views "
                             "before the panels view");
  }
  return *found;
}

engine::Text& LabelOf(engine::Button& button) {
  return *button.transform().Find("label")->sceneObject().GetComponent<engine::Text>();
}

engine::Button* MakeTab(SceneObject& topBar, const std::string& name, const std::string& label,
                        int slot, Color face, Color ink) {
  engine::Button* tab = engine::ui::MakeButton(name, topBar, label, Color::White(),
                                               engine::Sprite::RoundedBox(name, 18, face));
  tab->GetComponent<engine::Image>()->type = engine::Image::Type::Sliced;
  const float right = kTabRight + slot * (kTabWidth + kTabSpacing);
  static_cast<UiRect&>(tab->transform()).Place({1, 0.5f}, {kTabWidth, kTabHeight}, {-right, 0});
  tab->transform()
      .Find("label")
      ->sceneObject()
      .AddComponent<FontHeightController>()
      ->percentOfHeight = kLabelPercent;
  LabelOf(*tab).color = ink;
  // Opaque when disabled, so that the close tab under an open one never shows through.
  tab->tints.disabled = Color{0.6f, 0.6f, 0.6f, 1.0f};
  return tab;
}

// The close tab lies under the open one, which hides while its panel is open: one place in the
// bar that reads "Songs" closed and, lit, "Songs ✕" open.
core_panel::Controls MakeTabs(SceneObject& topBar, const std::string& prefix,
                              const std::string& label, int slot) {
  core_panel::Controls controls;
  controls[core_panel::kClose] =
      MakeTab(topBar, prefix + "_close", label + "  ✕", slot, kAccent, kInk);
  controls[core_panel::kOpen] =
      MakeTab(topBar, prefix + "_open", label, slot, kControlFace, kLightInk);
  return controls;
}

void AddSlide(engine::Animator& animator, std::string_view parameter, SceneObject& panel) {
  auto& rect = static_cast<UiRect&>(panel.transform());
  engine::RectPose closed, open;
  closed.offset = rect.offset + engine::Vector2{0, kClosedRise};
  open.offset = rect.offset;
  animator.AddBool({std::string(parameter), &rect, closed, open, kSlideSeconds});
}

void BuildSwitcher(const InstrumentScreen& screen) {
  SceneObject* holder = SceneObject::Create("core_panel");
  holder->SetActive(false);  // the animator applies the closed poses once its tracks are in
  auto* animator = holder->AddComponent<engine::Animator>();
  auto* panels = holder->AddComponent<core_panel>();
  panels->panelRecords = &Require("records_panel");
  panels->panelChords = &Require("chords_panel");
  panels->panelMidies = &Require("songs_panel");
  AddSlide(*animator, core_panel::kBoolRec, *panels->panelRecords);
  AddSlide(*animator, core_panel::kBoolChord, *panels->panelChords);
  AddSlide(*animator, core_panel::kBoolMid, *panels->panelMidies);
  // Right to left, so that the bar reads Songs, Chords, Recordings.
  panels->controlRec = MakeTabs(*screen.topBar, "records", "Recordings", 0);
  panels->controlChord = MakeTabs(*screen.topBar, "chords", "Chords", 1);
  panels->controlMidi = MakeTabs(*screen.topBar, "songs", "Songs", 2);
  holder->SetActive(true);
}

engine::Text* WindowText(SceneObject& window, const std::string& name, const std::string& text,
                         int size, float bottom, float top) {
  engine::Text* label = engine::ui::MakeText(name, window, text, size, kLightInk);
  static_cast<UiRect&>(label->transform()).SetAnchors({0, bottom}, {1, top}, {40, 0}, {-40, 0});
  return label;
}

// A window in the middle of the panel area, hidden until the first chain is shown.
AbstractRendererView* BuildExplanation(SceneObject& panelArea) {
  engine::Image* window =
      engine::ui::MakeImage("ai_info", panelArea, Color::White(),
                            engine::Sprite::RoundedBox("ai_info", 24, kWindowFace, kRing, 2));
  window->type = engine::Image::Type::Sliced;
  static_cast<UiRect&>(window->transform()).SetAnchors({0.2f, 0.06f}, {0.8f, 0.94f});
  SceneObject& box = window->sceneObject();
  WindowText(box, "title", "Chord chains", 36, 0.72f, 0.95f);
  WindowText(box, "text",
             "With AI on, choosing a chord numbers the chords that may follow it: 1 is yours, "
             "then play 2, 3, 4 ... in turn. Clear takes the numbers away.",
             28, 0.3f, 0.74f);
  auto* view = box.AddComponent<AbstractRendererView>();
  engine::Button* close =
      engine::ui::MakeButton("ai_info_close", box, "Got it", Color::White(),
                             engine::Sprite::RoundedBox("ai_info_close", 18, kAccent));
  close->GetComponent<engine::Image>()->type = engine::Image::Type::Sliced;
  static_cast<UiRect&>(close->transform()).Place({0.5f, 0}, {220, 64}, {0, 24});
  LabelOf(*close).color = kInk;
  const engine::Ref<AbstractRendererView> shown = view;
  close->onClick.Add([shown] {
    if (shown) shown->CloseView();
  });
  view->SetRenderer();  // the scene wakes its objects only once it is built
  view->fadeGroup->SetAlpha(AbstractRendererView::INACTIVE);
  view->fadeGroup->blocksPointers = false;
  return view;
}

void BuildScreenTuning(const InstrumentScreen& screen) {
  SceneObject* holder = SceneObject::Create("screen_tuning");
  holder->SetActive(false);  // CorrectHelp decides when it wakes, with its fields set
  auto* help = holder->AddComponent<CorrectHelp>();
  help->PianoPanel = static_cast<UiRect*>(&screen.keyboardArea->transform());
  help->upheadpanels = static_cast<UiRect*>(&screen.panelArea->transform());
  holder->AddComponent<DontGoToSleep>();
  holder->AddComponent<SetTargetFPS>();
  holder->SetActive(true);
}

}  // namespace

void BuildPanelsView(const InstrumentScreen& screen) {
  BuildSwitcher(screen);
  AbstractRendererView* explanation = BuildExplanation(*screen.panelArea);
  SceneObject& aiButton = Require("buttonAION");
  aiButton.AddComponent<OpenAIInfo>()->infoAI = explanation;
  BuildScreenTuning(screen);
}

}  // namespace pianino
