#pragma once
// Shorthands for scene builders: each makes one common kind of user-interface object, with its
// RectTransform, under a parent, and returns what a builder goes on to set. Sizes are canvas
// units; each new object sits centred in its parent at its default size until placed.

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace engine::ui {

// A scene root with a Canvas whose CanvasScaler fits `reference` to the screen.
GameObject* MakeCanvas(const std::string& name, Vector2 reference = {1920, 1080},
                       float matchWidthOrHeight = 0.5f);
// An empty rectangle.
RectTransform* MakeRect(const std::string& name, GameObject& parent);
Image* MakeImage(const std::string& name, GameObject& parent, Color color = Color::White(),
                 std::shared_ptr<Sprite> sprite = nullptr);
// A label stretched over its parent's rectangle; it lets pointers through to what is behind.
Text* MakeText(const std::string& name, GameObject& parent, const std::string& text,
               int fontSize = 32, Color color = Color::White());
// A picture with a button and a label child named "label".
Button* MakeButton(const std::string& name, GameObject& parent, const std::string& label,
                   Color color = Color::White(), std::shared_ptr<Sprite> sprite = nullptr);
// A masked viewport with a ScrollRect whose content (named "content") stacks its rows; add
// rows under scroll->content. The viewport stretches over its parent.
ScrollRect* MakeScrollList(const std::string& name, GameObject& parent, float spacing = 0.0f);

}  // namespace engine::ui
