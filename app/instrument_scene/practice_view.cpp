// The practice part of the instrument screen: note_view (or staff_view in its place) filling
// the panel area under the panels, the practice_summary window over that area, songs_status
// writing the Songs tab, practice_tools with the key labels, the preview, the summary, the loop,
// the metronome and play-along, and in the songs panel's strip one control per option:
// notes_toggle (off, falling or staff), preview_toggle, feedback_toggle, labels_choice,
// hands_choice, loop_choice, metronome_toggle with metronome_tempo, tempo_slider with its
// tempo_label, transpose_down and transpose_up with transpose_label, and play_along_toggle.
// Every option starts as the settings store keeps it: off, or at the song's own speed, at first.
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "app/instrument_scene/instrument_scene.h"
#include "app/instrument_scene/key_caps.h"
#include "app/instrument_scene/palette.h"
#include "engine/ui/builders.h"
#include "engine/ui/slider.h"
#include "instrument/core_midi.h"
#include "localization/text_for.h"
#include "practice/key_labels.h"
#include "practice/metronome.h"
#include "practice/note_preview.h"
#include "practice/note_view.h"
#include "practice/play_along.h"
#include "practice/practice_loop.h"
#include "practice/practice_options.h"
#include "practice/practice_summary.h"
#include "practice/songs_tab_status.h"
#include "practice/staff_view.h"

