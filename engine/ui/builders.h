#pragma once
// Shorthands for scene builders: each makes one common kind of user-interface object, with its
// UiRect, under a parent, and returns what it made, typed, for the builder to go on setting.
// Sizes are canvas units; each new object sits centred in its parent at its default size until
// placed.

#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

// A component a builder made, with the UiRect that places its object. It stands in for the
// component itself wherever a pointer to it or a reference is wanted.
template <typename Part>
class Made {
 public:
  Made(Part& part, UiRect& rect) : part_(&part), rect_(&rect) {}

  Part* operator->() const { return part_; }
  Part& operator*() const { return *part_; }
  operator Part*() const { return part_; }
  operator Ref<Part>() const { return part_; }

  UiRect& rect() const { return *rect_; }
  SceneObject& object() const { return part_->sceneObject(); }

 private:
  Part* part_;
  UiRect* rect_;
};

// A button with the picture it tints and the label over it.
class MadeButton : public Made<Button> {
 public:
  MadeButton(Button& button, Made<Image> image, Made<Text> label)
      : Made<Button>(button, image.rect()), image_(image), label_(label) {}

  Made<Image> image() const { return image_; }
  Made<Text> label() const { return label_; }

 private:
  Made<Image> image_;
  Made<Text> label_;
};

// A scene root with a Canvas whose ScreenScaler fits `reference` to the screen.
SceneObject* MakeCanvas(const std::string& name, Point reference = {1920, 1080},
                        float heightWeight = 0.5f);
// An empty rectangle.
UiRect* MakeRect(const std::string& name, SceneObject& parent);
// A picture; a sprite with borders is drawn sliced.
Made<Image> MakeImage(const std::string& name, SceneObject& parent, Color color = Color::White(),
                      std::shared_ptr<Sprite> sprite = nullptr);
// A label stretched over its parent's rectangle; it lets pointers through to what is behind.
Made<Text> MakeText(const std::string& name, SceneObject& parent, const std::string& text,
                    int fontSize = 32, Color color = Color::White());
// A picture with a button and a label child named "label".
MadeButton MakeButton(const std::string& name, SceneObject& parent, const std::string& label,
                      Color color = Color::White(), std::shared_ptr<Sprite> sprite = nullptr);
// A masked viewport with a ScrollList whose content (named "content") stacks its rows; add
// rows under scroll->content. The viewport, which rect() places, stretches over its parent.
Made<ScrollList> MakeScrollList(const std::string& name, SceneObject& parent, float spacing = 0.0f);

}  // namespace engine::ui
