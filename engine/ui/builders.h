#pragma once
// Shorthands for scene builders: each makes one common kind of user-interface object, with its
// UiRect, under a parent, and returns what a builder goes on to set. Sizes are canvas
// units; each new object sits centred in its parent at its default size until placed.

#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

// A scene root with a Canvas whose ScreenScaler fits `reference` to the screen.
SceneObject* MakeCanvas(const std::string& name, Vector2 reference = {1920, 1080},
                        float matchWidthOrHeight = 0.5f);
// An empty rectangle.
UiRect* MakeRect(const std::string& name, SceneObject& parent);
Image* MakeImage(const std::string& name, SceneObject& parent, Color color = Color::White(),
                 std::shared_ptr<Sprite> sprite = nullptr);
// A label stretched over its parent's rectangle; it lets pointers through to what is behind.
Text* MakeText(const std::string& name, SceneObject& parent, const std::string& text,
               int fontSize = 32, Color color = Color::White());
// A picture with a button and a label child named "label".
Button* MakeButton(const std::string& name, SceneObject& parent, const std::string& label,
                   Color color = Color::White(), std::shared_ptr<Sprite> sprite = nullptr);
// A masked viewport with a ScrollRect whose content (named "content") stacks its rows; add
// rows under scroll->content. The viewport stretches over its parent.
ScrollRect* MakeScrollList(const std::string& name, SceneObject& parent, float spacing = 0.0f);

}  // namespace engine::ui
