// The practice part of the instrument screen: note_view filling the panel area under the
// panels, songs_status writing the Songs tab, and in the songs panel's strip the note view's
// switch (notes_toggle), the hand trained (hands_choice) and the tempo slider (tempo_slider) with its label (tempo_label). Every
// option starts as the settings store keeps it, off or at the song's own speed at first.
#include <string>

#include "app/instrument_scene/instrument_scene.h"
#include "app/instrument_scene/palette.h"
#include "engine/ui/builders.h"
#include "engine/ui/slider.h"
#include "instrument/core_midi.h"
#include "localization/text_for.h"
#include "practice/note_view.h"
#include "practice/practice_options.h"
#include "practice/songs_tab_status.h"

namespace pianino {

namespace {

using namespace palette;

using engine::Color;
using engine::SceneObject;
using engine::UiRect;

constexpr int kFont = 28;
constexpr float kGap = 12;  // canvas units between the strip's controls

NoteView* BuildNoteView(const InstrumentScreen& screen, const KeyboardView& keyboard,
                        const SongsView& songs) {
  UiRect* area = engine::ui::MakeRect("note_view", screen.panelArea->sceneObject());
  area->Stretch();
  area->transform().MoveFirst();  // under the panels, which slide in over it
  auto* view = area->sceneObject().AddComponent<NoteView>();
  view->takesPointer = false;
  view->coreMidi = songs.songs;
  view->coreAudio = keyboard.keyboard;
  area->sceneObject().SetActive(PracticeOptions::NoteView());
  return view;
}

std::string NotesCaption(bool on) {
  return on ? TextFor("practice_notes_on", "Notes: on") : TextFor("practice_notes_off", "Notes: off");
}

std::string TempoCaption(int percent) {
  return TextFor("practice_tempo", "Tempo {0}%", {std::to_string(percent)});
}

void BuildNotesToggle(UiRect& strip, NoteView& view) {
  const bool on = PracticeOptions::NoteView();
  const engine::ui::MadeButton toggle = engine::ui::MakeButton(
      "notes_toggle", strip.sceneObject(), NotesCaption(on), Color::White(),
      engine::Sprite::RoundedBox("notes_toggle", 16, kControlFace));
  toggle.rect().SetAnchors({0, 0}, {0.2f, 1});
  engine::Text* caption = toggle.label();
  caption->fontSize = kFont;
  caption->color = on ? kAccent : kLightInk;
  toggle->onClick.Add([caption, &view] {
    const bool now = !PracticeOptions::NoteView();
    PracticeOptions::SetNoteView(now);
    view.sceneObject().SetActive(now);
    caption->text = NotesCaption(now);
    caption->color = now ? kAccent : kLightInk;
  });
}

std::string HandsCaption(int channel) {
  switch (channel) {
    case PracticeOptions::kMelody: return TextFor("practice_hands_right", "Hands: right");
    case PracticeOptions::kAccompaniment: return TextFor("practice_hands_left", "Hands: left");
    default: return TextFor("practice_hands_both", "Hands: both");
  }
}

// Both, then the melody's (right) hand, then the accompaniment's (left), round again.
void BuildHandsChoice(UiRect& strip, CoreMidi& songs) {
  songs.trainedChannel = PracticeOptions::Hands();
  const engine::ui::MadeButton choice = engine::ui::MakeButton(
      "hands_choice", strip.sceneObject(), HandsCaption(songs.trainedChannel), Color::White(),
      engine::Sprite::RoundedBox("hands_choice", 16, kControlFace));
  choice.rect().SetAnchors({0.2f, 0}, {0.4f, 1}, {kGap, 0});
  engine::Text* caption = choice.label();
  caption->fontSize = kFont;
  caption->color = kLightInk;
  choice->onClick.Add([caption, &songs] {
    const int next = (PracticeOptions::Hands() + 1) % 3;
    PracticeOptions::SetHands(next);
    // A song in training follows from its next group on.
    songs.trainedChannel = next;
    caption->text = HandsCaption(next);
  });
}

void BuildTempoSlider(UiRect& strip, CoreMidi& songs) {
  const int tempo = PracticeOptions::Tempo();
  songs.tempo = tempo / 100.0f;
  const auto label = engine::ui::MakeText("tempo_label", strip.sceneObject(), TempoCaption(tempo),
                                          kFont, kLightInk);
  label.rect().SetAnchors({0.4f, 0}, {0.58f, 1}, {2 * kGap, 0});
  label->wrap = false;

  const auto track = engine::ui::MakeImage("tempo_slider", strip.sceneObject(), Color::White(),
                                           engine::Sprite::RoundedBox("tempo_track", 12, kControlFace));
  track.rect().SetAnchors({0.58f, 0.3f}, {1, 0.7f}, {kGap, 0}, {-kGap, 0});
  const auto fill = engine::ui::MakeImage("fill", track.object(), Color::White(),
                                          engine::Sprite::RoundedBox("tempo_fill", 12, kAccent));
  fill.rect().Stretch();  // the slider moves its right anchor only
  fill->takesPointer = false;
  const auto handle = engine::ui::MakeImage("handle", track.object(), Color::White(),
                                            engine::Sprite::RoundedBox("tempo_handle", 20, kPaper));
  handle.rect().size = {40, 56};
  handle->takesPointer = false;

  auto* slider = track.object().AddComponent<engine::Slider>();
  slider->minValue = PracticeOptions::kMinTempo;
  slider->maxValue = PracticeOptions::kMaxTempo;
  slider->step = 5;
  slider->fillRect = &fill.rect();
  slider->handleRect = &handle.rect();
  slider->SetValue(static_cast<float>(tempo));
  engine::Text* caption = label;
  slider->onValueChanged.Add([caption, &songs](float value) {
    const int percent = static_cast<int>(value);
    PracticeOptions::SetTempo(percent);
    songs.tempo = percent / 100.0f;
    caption->text = TempoCaption(percent);
  });
}

}  // namespace

void BuildPracticeView(const InstrumentScreen& screen, const KeyboardView& keyboard,
                       const SongsView& songs, const PanelsView& panels) {
  NoteView* view = BuildNoteView(screen, keyboard, songs);
  auto* status = SceneObject::Create("songs_status")->AddComponent<SongsTabStatus>();
  status->coreMidi = songs.songs;
  status->tabLabel = panels.songs.open.caption;
  BuildNotesToggle(*songs.options, *view);
  BuildHandsChoice(*songs.options, *songs.songs);
  BuildTempoSlider(*songs.options, *songs.songs);
}

}  // namespace pianino
