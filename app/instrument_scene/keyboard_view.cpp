// The keyboard's part of the instrument screen: two octaves of keys laid out as on a piano, the
// voices' parent, the effect and octave steppers, the keyboard's components and the analytics
// bridge.
#include <functional>
#include <string>

#include "analytics/analitics_bridge.h"
#include "app/instrument_scene/instrument_scene.h"
#include "app/instrument_scene/key_pictures.h"
#include "app/instrument_scene/octave_layout.h"
#include "app/instrument_scene/palette.h"
#include "engine/ui/builders.h"
#include "instrument/computer_keys.h"
#include "instrument/core_audio.h"
#include "instrument/midi_keys.h"
#include "instrument/midi_out.h"
#include "services/button_logger.h"

namespace pianino {

namespace {

using namespace palette;

using engine::Color;
using engine::SceneObject;
using engine::UiRect;

constexpr float kFallboardShare = 0.045f;  // of the keyboard band, the felt strip above the keys
constexpr float kWhiteGap = 1.5f;          // canvas units on each side of a white key

void BuildOctave(const std::string& name, UiRect& keyboardArea, float left,
                 const KeyPictures& pictures) {
  UiRect* octave = engine::ui::MakeRect(name, keyboardArea.sceneObject());
  octave->SetAnchors({left, 0}, {left + 0.5f, 1 - kFallboardShare});
  for (const OctaveKey& key : OctaveKeys()) {
    const auto picture = pictures[key.black ? CoreAudio::kBlackNormal : CoreAudio::kWhiteNormal];
    const float gap = key.black ? 0 : kWhiteGap;
    engine::ui::MakeImage(std::string("btn_") + key.note, octave->sceneObject(), Color::White(),
                          picture)
        .rect()
        .SetAnchors(key.anchorMin, key.anchorMax, {gap, 0}, {-gap, 0});
  }
}

void BuildFallboard(UiRect& keyboardArea) {
  const auto felt = engine::ui::MakeImage("fallboard", keyboardArea.sceneObject(), kFelt);
  felt.rect().SetAnchors({0, 1 - kFallboardShare}, {1, 1});
  felt->takesPointer = false;
}

// What makes a stepper: its object's name, the names of its parts, what it shows first and what
// a press of either arrow does (true for the right one).
struct StepperParts {
  std::string name;
  std::string previous;
  std::string next;
  std::string label;
  std::string text;
  std::function<void(bool)> step;
};

// "[<] label [>]" in the top bar, as wide as the bar's layout makes it: the arrows keep their
// size at the ends and the label takes what lies between.
BarControl BuildStepper(UiRect& topBar, const StepperParts& parts) {
  constexpr float kArrow = 84, kSpacing = 10, kHeight = 84;
  UiRect* stepper = engine::ui::MakeRect(parts.name, topBar.sceneObject());
  stepper->Place({0, 0.5f}, {2 * (kArrow + kSpacing), kHeight});
  const auto arrowPicture = engine::Sprite::RoundedBox("arrow", 18, kControlFace);
  const auto makeArrow = [&](const std::string& arrowName, const char* glyph, float anchor,
                             bool side) {
    const engine::ui::MadeButton arrow = engine::ui::MakeButton(
        arrowName, stepper->sceneObject(), glyph, Color::White(), arrowPicture);
    arrow.rect().Place({anchor, 0.5f}, {kArrow, kArrow});
    arrow.label()->color = kLightInk;
    arrow->onClick.Add([step = parts.step, side] { step(side); });
  };
  makeArrow(parts.previous, "◀", 0, false);
  makeArrow(parts.next, "▶", 1, true);
  const auto shown = engine::ui::MakeText(parts.label, stepper->sceneObject(), parts.text, 40);
  shown.rect().SetAnchors({0, 0}, {1, 1}, {kArrow + kSpacing, 0}, {-(kArrow + kSpacing), 0});
  return {stepper, shown};
}

// Over the octave's number, where six quick taps never happen while playing, an unseen area
// opens the log console.
void BuildConsoleTap(SceneObject& octaveNumber) {
  const engine::ui::MadeButton tap = engine::ui::MakeButton("console_tap", octaveNumber, "");
  tap.rect().Stretch();
  tap.object().AddComponent<ButtonLogger>();
}

}  // namespace

KeyboardView BuildKeyboardView(const InstrumentScreen& screen) {
  const KeyPictures& pictures = SharedKeyPictures();
  BuildFallboard(*screen.keyboardArea);
  BuildOctave("left_octave", *screen.keyboardArea, 0.0f, pictures);
  BuildOctave("right_octave", *screen.keyboardArea, 0.5f, pictures);
  SceneObject::Create("player_main");

  SceneObject* holder = SceneObject::Create("keyboard");
  auto* keyboard = holder->AddComponent<CoreAudio>();
  holder->AddComponent<ComputerKeys>();
  holder->AddComponent<MidiKeys>();
  holder->AddComponent<MidiOut>();
  keyboard->spritesKey = pictures;
  const engine::Ref<CoreAudio> played = keyboard;
  KeyboardView view;
  view.keyboard = keyboard;
  view.effect = BuildStepper(*screen.topBar,
                             {"effect", "effect_prev", "effect_next", "effect_label",
                              CoreAudio::EffectCaption(CoreAudio::effectID), [played](bool side) {
                                if (played) played->SetEffect(side);
                              }});
  view.octave =
      BuildStepper(*screen.topBar, {"octave", "octave_down", "octave_up", "octave_label",
                                    std::to_string(CoreAudio::octaveID), [played](bool side) {
                                      if (played) played->_setOctave(side);
                                    }});
  keyboard->namePreset = view.effect.caption;
  keyboard->namePreset->shrinkToFit = true;
  keyboard->numberOctave = view.octave.caption;
  BuildConsoleTap(view.octave.caption->sceneObject());

  SceneObject::Create("AnaliticsBridge")->AddComponent<AnaliticsBridge>();
  return view;
}

}  // namespace pianino
