// The help window of the instrument screen: a "?" in the top bar opens it over the whole screen,
// and its close button hides it again, so that closed it covers nothing. It shows which computer
// keys play which piano keys as a picture of the keyboard, the arrows, how songs and chords
// work, the version, a link to the project's pages and the credits.
#include <string>

#include "app/instrument_scene/instrument_scene.h"
#include "app/instrument_scene/key_caps.h"
#include "app/instrument_scene/octave_layout.h"
#include "app/instrument_scene/palette.h"
#include "app/instrument_scene/window_parts.h"
#include "engine/platform/platform.h"
#include "engine/ui/builders.h"
#include "instrument/escape_key.h"
#include "localization/composite_format.h"
#include "localization/localizator.h"
#include "pianino/build_config.h"
#include "startup/ril_app_params_inside.h"

namespace pianino {

namespace {

using namespace palette;

using engine::Color;
using engine::SceneObject;
using engine::TextAnchor;
using engine::UiRect;

// The window's size in canvas units: the canvas is at least 1080 high and, on landscape screens,
// 1440 wide; a window narrower than that shrinks it.
constexpr float kWidth = 1360, kHeight = 1000;
constexpr float kMargin = 40;
constexpr float kColumn = (kWidth - 3 * kMargin) / 2;  // of the two explanations side by side
constexpr float kCap = 64;                             // an arrow key's cap

std::string Text(const std::string& key) {
  return Localizator::GetString(key);
}

// One octave of the picture: the keyboard's own key pictures, each with the cap of the computer
// key that plays it.
void BuildOctavePicture(UiRect& picture, const std::string& name, int firstKey, float left,
                        const CoreAudio& keyboard) {
  const auto caps = KeyCaps();
  UiRect* octave = engine::ui::MakeRect(name, picture.sceneObject());
  octave->SetAnchors({left, 0}, {left + 0.5f, 1}, {2, 0}, {-2, 0});
  for (const OctaveKey& key : OctaveKeys()) {
    const auto face =
        keyboard.spritesKey[key.black ? CoreAudio::kBlackNormal : CoreAudio::kWhiteNormal];
    const auto image = engine::ui::MakeImage(key.note, octave->sceneObject(), Color::White(), face);
    image.rect().SetAnchors(key.anchorMin, key.anchorMax, {key.black ? 0.0f : 1.5f, 0},
                            {key.black ? 0.0f : -1.5f, 0});
    image->takesPointer = false;
    const auto label =
        Label(image.object(), "cap", caps[firstKey + key.semitone], key.black ? 26 : 34,
              key.black ? kLightInk : kInk, TextAnchor::MiddleCenter);
    label.rect().SetAnchors({0, 0.04f}, {1, key.black ? 0.36f : 0.26f});
  }
}

// Two caps with arrows and what they do.
void BuildArrowPair(SceneObject& box, const std::string& name, const char* first,
                    const char* second, const std::string& meaning, float left, float top) {
  const auto capPicture = engine::Sprite::RoundedBox("help_cap", 10, kPaper, kRing, 2);
  float x = left;
  for (const char* glyph : {first, second}) {
    const auto cap = engine::ui::MakeImage(name + "_" + glyph, box, Color::White(), capPicture);
    PlaceFromTop(cap.rect(), x, top, kCap, kCap);
    cap->takesPointer = false;
    Label(cap.object(), "glyph", glyph, 30, kIconInk, TextAnchor::MiddleCenter);
    x += kCap + 10;
  }
  TextAt(box, name, meaning, 28, kLightInk, x + 10, top, kColumn - (x + 10 - left), kCap,
         TextAnchor::MiddleLeft);
}

SceneObject& BuildWindow(SceneObject& canvas, const CoreAudio& keyboard) {
  const WindowFrame frame = MakeWindow(canvas, "help", kWidth, kHeight);
  SceneObject& inside = *frame.box;

  TextAt(inside, "help_name", "Pianino", 52, kLightInk, kMargin, 28, 600, 64,
         TextAnchor::MiddleLeft);
  TextAt(inside, "help_version", FormatText(Text("help_version"), {build::kVersion}), 26, kQuietInk,
         kWidth / 2, 28, kWidth / 2 - kMargin, 64, TextAnchor::MiddleRight);
  TextAt(inside, "help_about", Text("help_about"), 26, kQuietInk, kMargin, 96, kWidth - 2 * kMargin,
         58, TextAnchor::MiddleLeft);

  TextAt(inside, "help_keys_title", Text("help_keys"), 30, kAccent, kMargin, 156,
         kWidth - 2 * kMargin, 52, TextAnchor::MiddleLeft);
  UiRect* picture = engine::ui::MakeRect("help_keys", inside);
  PlaceFromTop(*picture, kMargin, 210, kWidth - 2 * kMargin, 200);
  BuildOctavePicture(*picture, "left", 0, 0.0f, keyboard);
  BuildOctavePicture(*picture, "right", 12, 0.5f, keyboard);
  BuildArrowPair(inside, "help_sound", "◀", "▶", Text("help_sound_keys"), kMargin, 428);
  BuildArrowPair(inside, "help_octave", "▼", "▲", Text("help_octave_keys"), 2 * kMargin + kColumn,
                 428);

  const float second = 2 * kMargin + kColumn;
  TextAt(inside, "help_songs_title", Text("help_songs_title"), 32, kAccent, kMargin, 512, kColumn,
         52, TextAnchor::MiddleLeft);
  TextAt(inside, "help_songs", Text("help_songs_text"), 26, kLightInk, kMargin, 564, kColumn, 224);
  TextAt(inside, "help_chords_title", Text("tab_chords"), 32, kAccent, second, 512, kColumn, 52,
         TextAnchor::MiddleLeft);
  TextAt(inside, "help_chords", Text("help_chords_text"), 26, kLightInk, second, 564, kColumn, 224);
  TextAt(inside, "help_credits", Text("help_credits"), 21, kQuietInk, kMargin, 800,
         kWidth - 2 * kMargin, 96);

  const engine::ui::MadeButton link =
      WindowButton(inside, "help_link", Text("help_link") + "  ↗", kControlFace, kLightInk);
  PlaceFromTop(link.rect(), kMargin, 912, 520, 60);
  const std::string pages = RilAppParamsInside::buildSetting(kProjectPagesSetting);
  link->onClick.Add([pages] { engine::Platform::OpenLink(pages); });
  link.object().SetActiveOwn(!pages.empty());
  const engine::ui::MadeButton close =
      WindowButton(inside, "help_close", Text("help_close"), kAccent, kInk);
  PlaceFromTop(close.rect(), kWidth - kMargin - 260, 912, 260, 60);
  // The window and its buttons go with the scene together.
  SceneObject* shown = frame.window;
  close->onClick.Add([shown] { shown->SetActiveOwn(false); });
  shown->AddComponent<ClosedByEscape>();
  shown->SetActiveOwn(false);
  return *shown;
}

}  // namespace

BarControl BuildHelpView(const InstrumentScreen& screen, const KeyboardView& keyboard) {
  SceneObject* window = &BuildWindow(*screen.canvas, *keyboard.keyboard);
  const engine::ui::MadeButton open =
      engine::ui::MakeButton("help_open", screen.topBar->sceneObject(), "?", Color::White(),
                             engine::Sprite::RoundedBox("help_open", 18, kControlFace));
  open.rect().Place({0, 0.5f}, {84, 84});
  open.label()->color = kLightInk;
  open.label()->fontSize = 44;
  open->onClick.Add([window] { window->SetActiveOwn(true); });
  return {&open.rect(), nullptr};
}

}  // namespace pianino
