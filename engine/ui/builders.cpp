#include "engine/ui/builders.h"

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"

namespace engine::ui {

GameObject* MakeCanvas(const std::string& name, Vector2 reference, float matchWidthOrHeight) {
  GameObject* canvas = GameObject::Create(name);
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->referenceResolution = reference;
  scaler->matchWidthOrHeight = matchWidthOrHeight;
  return canvas;
}

RectTransform* MakeRect(const std::string& name, GameObject& parent) {
  return GameObject::Create(name, &parent.transform())->AddComponent<RectTransform>();
}

Image* MakeImage(const std::string& name, GameObject& parent, Color color,
                 std::shared_ptr<Sprite> sprite) {
  GameObject& object = MakeRect(name, parent)->gameObject();
  auto* image = object.AddComponent<Image>();
  image->color = color;
  if (sprite) {
    image->sprite = std::move(sprite);
    if (image->sprite->border().left > 0) image->type = Image::Type::Sliced;
  }
  return image;
}

Text* MakeText(const std::string& name, GameObject& parent, const std::string& text, int fontSize,
               Color color) {
  RectTransform* rect = MakeRect(name, parent);
  rect->Stretch();
  auto* label = rect->gameObject().AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->raycastTarget = false;
  return label;
}

Button* MakeButton(const std::string& name, GameObject& parent, const std::string& label,
                   Color color, std::shared_ptr<Sprite> sprite) {
  Image* image = MakeImage(name, parent, color, std::move(sprite));
  MakeText("label", image->gameObject(), label, 36, Color::Black());
  return image->gameObject().AddComponent<Button>();
}

ScrollRect* MakeScrollList(const std::string& name, GameObject& parent, float spacing) {
  RectTransform* viewport = MakeRect(name, parent);
  viewport->Stretch();
  GameObject& view = viewport->gameObject();
  // A clear picture, so that a drag between rows still reaches the list.
  view.AddComponent<Image>()->color = Color::Clear();
  view.AddComponent<RectMask>();
  auto* scroll = view.AddComponent<ScrollRect>();
  RectTransform* content = MakeRect("content", view);
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 0};
  content->gameObject().AddComponent<VerticalLayoutGroup>()->spacing = spacing;
  scroll->content = content;
  return scroll;
}

}  // namespace engine::ui