namespace pianino {

namespace {

using namespace palette;

using engine::Color;
using engine::SceneObject;
using engine::UiRect;

constexpr int kFont = 26;
constexpr float kGap = 10;  // canvas units between the strip's controls
constexpr int kSummaryFont = 34;

// The strip's two rows: what the keys show of the song above, its time below. Columns are
// fractions of the strip's width.
enum class Row { kUpper, kLower };
struct Column {
  Row row;
  float from, to;
};
constexpr Column kNotesColumn{Row::kUpper, 0, 0.12f}, kPreviewColumn{Row::kUpper, 0.12f, 0.25f},
    kFeedbackColumn{Row::kUpper, 0.25f, 0.39f}, kLabelsColumn{Row::kUpper, 0.39f, 0.56f},
    kHandsColumn{Row::kUpper, 0.56f, 0.73f}, kLoopColumn{Row::kUpper, 0.73f, 0.88f};
constexpr Column kTempoLabelColumn{Row::kLower, 0, 0.12f}, kSliderColumn{Row::kLower, 0.12f, 0.4f},
    kMetronomeColumn{Row::kLower, 0.4f, 0.54f}, kBeatsColumn{Row::kLower, 0.54f, 0.63f},
    kTransposeDownColumn{Row::kLower, 0.63f, 0.68f}, kTransposeColumn{Row::kLower, 0.68f, 0.78f},
    kTransposeUpColumn{Row::kLower, 0.78f, 0.83f}, kPlayAlongColumn{Row::kLower, 0.83f, 1};

// `bottom` and `top` are fractions of the column's row.
void PlaceInColumn(UiRect& rect, Column column, float bottom = 0, float top = 1) {
  const float rowBottom = column.row == Row::kUpper ? 0.5f : 0;
  rect.SetAnchors({column.from, rowBottom + bottom / 2}, {column.to, rowBottom + top / 2},
                  {column.from > 0 ? kGap : 0, column.row == Row::kUpper ? kGap / 2 : 0},
                  {0, column.row == Row::kLower ? -kGap / 2 : 0});
}

engine::ui::MadeButton MakeStripButton(UiRect& strip, const std::string& name, Column column,
                                       const std::string& caption) {
  const engine::ui::MadeButton button =
      engine::ui::MakeButton(name, strip.sceneObject(), caption, Color::White(),
                             engine::Sprite::RoundedBox(name, 16, kControlFace));
  PlaceInColumn(button.rect(), column);
  engine::Text* label = button.label();
  label->fontSize = kFont;
  label->shrinkToFit = true;
  label->wrap = false;
  label->color = kLightInk;
  return button;
}

// A switch kept under `key`, its caption lit while on; `apply` puts the choice in force, at the
// start and at each click.
void BuildSwitch(UiRect& strip, const std::string& name, Column column, const std::string& caption,
                 std::string_view key, std::function<void(bool)> apply) {
  const bool on = PracticeOptions::Switch(key);
  apply(on);
  const engine::ui::MadeButton button = MakeStripButton(strip, name, column, caption);
  engine::Text* label = button.label();
  label->color = on ? kAccent : kLightInk;
  button->onClick.Add([key, apply = std::move(apply), label] {
    const bool now = !PracticeOptions::Switch(key);
    PracticeOptions::SetSwitch(key, now);
    label->color = now ? kAccent : kLightInk;
    apply(now);
  });
}

// A choice among `count` values kept by `get` and `set`, stepped round by each click.
void BuildChoice(UiRect& strip, const std::string& name, Column column, int count,
                 std::function<int()> get, std::function<void(int)> set,
                 std::function<std::string(int)> caption, std::function<void(int)> apply) {
  apply(get());
  const engine::ui::MadeButton button = MakeStripButton(strip, name, column, caption(get()));
  engine::Text* label = button.label();
  button->onClick.Add([=] {
    const int next = (get() + 1) % count;
    set(next);
    label->text = caption(next);
    apply(next);
  });
}

std::string NotesCaption(int shown) {
  switch (shown) {
    case PracticeOptions::kFallingNotes:
      return TextFor("practice_notes_falling", "Notes: falling");
    case PracticeOptions::kStaffNotes:
      return TextFor("practice_notes_staff", "Notes: staff");
    default:
      return TextFor("practice_notes_off", "Notes: off");
  }
}

std::string HandsCaption(int channel) {
  switch (channel) {
    case PracticeOptions::kMelody:
      return TextFor("practice_hands_right", "Hands: right");
    case PracticeOptions::kAccompaniment:
      return TextFor("practice_hands_left", "Hands: left");
    default:
      return TextFor("practice_hands_both", "Hands: both");
  }
}

std::string LabelsCaption(int kind) {
  switch (kind) {
    case PracticeOptions::kNoteNames:
      return TextFor("practice_labels_notes", "Labels: notes");
    case PracticeOptions::kComputerKeys:
      return TextFor("practice_labels_keys", "Labels: keys");
    default:
      return TextFor("practice_labels_off", "Labels: off");
  }
}

std::string LoopCaption(int choice) {
  const int bars = PracticeOptions::kLoopBars[choice];
  if (bars == 0) return TextFor("practice_loop_off", "Loop: off");
  return bars == 1 ? TextFor("practice_loop_bar", "Loop: 1 bar")
                   : TextFor("practice_loop_bars", "Loop: {0} bars", {std::to_string(bars)});
}

// A metronome mark reads alike in every language.
std::string BeatsCaption(int choice) {
  return "\u2669 = " + std::to_string(PracticeOptions::kMetronomeTempos[choice]);
}

std::string TempoCaption(int percent) {
  return TextFor("practice_tempo", "Tempo {0}%", {std::to_string(percent)});
}

void BuildTempoSlider(UiRect& strip, CoreMidi& songs) {
  const int tempo = PracticeOptions::Tempo();
  songs.practice.tempo = tempo / 100.0f;
  const auto label = engine::ui::MakeText("tempo_label", strip.sceneObject(), TempoCaption(tempo),
                                          kFont, kLightInk);
  PlaceInColumn(label.rect(), kTempoLabelColumn);
  label->wrap = false;
  label->shrinkToFit = true;

  const auto track =
      engine::ui::MakeImage("tempo_slider", strip.sceneObject(), Color::White(),
                            engine::Sprite::RoundedBox("tempo_track", 12, kControlFace));
  PlaceInColumn(track.rect(), kSliderColumn, 0.3f, 0.7f);
  track.rect().SetOffsetMax(track.rect().offsetMax() - engine::Point{kGap, 0});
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
    songs.practice.tempo = percent / 100.0f;
    caption->text = TempoCaption(percent);
  });
}

