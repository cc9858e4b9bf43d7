/*
 * Assembles interface objects from smaller builders: pictures and labels start as a MakeRect child
 * and then gain their graphic, and a button is a picture with a Button on the same object and a
 * label beneath it. A scrolling list is two nested objects, a viewport that clips and takes drags,
 * and a content rect that holds the rows. The Made results keep plain pointers, so they are usable
 * only while the objects they name exist.
 */
#include "engine/ui/builders.h"

#include "engine/ui/clip_area.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/screen_scaler.h"

namespace engine::ui {

SceneObject* MakeCanvas(const std::string& name, Point reference, float heightWeight) {
  SceneObject* canvas = SceneObject::Create(name);
  canvas->AddComponent<UiRect>();
  canvas->AddComponent<Canvas>();
  // Without an enabled scaler, Canvas::scaleFactor would stay at 1 whatever the screen size.
  auto* scaler = canvas->AddComponent<ScreenScaler>();
  scaler->referenceResolution = reference;
  scaler->heightWeight = heightWeight;
  return canvas;
}

UiRect* MakeRect(const std::string& name, SceneObject& parent) {
  return SceneObject::Create(name, &parent.node())->AddComponent<UiRect>();
}

Made<Image> MakeImage(const std::string& name, SceneObject& parent, Color color,
                      std::shared_ptr<Sprite> sprite) {
  UiRect* rect = MakeRect(name, parent);
  auto* image = rect->sceneObject().AddComponent<Image>();
  image->color = color;
  if (sprite) {
    image->sprite = std::move(sprite);
    // The parameter has been moved from by now, so the border is read through the image's own
    // pointer.
    if (image->sprite->border().left > 0) image->type = Image::Type::Sliced;
  }
  return {*image, *rect};
}

Made<Text> MakeText(const std::string& name, SceneObject& parent, const std::string& text,
                    int fontSize, Color color) {
  UiRect* rect = MakeRect(name, parent);
  rect->Stretch();
  auto* label = rect->sceneObject().AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  // On a button, this lets the press reach the picture below, whose object holds the Button.
  label->takesPointer = false;
  return {*label, *rect};
}

MadeButton MakeButton(const std::string& name, SceneObject& parent, const std::string& label,
                      Color color, std::shared_ptr<Sprite> sprite) {
  const Made<Image> image = MakeImage(name, parent, color, std::move(sprite));
  const Made<Text> text = MakeText("label", image.object(), label, 36, Color::Black());
  // Sharing the picture's object makes that picture the button's default target for tints.
  return {*image.object().AddComponent<Button>(), image, text};
}

Made<ScrollList> MakeScrollList(const std::string& name, SceneObject& parent, float spacing) {
  UiRect* viewport = MakeRect(name, parent);
  viewport->Stretch();
  SceneObject& view = viewport->sceneObject();
  // A clear picture, so that a drag between rows still reaches the list.
  view.AddComponent<Image>()->color = Color::Clear();
  view.AddComponent<ClipArea>();
  auto* scroll = view.AddComponent<ScrollList>();
  UiRect* content = MakeRect("content", view);
  // The anchors span the viewport's top edge and the pivot is at the top centre, so the content
  // hangs from the top and grows downwards.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->size = {0, 0};
  content->sceneObject().AddComponent<VerticalLayoutGroup>()->spacing = spacing;
  scroll->content = content;
  return {*scroll, *viewport};
}

}  // namespace engine::ui
