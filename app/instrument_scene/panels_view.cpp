// The panels' part of the instrument screen: core_panel with its animator, which slides the
// recordings, chords and songs panels down from above the panel area (whose mask hides them
// while closed), the tab pairs songs_open/songs_close, chords_open/chords_close and
// records_open/records_close in the top bar, and the screen's tuning: CorrectHelp,
// DontGoToSleep, SetTargetFPS. The screen's fit places the tabs.
#include <string>

#include "app/instrument_scene/imported_song_shown.h"
#include "app/instrument_scene/instrument_scene.h"
#include "app/instrument_scene/localized_label.h"
#include "app/instrument_scene/palette.h"
#include "engine/ui/animator.h"
#include "engine/ui/builders.h"
#include "instrument/core_chord.h"
#include "instrument/core_panel.h"
#include "instrument/correct_help.h"
#include "instrument/escape_key.h"
#include "layout/dont_go_to_sleep.h"
#include "layout/set_target_fps.h"
#include "recording/core_record.h"

namespace pianino {

namespace {

using namespace palette;

using engine::Color;
using engine::SceneObject;
using engine::UiRect;

constexpr float kTabHeight = 84;
constexpr int kTabFont = 28;  // at the tab's preferred width
// Canvas units above its open place where a closed panel waits: the canvas is 1080 units high,
// or at most about 1560 on a 4:3 screen, whose panel area is then 550 high, so this is out of the
// panel area's mask on every screen.
constexpr float kClosedRise = 1080;
constexpr float kSlideSeconds = 0.25f;

engine::ui::MadeButton MakeTab(UiRect& topBar, const std::string& name, const std::string& label,
                               Color face, Color ink) {
  const engine::ui::MadeButton tab =
      engine::ui::MakeButton(name, topBar.sceneObject(), label, Color::White(),
                             engine::Sprite::RoundedBox(name, 18, face));
  tab.rect().Place({0, 0.5f}, {0, kTabHeight});
  tab.label()->color = ink;
  tab.label()->fontSize = kTabFont;
  tab.label()->wrap = false;
  LocalizeLabel(*tab.label());
  // Opaque when disabled, so that the close tab under an open one never shows through.
  tab->tints.disabled = Color{0.6f, 0.6f, 0.6f, 1.0f};
  return tab;
}

// The close tab lies under the open one, which hides while its panel is open: one place in the
// bar that reads "Songs" closed and, lit, "Songs ✕" open.
core_panel::Controls MakeTabs(UiRect& topBar, const std::string& prefix, const std::string& label,
                              Tabs& placed) {
  const engine::ui::MadeButton close =
      MakeTab(topBar, prefix + "_close", label + "  ✕", kAccent, kInk);
  const engine::ui::MadeButton open =
      MakeTab(topBar, prefix + "_open", label, kControlFace, kLightInk);
  placed = {{&open.rect(), open.label()}, {&close.rect(), close.label()}};
  core_panel::Controls controls;
  controls[core_panel::kClose] = close;
  controls[core_panel::kOpen] = open;
  return controls;
}

void AddSlide(engine::Animator& animator, std::string_view parameter, UiRect& panel) {
  engine::RectPose closed, open;
  closed.offset = panel.offset + engine::Point{0, kClosedRise};
  open.offset = panel.offset;
  animator.AddBool({std::string(parameter), &panel, closed, open, kSlideSeconds});
}

void BuildScreenTuning(const InstrumentScreen& screen) {
  SceneObject* holder = SceneObject::Create("screen_tuning");
  holder->SetActiveOwn(false);  // CorrectHelp decides when it wakes, with its fields set
  auto* help = holder->AddComponent<CorrectHelp>();
  help->PianoPanel = screen.keyboardArea;
  help->upheadpanels = screen.panelArea;
  holder->AddComponent<DontGoToSleep>();
  holder->AddComponent<SetTargetFPS>();
  holder->SetActiveOwn(true);
}

}  // namespace

PanelsView BuildPanelsView(const InstrumentScreen& screen, const SongsView& songs,
                           const RecordsView& records, const ChordsView& chords) {
  SceneObject* holder = SceneObject::Create("core_panel");
  holder->SetActiveOwn(false);  // the animator applies the closed poses once its tracks are in
  auto* animator = holder->AddComponent<engine::Animator>();
  auto* panels = holder->AddComponent<core_panel>();
  holder->AddComponent<EscapeKey>();
  panels->panelRecords = &records.panel->sceneObject();
  panels->panelChords = &chords.panel->sceneObject();
  panels->panelMidies = &songs.panel->sceneObject();
  if (auto* list = records.panel->sceneObject().GetComponent<core_record>()) list->panels = panels;
  AddSlide(*animator, core_panel::kBoolRec, *records.panel);
  AddSlide(*animator, core_panel::kBoolChord, *chords.panel);
  AddSlide(*animator, core_panel::kBoolMid, *songs.panel);
  PanelsView tabs;
  panels->controlRec = MakeTabs(*screen.topBar, "records", "[tab_recordings]", tabs.records);
  panels->controlChord = MakeTabs(*screen.topBar, "chords", "[tab_chords]", tabs.chords);
  panels->controlMidi = MakeTabs(*screen.topBar, "songs", "[tab_songs]", tabs.songs);
  if (auto* shown = songs.songs->sceneObject().GetComponent<ImportedSongShown>()) {
    shown->openTab = panels->controlMidi[core_panel::kOpen];
  }
  // A chord whose panel is closed would leave the other keys dead with nothing on the screen
  // to say why: closing the panel returns to free play.
  const engine::Ref<core_chord> chord = chords.chords;
  panels->onClosed.Add([chord](std::string_view panel) {
    if (panel == core_panel::kBoolChord && chord) chord.get()->ReleaseChord();
  });
  holder->SetActiveOwn(true);
  BuildScreenTuning(screen);
  return tabs;
}

}  // namespace pianino