std::string TransposeCaption(int semitones) {
  std::string amount = std::to_string(semitones);
  if (semitones > 0) amount = "+" + amount;
  return TextFor("practice_transpose", "Key {0}", {amount});
}

// The song's key a semitone down or up; a song in training starts again in its new key.
void BuildTransposition(UiRect& strip, CoreMidi& songs) {
  songs.practice.transpose = PracticeOptions::Transpose();
  const auto label =
      engine::ui::MakeText("transpose_label", strip.sceneObject(),
                           TransposeCaption(songs.practice.transpose), kFont, kLightInk);
  PlaceInColumn(label.rect(), kTransposeColumn);
  label->wrap = false;
  label->shrinkToFit = true;
  engine::Text* caption = label;
  for (const auto& [name, column, glyph, step] :
       {std::tuple{"transpose_down", kTransposeDownColumn, "\u25C0", -1},
        std::tuple{"transpose_up", kTransposeUpColumn, "\u25B6", 1}}) {
    const engine::ui::MadeButton button = MakeStripButton(strip, name, column, glyph);
    button->onClick.Add([&songs, caption, step = step] {
      PracticeOptions::SetTranspose(songs.practice.transpose + step);
      if (PracticeOptions::Transpose() == songs.practice.transpose) return;  // at its end
      songs.practice.transpose = PracticeOptions::Transpose();
      caption->text = TransposeCaption(songs.practice.transpose);
      if (songs.isPlay) {
        const int song = songs.currentId;
        songs.LoadTrainingTrack(song);  // stops it
        songs.LoadTrainingTrack(song);
      }
    });
  }
}

// A window over the panel area's middle; the keys below stay in sight and in reach.
PracticeSummary* BuildSummary(const InstrumentScreen& screen, SceneObject& tools) {
  const auto box =
      engine::ui::MakeImage("practice_summary", screen.panelArea->sceneObject(), Color::White(),
                            engine::Sprite::RoundedBox("practice_summary", 20, kWindowFace));
  box.rect().SetAnchors({0.3f, 0.08f}, {0.7f, 0.92f});
  box->takesPointer = false;
  box->node().MoveFirst();
  const auto text = engine::ui::MakeText("summary_text", box.object(), "", kSummaryFont, kLightInk);
  text.rect().Stretch(kInset);
  text->shrinkToFit = true;
  box.object().SetActiveOwn(false);
  auto* summary = tools.AddComponent<PracticeSummary>();
  summary->box = &box.object();
  summary->text = text;
  return summary;
}

}  // namespace

