// The songs' part of the instrument screen: the panel songs_panel over the panel area with the
// scrolling list whose content, parentMidiFiles, receives one row per song; the row template
// (a whole-row button with the state picture, the "N. Title" label, the best pass, the loading
// label, the two buttons that choose an imported song's hands, and the star and remove button
// that the player's own songs show, the button asking before it removes); the object that holds
// CoreMidi, linked to the keyboard, with the mark and scroll that show a song just imported; and
// under the list, the strip of the practice options.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/instrument_scene/ask_first.h"
#include "app/instrument_scene/imported_song_shown.h"
#include "app/instrument_scene/instrument_scene.h"
#include "app/instrument_scene/localized_label.h"
#include "app/instrument_scene/palette.h"
#include "app/instrument_scene/panel_frame.h"
#include "engine/ui/builders.h"
#include "engine/ui/layout_element.h"
#include "instrument/core_audio.h"
#include "instrument/core_midi.h"
#include "instrument/training_track_panel.h"
#include "practice/practice_summary.h"

namespace pianino {

namespace {

using namespace palette;

using engine::Color;
using engine::SceneObject;

constexpr float kRowHeight = 48;
constexpr float kRowSpacing = 6;
constexpr float kStateSize = 36;
constexpr float kLoadingWidth = 340;
constexpr float kOwnSlot = 56;        // the star, then the remove button, at the row's right end
constexpr float kConfirmWidth = 220;  // the remove button while it asks
constexpr engine::Color kImportedTint =
    engine::Color::Rgb(255, 222, 150);  // the song just imported
constexpr float kHandWidth = 230;       // each of an imported song's hands, left of the best pass
constexpr float kHandGap = 8;
constexpr int kHandFontSize = 24;
// The hands' buttons in the note view's colours of the two channels.
const Color kRightHandTint = Color::Rgb(96, 186, 255);
const Color kLeftHandTint = Color::Rgb(255, 170, 70);
constexpr int kFontSize = 28;
constexpr float kOptionsHeight = 136;  // two rows of options
constexpr float kBestWidth = 300;
constexpr int kBestFontSize = 26;

// A play triangle for a song at rest and a stop square for the song being trained, so that the
// row in training reads at a glance; a finished song's check mark is PaintDonePicture's.
std::shared_ptr<engine::Sprite> PaintStatePicture(const std::string& name, bool playing) {
  constexpr int kSize = 48;
  constexpr float kHalf = kSize / 2.0f, kMark = 15;
  const Color ink = playing ? kAlert : kIconInk;
  return engine::Sprite::Paint(name, kSize, kSize, [=](int x, int y) {
    const float dx = x + 0.5f - kHalf, dy = y + 0.5f - kHalf;
    if (playing) return std::max(std::abs(dx), std::abs(dy)) < kMark ? ink : Color::Clear();
    // Pointing right: the triangle narrows from its left edge to its tip.
    const bool inside = dx > -kMark && dx < kMark && std::abs(dy) < (kMark - dx) / 2.0f;
    return inside ? ink : Color::Clear();
  });
}

// The × of a player's song, which asks "Remove?" before the song goes.
engine::Button* BuildRemoveButton(SceneObject& row) {
  const auto remove = engine::ui::MakeButton("remove", row, "[song_remove_confirm]", kAlert);
  remove.rect().Place({1, 0.5f}, {kStateSize, kStateSize}, {-kInset, 0});
  const auto question = remove.label();
  question->color = kPaper;
  question->wrap = false;
  question.rect().Place({1, 0.5f}, {kConfirmWidth, kStateSize}, {0, 0});
  LocalizeLabel(*question);
  const auto ask = engine::ui::MakeButton("ask", remove.object(), "\u00D7", kPaper);
  ask.rect().Stretch(0);
  auto* asker = remove.object().AddComponent<AskFirst>();
  asker->ask = ask;
  asker->question = &question.object();
  asker->confirmWidth = kConfirmWidth;
  return remove;
}

// A check mark: the short stroke down to the right, then the long one up to the right.
std::shared_ptr<engine::Sprite> PaintDonePicture() {
  constexpr int kSize = 48;
  constexpr float kStroke = 3.5f;
  const auto nearSegment = [](float x, float y, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - x0 - t * dx, y - y0 - t * dy) < kStroke;
  };
  return engine::Sprite::Paint("song_done", kSize, kSize, [=](int x, int y) {
    const float px = x + 0.5f, py = y + 0.5f;
    const bool inside = nearSegment(px, py, 10, 25, 20, 35) || nearSegment(px, py, 20, 35, 39, 13);
    return inside ? kIconInk : Color::Clear();
  });
}

// The row every song's row is copied from; kept inactive so that it never shows.
TrainingTrackPanel* BuildRowTemplate(SceneObject& panel) {
  SceneObject& row = engine::ui::MakeImage("track_row_template", panel, Color::White(),
                                           engine::Sprite::RoundedBox("row", 14, kPaper))
                         .object();
  row.AddComponent<engine::LayoutElement>()->preferredHeight = kRowHeight;
  auto* track = row.AddComponent<TrainingTrackPanel>();
  track->trackMainButton = row.AddComponent<engine::Button>();

  const auto state = engine::ui::MakeImage("state", row);
  state.rect().Place({0, 0.5f}, {kStateSize, kStateSize}, {kInset, 0});
  state->takesPointer = false;  // the whole row takes the click
  track->playButtonImage = state;
  track->normalImage = PaintStatePicture("song_play", false);
  track->playingImage = PaintStatePicture("song_stop", true);
  track->doneImage = PaintDonePicture();
  state->sprite = track->normalImage;

  const auto name = engine::ui::MakeText("name", row, "", kFontSize, kInk);
  name->alignment = engine::TextAnchor::MiddleLeft;
  name->wrap = false;
  name.rect().SetAnchors({0, 0}, {1, 1}, {2 * kInset + kStateSize, 0},
                         {-kLoadingWidth - kBestWidth - 2 * kOwnSlot - 2 * kHandWidth, 0});
  track->trackNameText = name;
  track->playingColor = kAlert;

  const auto loading = engine::ui::MakeText("loading", row, "", kFontSize, kIconInk);
  loading->alignment = engine::TextAnchor::MiddleRight;
  loading->wrap = false;
  loading->shrinkToFit = true;  // "Done: tap to play freely" in the longer languages
  loading.rect().SetAnchors({1, 0}, {1, 1}, {-kLoadingWidth - 2 * kOwnSlot, 0},
                            {-kInset - 2 * kOwnSlot, 0});
  track->loadingText = loading;

  // The practice summary writes the song's best pass here.
  const auto best = engine::ui::MakeText(std::string(PracticeSummary::BEST_LABEL), row, "",
                                         kBestFontSize, kIconInk);
  best->alignment = engine::TextAnchor::MiddleRight;
  best->wrap = false;
  best.rect().SetAnchors({1, 0}, {1, 1}, {-kLoadingWidth - kBestWidth - 2 * kOwnSlot, 0},
                         {-kLoadingWidth - 2 * kOwnSlot, 0});

  const float handsEnd = -kLoadingWidth - kBestWidth - 2 * kOwnSlot;
  const auto handButton = [&](const char* name, Color tint, float rightEdge) {
    const auto hand = engine::ui::MakeButton(name, row, "", Color::White(),
                                             engine::Sprite::RoundedBox(name, 12, tint));
    hand.rect().Place({1, 0.5f}, {kHandWidth - kHandGap, kStateSize}, {rightEdge, 0});
    hand.label()->fontSize = kHandFontSize;
    hand.label()->color = kInk;
    hand.label()->wrap = false;
    hand.label()->shrinkToFit = true;
    hand.object().SetActiveOwn(false);
    return hand;
  };
  const auto right = handButton("right_hand", kRightHandTint, handsEnd - kHandWidth);
  track->rightHandButton = right;
  track->rightHandText = right.label();
  const auto left = handButton("left_hand", kLeftHandTint, handsEnd);
  track->leftHandButton = left;
  track->leftHandText = left.label();

  const auto own = engine::ui::MakeText("own", row, "\u2605", kFontSize, kAlert);
  own.rect().Place({1, 0.5f}, {kOwnSlot, kRowHeight}, {-kInset - kOwnSlot, 0});
  track->ownMark = &own.object();
  track->removeButton = BuildRemoveButton(row);

  row.SetActiveOwn(false);
  return track;
}

}  // namespace

SongsView BuildSongsView(const InstrumentScreen& screen, const KeyboardView& keyboard) {
  const auto panel = MakePanelFace(screen, "songs_panel");
  SceneObject& rows = MakePanelList(panel.object(), "songs_list", "parentMidiFiles", kRowSpacing);
  // The practice options take a strip under the list.
  auto& list = static_cast<engine::UiRect&>(*rows.node().parent());
  list.SetOffsetMin(list.offsetMin() + engine::Point{0, kOptionsHeight});
  engine::UiRect* options = engine::ui::MakeRect("practice_options", panel.object());
  options->SetAnchors({0, 0}, {1, 0}, {kInset, kInset / 2}, {-kInset, kOptionsHeight});

  auto* songs = SceneObject::Create("core_midi")->AddComponent<CoreMidi>();
  songs->parentMidiFiles = &rows;
  songs->trackRowTemplate = BuildRowTemplate(panel.object());
  songs->coreAudio = keyboard.keyboard;
  auto* shown = songs->sceneObject().AddComponent<ImportedSongShown>();
  shown->rows = &rows;
  shown->chosenTint = kImportedTint;
  return {&panel.rect(), songs, options};
}

}  // namespace pianino
