#pragma once
// A small canvas for the toolkit's tests: an engine under a fixed clock, a user interface
// without a renderer on a 1920x1080 screen, and boxes placed in screen pixels.

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine::testing {

class UiScene {
 public:
  UiScene() : ui(nullptr, 1920, 1080) {
    canvas = SceneObject::Create("canvas");
    canvas->AddComponent<UiRect>();
    canvas->AddComponent<Canvas>();
  }

  // A box with an image whose top-left corner is at (left, top) screen pixels, under `parent`
  // (the canvas when null). With a 1:1 canvas one unit is one pixel.
  SceneObject* Box(const std::string& name, float left, float top, float width, float height,
                   SceneObject* parent = nullptr) {
    SceneObject* under = parent != nullptr ? parent : canvas;
    SceneObject* box = SceneObject::Create(name, &under->node());
    auto* rect = box->AddComponent<UiRect>();
    const Rect parentRect = static_cast<UiRect&>(under->node()).screenRect();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->size = {width, height};
    rect->offset = {left - parentRect.x, -(top - parentRect.y)};
    box->AddComponent<Image>();
    return box;
  }

  Engine engine;
  UiSystem ui;
  SceneObject* canvas = nullptr;
};

}  // namespace engine::testing