void BuildPracticeView(const InstrumentScreen& screen, const KeyboardView& keyboard,
                       const SongsView& songs, const PanelsView& panels) {
  CoreMidi& midi = *songs.songs;
  SceneObject* tools = SceneObject::Create("practice_tools");
  PracticeSummary* summary = BuildSummary(screen, *tools);
  summary->coreMidi = &midi;
  summary->coreAudio = keyboard.keyboard;

  UiRect* area = engine::ui::MakeRect("note_view", screen.panelArea->sceneObject());
  area->Stretch();
  area->node().MoveFirst();  // under the summary and the panels, which slide in over it
  auto* view = area->sceneObject().AddComponent<NoteView>();
  view->takesPointer = false;
  view->coreMidi = &midi;
  view->coreAudio = keyboard.keyboard;

  UiRect* staffArea = engine::ui::MakeRect("staff_view", screen.panelArea->sceneObject());
  staffArea->Stretch();
  staffArea->node().MoveFirst();
  auto* staff = staffArea->sceneObject().AddComponent<StaffView>();
  staff->takesPointer = false;
  staff->coreMidi = &midi;
  staff->paperColor = kPaper;
  staff->inkColor = kInk;

  auto* status = SceneObject::Create("songs_status")->AddComponent<SongsTabStatus>();
  status->coreMidi = &midi;
  status->tabLabel = panels.songs.open.caption;

  auto* labels = tools->AddComponent<KeyLabels>();
  labels->coreAudio = keyboard.keyboard;
  labels->computerKeys = KeyCaps();
  auto* preview = tools->AddComponent<NotePreview>();
  preview->coreMidi = &midi;
  preview->coreAudio = keyboard.keyboard;

  UiRect& strip = *songs.options;
  BuildChoice(strip, "notes_toggle", kNotesColumn, 3, &PracticeOptions::NoteDisplay,
              &PracticeOptions::SetNoteDisplay, &NotesCaption, [view, staff](int shown) {
                view->sceneObject().SetActiveOwn(shown == PracticeOptions::kFallingNotes);
                staff->sceneObject().SetActiveOwn(shown == PracticeOptions::kStaffNotes);
              });
  BuildSwitch(strip, "preview_toggle", kPreviewColumn, TextFor("practice_preview", "Preview"),
              PracticeOptions::PREVIEW, [preview](bool on) { preview->SetEnabled(on); });
  BuildSwitch(strip, "feedback_toggle", kFeedbackColumn, TextFor("practice_feedback", "Feedback"),
              PracticeOptions::FEEDBACK, [summary](bool on) { summary->SetEnabled(on); });
  BuildChoice(strip, "labels_choice", kLabelsColumn, 3, &PracticeOptions::KeyLabels,
              &PracticeOptions::SetKeyLabels, &LabelsCaption,
              [labels](int kind) { labels->SetKind(static_cast<KeyLabels::Kind>(kind)); });
  // A song in training follows a new choice of hands from its next group on.
  BuildChoice(strip, "hands_choice", kHandsColumn, 3, &PracticeOptions::Hands,
              &PracticeOptions::SetHands, &HandsCaption,
              [&midi](int channel) { midi.practice.trainedChannel = channel; });
  auto* loop = tools->AddComponent<PracticeLoop>();
  loop->coreMidi = &midi;
  // Set while a song trains, the loop starts at the player's bar; set before, at the first.
  BuildChoice(strip, "loop_choice", kLoopColumn,
              static_cast<int>(PracticeOptions::kLoopBars.size()), &PracticeOptions::Loop,
              &PracticeOptions::SetLoop, &LoopCaption,
              [loop](int choice) { loop->SetBars(PracticeOptions::kLoopBars[choice]); });
  auto* metronome = tools->AddComponent<Metronome>();
  metronome->coreMidi = &midi;
  BuildSwitch(strip, "metronome_toggle", kMetronomeColumn,
              TextFor("practice_metronome", "Metronome"), PracticeOptions::METRONOME,
              [metronome](bool on) { metronome->SetEnabled(on); });
  // The beats a minute with no song; a song beats its own time.
  BuildChoice(strip, "metronome_tempo", kBeatsColumn,
              static_cast<int>(PracticeOptions::kMetronomeTempos.size()),
              &PracticeOptions::MetronomeTempo, &PracticeOptions::SetMetronomeTempo, &BeatsCaption,
              [metronome](int choice) {
                metronome->freeTempo = PracticeOptions::kMetronomeTempos[choice];
              });
  BuildTempoSlider(strip, midi);
  BuildTransposition(strip, midi);
  auto* playAlong = tools->AddComponent<PlayAlong>();
  playAlong->coreMidi = &midi;
  summary->playAlong = playAlong;
  BuildSwitch(strip, "play_along_toggle", kPlayAlongColumn,
              TextFor("practice_play_along", "Play along"), PracticeOptions::PLAY_ALONG,
              [playAlong](bool on) { playAlong->SetEnabled(on); });
}

}  // namespace pianino
