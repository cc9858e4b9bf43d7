#pragma once
// A small canvas for the toolkit's tests: an engine under a fixed clock, a user interface
// without a renderer on a 1920x1080 screen, and boxes placed in screen pixels.

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::testing {

class UiScene {
 public:
  UiScene() : ui(nullptr, 1920, 1080) {
    canvas = GameObject::Create("canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
  }

  // A box with an image whose top-left corner is at (left, top) screen pixels, under `parent`
  // (the canvas when null). With a 1:1 canvas one unit is one pixel.
  GameObject* Box(const std::string& name, float left, float top, float width, float height,
                  GameObject* parent = nullptr) {
    GameObject* under = parent != nullptr ? parent : canvas;
    GameObject* box = GameObject::Create(name, &under->transform());
    auto* rect = box->AddComponent<RectTransform>();
    const Rect parentRect = static_cast<RectTransform&>(under->transform()).screenRect();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->sizeDelta = {width, height};
    rect->anchoredPosition = {left - parentRect.x, -(top - parentRect.y)};
    box->AddComponent<Image>();
    return box;
  }

  Engine engine;
  UiSystem ui;
  GameObject* canvas = nullptr;
};

}  // namespace engine::testing
