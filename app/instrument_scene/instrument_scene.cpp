#include "app/instrument_scene/instrument_scene.h"

#include <string>

#include "engine/ui/builders.h"
#include "engine/ui/rect_mask.h"

namespace pianino {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::UiRect;

constexpr float kKeyboardShare = 0.54f;  // of the screen's height, from the bottom
constexpr float kTopBarShare = 0.11f;

SceneObject* Band(const std::string& name, SceneObject& canvas, float bottom, float top,
                  Color color) {
  engine::Image* band = engine::ui::MakeImage(name, canvas, color);
  static_cast<UiRect&>(band->transform()).SetAnchors({0, bottom}, {1, top});
  // Only what lies on a band takes pointers.
  band->takesPointer = false;
  return &band->sceneObject();
}

}  // namespace

void BuildInstrumentScene() {
  // Texts follow the screen's height; the keys stretch with its width.
  SceneObject* canvas = engine::ui::MakeCanvas("Canvas", {1920, 1080}, 1.0f);
  InstrumentScreen screen;
  screen.canvas = canvas;
  // Shows where CorrectHelp shrinks the bands on a large screen, in the keyboard's colour.
  Band("backdrop", *canvas, 0, 1, Color::Rgb(16, 17, 20));
  screen.keyboardArea = Band("keyboard_area", *canvas, 0, kKeyboardShare, Color::Rgb(16, 17, 20));
  screen.panelArea =
      Band("panel_area", *canvas, kKeyboardShare, 1 - kTopBarShare, Color::Rgb(30, 34, 41));
  // Closed panels wait above the area, out of sight and out of reach.
  screen.panelArea->AddComponent<engine::RectMask>();
  screen.topBar = Band("top_bar", *canvas, 1 - kTopBarShare, 1, Color::Rgb(40, 45, 54));
  BuildKeyboardView(screen);
  BuildRecorderView(screen);
  BuildSongsView(screen);
  BuildRecordsView(screen);
  BuildChordsView(screen);
  BuildPanelsView(screen);
}

}  // namespace pianino
