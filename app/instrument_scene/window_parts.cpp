/*
 * Builds the pieces of a modal window on a canvas and hands back pointers or handles to what the
 * scene holds. MakeWindow comes first, since its box is the parent that the text and button
 * helpers are given. TextAt goes through Label for the text itself and PlaceFromTop for its place,
 * so positions are measured down from the parent's top edge.
 */
#include "app/instrument_scene/window_parts.h"

#include "app/instrument_scene/palette.h"
#include "layout/safe_area_layout.h"
#include "layout/scale_to_fit.h"

namespace pianino {

using engine::Color;
using engine::SceneObject;

namespace {
constexpr float kFrameMargin = 8;  // the least room round a box
}  // namespace

// Nests window, then shade and frame side by side, then the box inside the frame. Because the
// shade hangs from the window and not from the frame, it covers the whole screen while the box
// stays within the safe area.
WindowFrame MakeWindow(SceneObject& canvas, const std::string& prefix, float width, float height) {
  engine::UiRect* window = engine::ui::MakeRect(prefix + "_window", canvas);
  window->Stretch();
  engine::ui::MakeImage(prefix + "_shade", window->sceneObject(), Color{0, 0, 0, 0.6f})
      .rect()
      .Stretch();
  // The box keeps inside the screen's safe area, smaller where the area is smaller than it.
  engine::UiRect* frame = engine::ui::MakeRect(prefix + "_frame", window->sceneObject());
  frame->Stretch();
  auto* safe = frame->sceneObject().AddComponent<SafeAreaLayout>();
  // The cast is unchecked, so `canvas` must be an object whose node really is a UiRect.
  safe->canvas = static_cast<engine::UiRect*>(&canvas.node());
  safe->offer = frame;
  const auto box = engine::ui::MakeImage(
      prefix + "_box", frame->sceneObject(), Color::White(),
      engine::Sprite::RoundedBox(prefix + "_box", 24, palette::kWindowFace, palette::kRing, 2));
  box.rect().Place({0.5f, 0.5f}, {width, height});
  box.object().AddComponent<ScaleToFit>()->margin = kFrameMargin;
  // The frame is not returned; hiding the window object takes the shade, frame and box with it.
  return {&window->sceneObject(), &box.object()};
}

// Offsets grow upwards from the top-left anchor, hence the minus: left 24 and top 20 become the
// offset {24, -20}.
void PlaceFromTop(engine::UiRect& rect, float left, float top, float width, float height) {
  rect.Place({0, 1}, {width, height}, {left, -top});
}

engine::ui::Made<engine::Text> Label(SceneObject& parent, const std::string& name,
                                     const std::string& text, int size, Color color,
                                     engine::TextAnchor alignment) {
  const auto label = engine::ui::MakeText(name, parent, text, size, color);
  label->alignment = alignment;
  return label;
}

// The returned reference is to the Text in the scene, so callers can go on adjusting it after the
// local handle is gone.
engine::Text& TextAt(SceneObject& box, const std::string& name, const std::string& text, int size,
                     Color color, float left, float top, float width, float height,
                     engine::TextAnchor alignment) {
  const auto label = Label(box, name, text, size, color, alignment);
  PlaceFromTop(label.rect(), left, top, width, height);
  // Texts run longer in some languages, and right-to-left scripts set taller lines.
  label->shrinkToFit = true;
  return *label;
}

engine::ui::MadeButton WindowButton(SceneObject& box, const std::string& name,
                                    const std::string& label, Color face, Color ink) {
  // The face colour goes into the sprite, while the button's own colour stays white.
  const engine::ui::MadeButton button = engine::ui::MakeButton(
      name, box, label, Color::White(), engine::Sprite::RoundedBox(name, 18, face));
  button.label()->color = ink;
  button.label()->fontSize = 28;
  return button;
}

}  // namespace pianino
