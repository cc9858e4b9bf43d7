// The chords' part of the instrument screen: the panel chords_panel over the panel area with
// parentChords (twelve columns row_0 .. row_11, the major button above the minor one, each
// with its chain marker chain_marker_c in the top corner), the side column with the AI switch and
// chain_clear, the unseen buttonAION that a shown chain clicks, the chains' explanation, and the
// object that holds core_chord, linked to the keyboard and the songs. The panels view slides the
// panel in and out.
#include <cctype>
#include <memory>
#include <string>

#include "app/instrument_scene/chain_explanation.h"
#include "app/instrument_scene/instrument_scene.h"
#include "app/instrument_scene/localized_label.h"
#include "app/instrument_scene/palette.h"
#include "app/instrument_scene/panel_frame.h"
#include "engine/ui/builders.h"
#include "instrument/core_audio.h"
#include "instrument/core_chord.h"
#include "instrument/core_midi.h"
#include "localization/text_for.h"

namespace pianino {

namespace {

using namespace palette;

using engine::Color;
using engine::SceneObject;
using engine::UiRect;

constexpr float kGap = 6;          // between chord buttons
constexpr float kSideWidth = 250;  // the column of the AI switch and its buttons
constexpr float kMarkerSize = 40;
constexpr int kFontSize = 34;

constexpr const char* kAiOff = "AI: off";
constexpr const char* kAiOn = "AI: on";

// "C#" for row 1 major, "C#m" for its minor.
std::string ChordName(int row, bool minor) {
  std::string name(CoreAudio::name_notes[row]);
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return minor ? name + "m" : name;
}

// A red disc in the button's top-right corner; its label (child 0) takes the chain number.
SceneObject* BuildMarker(int chord, SceneObject& button,
                         const std::shared_ptr<engine::Sprite>& disc) {
  const auto marker =
      engine::ui::MakeImage("chain_marker_" + std::to_string(chord), button, Color::White(), disc);
  marker.rect().Place({1, 1}, {kMarkerSize, kMarkerSize}, {-kGap, -kGap});
  marker->takesPointer = false;  // the chord button under it takes the click
  engine::ui::MakeText("label", marker.object(), "", 26, kLightInk);
  marker.object().SetActiveOwn(false);
  return &marker.object();
}

// Flat tiles: a sliced rounded box leaves hairline seams between its pieces on rectangles that
// do not fall on whole pixels, as these columns do.
std::shared_ptr<engine::Sprite> Tile(const std::string& name, Color fill) {
  return engine::Sprite::Paint(name, 1, 1, [fill](int, int) { return fill; });
}

std::shared_ptr<engine::Sprite> PaintDisc() {
  constexpr int kSize = 48;
  constexpr float kRadius = kSize / 2.0f;
  return engine::Sprite::Paint("chain_marker", kSize, kSize, [](int x, int y) {
    const float dx = x + 0.5f - kRadius, dy = y + 0.5f - kRadius;
    return dx * dx + dy * dy <= kRadius * kRadius ? kAlert : Color::Clear();
  });
}

void BuildChordRows(SceneObject& panel, core_chord& chords) {
  UiRect* rows = engine::ui::MakeRect("parentChords", panel);
  rows->SetAnchors({0, 0}, {1, 1}, {kInset, kInset}, {-(kSideWidth + kInset), -kInset});
  chords.parentChords = &rows->sceneObject();
  chords.spritesKey = {Tile("chord_normal", kPaper), Tile("chord_chosen", kAccent)};
  const auto disc = PaintDisc();
  constexpr float kColumns = core_chord::kRowCount;
  for (int r = 0; r < core_chord::kRowCount; ++r) {
    UiRect* row = engine::ui::MakeRect("row_" + std::to_string(r), rows->sceneObject());
    row->SetAnchors({r / kColumns, 0}, {(r + 1) / kColumns, 1}, {kGap / 2, 0}, {-kGap / 2, 0});
    for (const bool minor : {false, true}) {
      const engine::ui::MadeButton button =
          engine::ui::MakeButton(minor ? "minor" : "major", row->sceneObject(), ChordName(r, minor),
                                 Color::White(), chords.spritesKey[core_chord::kButtonNormal]);
      const float bottom = minor ? 0.0f : 0.5f;
      button.rect().SetAnchors({0, bottom}, {1, bottom + 0.5f}, {0, kGap / 2}, {0, -kGap / 2});
      button.label()->color = kInk;
      button.label()->fontSize = kFontSize;
      chords.numbersOfChords.push_back(BuildMarker(2 * r + (minor ? 1 : 0), button.object(), disc));
    }
  }
}

engine::ui::MadeButton BuildSideButton(SceneObject& side, const std::string& name,
                                       const std::string& label, float top, float share) {
  const engine::ui::MadeButton button =
      engine::ui::MakeButton(name, side, label, Color::White(), Tile("side_button", kControlFace));
  button.rect().SetAnchors({0, top - share}, {1, top}, {0, kGap}, {0, -kGap});
  button.label()->color = kLightInk;
  button.label()->fontSize = kFontSize;
  return button;
}

// Gives the unseen info button.
engine::Button& BuildSideColumn(SceneObject& panel, core_chord& chords) {
  UiRect* side = engine::ui::MakeRect("chords_side", panel);
  side->SetAnchors({1, 0}, {1, 1}, {-kSideWidth, kInset}, {-kInset, -kInset});
  const engine::Ref<core_chord> chosen = &chords;
  const engine::ui::MadeButton ai =
      BuildSideButton(side->sceneObject(), "ai_switch", TextFor("ai_off", kAiOff), 1.0f, 0.5f);
  engine::Text* aiLabel = ai.label();
  aiLabel->shrinkToFit = true;
  ai->onClick.Add([chosen, aiLabel] {
    if (!chosen) return;
    chosen->SetIsAI(!chosen->isAI);
    aiLabel->text = chosen->isAI ? TextFor("ai_on", kAiOn) : TextFor("ai_off", kAiOff);
  });
  const engine::ui::MadeButton clear =
      BuildSideButton(side->sceneObject(), "chain_clear", "[chain_clear]", 0.5f, 0.5f);
  LocalizeLabel(*clear.label());
  clear->onClick.Add([chosen] {
    if (chosen) chosen->ResetNumbersChords();
  });
  // Only a shown chain clicks it, to bring the explanation the first time; it stays active,
  // for what binds to it starts with its object, but shows and takes nothing.
  const engine::ui::MadeButton info = engine::ui::MakeButton("buttonAION", side->sceneObject(), "");
  info.image()->color = Color::Clear();
  info.image()->takesPointer = false;
  chords.buttonAION = info;
  return *info;
}

}  // namespace

ChordsView BuildChordsView(const InstrumentScreen& screen, const KeyboardView& keyboard,
                           const SongsView& songs) {
  const auto face = MakePanelFace(screen, "chords_panel");
  SceneObject& panel = face.object();

  auto* chords = SceneObject::Create("core_chord")->AddComponent<core_chord>();
  chords->cAudio = keyboard.keyboard;
  chords->coreMidi = songs.songs;
  songs.songs->coreChord = chords;
  BuildChordRows(panel, *chords);
  engine::Button& info = BuildSideColumn(panel, *chords);
  BuildChainExplanation(panel, info);  // last, over the chords
  return {&face.rect(), chords};
}

}  // namespace pianino
