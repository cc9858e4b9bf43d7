// The keyboard's part of the instrument screen: two octaves of keys laid out as on a piano, the
// voices' parent, the effect and octave steppers, the keyboard's components and the analytics
// bridge.
#include <array>
#include <functional>
#include <string>

#include "analytics/analitics_bridge.h"
#include "app/instrument_scene/instrument_scene.h"
#include "app/instrument_scene/key_pictures.h"
#include "engine/ui/builders.h"
#include "instrument/computer_keys.h"
#include "instrument/core_audio.h"

namespace pianino {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::UiRect;
using KeyPictures = std::array<std::shared_ptr<engine::Sprite>, 6>;

constexpr float kFallboardShare = 0.045f;  // of the keyboard band, the felt strip above the keys
constexpr float kWhiteGap = 1.5f;          // canvas units on each side of a white key
constexpr float kBlackHalfWidth = 0.29f;   // in white-key widths
constexpr float kBlackShare = 0.63f;       // of the keys' height, from the top

// Where each black key's centre sits, in white-key widths from the octave's left edge: as on a
// piano, the pairs and the triple lean away from the gaps between them.
struct BlackKey {
  const char* note;
  float centre;
};
constexpr BlackKey kBlackKeys[] = {
    {"c#", 0.92f}, {"d#", 2.08f}, {"f#", 3.9f}, {"g#", 5.0f}, {"a#", 6.1f}};
constexpr const char* kWhiteNotes[] = {"c", "d", "e", "f", "g", "a", "b"};

engine::Image* MakeKey(const std::string& note, SceneObject& octave,
                       const std::shared_ptr<engine::Sprite>& picture) {
  return engine::ui::MakeImage("btn_" + note, octave, Color::White(), picture);
}

// White keys first: later siblings draw over and are hit before earlier ones, so the black keys
// stay on top.
void BuildOctave(const std::string& name, SceneObject& keyboardArea, float left,
                 const KeyPictures& pictures) {
  UiRect* octave = engine::ui::MakeRect(name, keyboardArea);
  octave->SetAnchors({left, 0}, {left + 0.5f, 1 - kFallboardShare});
  const float whites = static_cast<float>(std::size(kWhiteNotes));
  for (int i = 0; i < static_cast<int>(whites); ++i) {
    engine::Image* key =
        MakeKey(kWhiteNotes[i], octave->sceneObject(), pictures[CoreAudio::kWhiteNormal]);
    static_cast<UiRect&>(key->transform())
        .SetAnchors({i / whites, 0}, {(i + 1) / whites, 1}, {kWhiteGap, 0}, {-kWhiteGap, 0});
  }
  for (const BlackKey& black : kBlackKeys) {
    engine::Image* key =
        MakeKey(black.note, octave->sceneObject(), pictures[CoreAudio::kBlackNormal]);
    static_cast<UiRect&>(key->transform())
        .SetAnchors({(black.centre - kBlackHalfWidth) / whites, 1 - kBlackShare},
                    {(black.centre + kBlackHalfWidth) / whites, 1});
  }
}

void BuildFallboard(SceneObject& keyboardArea) {
  engine::Image* felt = engine::ui::MakeImage("fallboard", keyboardArea, Color::Rgb(110, 22, 30));
  static_cast<UiRect&>(felt->transform()).SetAnchors({0, 1 - kFallboardShare}, {1, 1});
  felt->takesPointer = false;
}

// "[<] label [>]" at `x` canvas units from the top bar's left edge; gives the label.
engine::Text* BuildStepper(SceneObject& topBar, const std::string& name, float x, float labelWidth,
                           const std::string& previous, const std::string& next,
                           const std::string& label, const std::string& text,
                           const std::function<void(bool)>& step) {
  constexpr float kArrow = 84, kSpacing = 10, kHeight = 84;
  UiRect* stepper = engine::ui::MakeRect(name, topBar);
  stepper->Place({0, 0.5f}, {2 * (kArrow + kSpacing) + labelWidth, kHeight}, {x, 0});
  const auto arrowPicture = engine::Sprite::RoundedBox("arrow", 18, Color::Rgb(64, 71, 84));
  const auto makeArrow = [&](const std::string& arrowName, const char* glyph, float anchor,
                             bool side) {
    engine::Button* arrow = engine::ui::MakeButton(arrowName, stepper->sceneObject(), glyph,
                                                   Color::White(), arrowPicture);
    static_cast<UiRect&>(arrow->transform()).Place({anchor, 0.5f}, {kArrow, kArrow});
    arrow->GetComponent<engine::Image>()->type = engine::Image::Type::Sliced;
    arrow->transform().Find("label")->sceneObject().GetComponent<engine::Text>()->color =
        Color::Rgb(230, 233, 240);
    arrow->onClick.Add([step, side] { step(side); });
  };
  makeArrow(previous, "◀", 0, false);
  makeArrow(next, "▶", 1, true);
  engine::Text* shown = engine::ui::MakeText(label, stepper->sceneObject(), text, 40);
  static_cast<UiRect&>(shown->transform())
      .SetAnchors({0, 0}, {1, 1}, {kArrow + kSpacing, 0}, {-(kArrow + kSpacing), 0});
  return shown;
}

}  // namespace

void BuildKeyboardView(const InstrumentScreen& screen) {
  const KeyPictures pictures = PaintKeyPictures();
  BuildFallboard(*screen.keyboardArea);
  BuildOctave("left_octave", *screen.keyboardArea, 0.0f, pictures);
  BuildOctave("right_octave", *screen.keyboardArea, 0.5f, pictures);
  SceneObject::Create("player_main");

  SceneObject* holder = SceneObject::Create("keyboard");
  auto* keyboard = holder->AddComponent<CoreAudio>();
  holder->AddComponent<ComputerKeys>();
  keyboard->spritesKey = pictures;
  const engine::Ref<CoreAudio> played = keyboard;
  keyboard->namePreset =
      BuildStepper(*screen.topBar, "effect", 30, 230, "effect_prev", "effect_next", "effect_label",
                   std::string(CoreAudio::name_effects[CoreAudio::effectID]), [played](bool side) {
                     if (played) played->SetEffect(side);
                   });
  keyboard->numberOctave =
      BuildStepper(*screen.topBar, "octave", 470, 90, "octave_down", "octave_up", "octave_label",
                   std::to_string(CoreAudio::octaveID), [played](bool side) {
                     if (played) played->_setOctave(side);
                   });

  SceneObject::Create("AnaliticsBridge")->AddComponent<AnaliticsBridge>();
}

}  // namespace pianino
