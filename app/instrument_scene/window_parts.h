#pragma once
// The parts that the instrument screen's windows (help, MIDI devices) are made of: a dimmed
// screen with a box in the middle, texts and buttons placed from the box's top-left corner.

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/builders.h"
#include "engine/ui/color.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace pianino {

struct WindowFrame {
  engine::SceneObject* window = nullptr;  // over the whole screen; hide it to close the window
  engine::SceneObject* box = nullptr;     // what the window shows, `width` by `height`
};

// prefix + "_window" with prefix + "_shade", which takes every pointer so that nothing under the
// window plays while it is open, and prefix + "_box" centred in the screen's safe area (prefix +
// "_frame"), scaled down where the area is smaller than the box.
WindowFrame MakeWindow(engine::SceneObject& canvas, const std::string& prefix, float width,
                       float height);

// Places `rect` by its top-left corner, `top` down from the top of its parent.
void PlaceFromTop(engine::UiRect& rect, float left, float top, float width, float height);

engine::ui::Made<engine::Text> Label(engine::SceneObject& parent, const std::string& name,
                                     const std::string& text, int size, engine::Color color,
                                     engine::TextAnchor alignment);

// A text placed from the top of `box`, its font lowered where it would not fit the box.
engine::Text& TextAt(engine::SceneObject& box, const std::string& name, const std::string& text,
                     int size, engine::Color color, float left, float top, float width,
                     float height, engine::TextAnchor alignment = engine::TextAnchor::TopLeft);

engine::ui::MadeButton WindowButton(engine::SceneObject& box, const std::string& name,
                                    const std::string& label, engine::Color face,
                                    engine::Color ink);

}  // namespace pianino
