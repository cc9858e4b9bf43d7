#include "app/dump.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace pianino {

namespace {

using nlohmann::json;

// Three decimals keep the lines short and stable; nobody reads a colour to the ninth place.
double Rounded(float value, double unit = 1000.0) {
  return std::round(value * unit) / unit;
}

json ColorJson(const engine::Color& c) {
  return json::array({Rounded(c.r), Rounded(c.g), Rounded(c.b), Rounded(c.a)});
}

json Describe(const engine::SceneObject& object) {
  json line{{"path", FullPath(object)}, {"active", object.activeInTree()}};
  if (const auto* image = object.GetComponent<engine::Image>()) {
    line["image"] = {{"sprite", image->sprite ? json(image->sprite->name()) : json(nullptr)},
                     {"color", ColorJson(image->color)},
                     {"takesPointer", image->takesPointer}};
  }
  if (const auto* text = object.GetComponent<engine::Text>()) {
    line["text"] = {
        {"text", text->text}, {"fontSize", text->fontSize}, {"color", ColorJson(text->color)}};
  }
  if (const auto* button = object.GetComponent<engine::Button>()) {
    line["button"] = {{"interactable", button->interactable}};
  }
  if (const auto* group = object.GetComponent<engine::FadeGroup>()) {
    line["fadeGroup"] = {{"alpha", Rounded(group->alpha())},
                         {"blocksPointers", group->blocksPointers}};
  }
  if (const auto* rect = dynamic_cast<const engine::UiRect*>(&object.transform())) {
    const engine::Rect r = rect->screenRect();
    line["rect"] = {{"x", Rounded(r.x, 100)},
                    {"y", Rounded(r.y, 100)},
                    {"w", Rounded(r.width, 100)},
                    {"h", Rounded(r.height, 100)}};
  }
  return line;
}

void DumpInto(const engine::SceneObject& object, std::vector<std::string>& lines) {
  lines.push_back(Describe(object).dump());
  for (int i = 0; i < object.childCount(); ++i) DumpInto(*object.childObject(i), lines);
}

}  // namespace

std::string FullPath(const engine::SceneObject& object) {
  const engine::SceneObject* parent = object.parentObject();
  return parent == nullptr ? object.name() : FullPath(*parent) + "/" + object.name();
}

std::vector<std::string> DumpTree(const engine::SceneObject& object) {
  std::vector<std::string> lines;
  DumpInto(object, lines);
  return lines;
}

}  // namespace pianino
