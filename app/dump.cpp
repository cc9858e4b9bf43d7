/*
 * Turns a tree of scene objects into lines of JSON and finds the object to start from. DumpTree
 * walks the tree depth first and has Describe build each line from the object's path, its active
 * flag and the components it carries. FindForDump asks the engine's own search first and walks the
 * given roots only when that finds nothing. Both the lines and that walk use FullPath, so a path
 * read from a dump can be used to look the object up.
 */
#include "app/dump.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/storage/json_text.h"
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
  // With the default unit 0.12345 becomes 123 / 1000 = 0.123; a unit of 100 keeps two decimals, as
  // the rectangles do.
  return std::round(value * unit) / unit;
}

json ColorJson(const engine::Color& c) {
  return json::array({Rounded(c.r), Rounded(c.g), Rounded(c.b), Rounded(c.a)});
}

// A component's key is there only when the object has that component, so a reader has to allow for
// its absence. An image without a sprite still gets its "sprite" key, holding null.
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
  // The rectangle belongs to the node rather than to a component; the pointer cast gives null for
  // other kinds of node.
  if (const auto* rect = dynamic_cast<const engine::UiRect*>(&object.node())) {
    const engine::Rect r = rect->screenRect();
    line["rect"] = {{"x", Rounded(r.x, 100)},
                    {"y", Rounded(r.y, 100)},
                    {"w", Rounded(r.width, 100)},
                    {"h", Rounded(r.height, 100)}};
  }
  return line;
}

// Whether the path from the root down to `object` ends with `path` (a leading slash: is `path`).
bool Named(const engine::SceneObject& object, std::string_view path) {
  // The added slash makes matches start at a whole name: "panel/caption" fits
  // "/canvas/panel/caption", "el/caption" does not.
  const std::string full = "/" + FullPath(object);
  return path.starts_with('/') ? full == path : full.ends_with("/" + std::string(path));
}

const engine::SceneObject* FindInTree(const engine::SceneObject& object, std::string_view path) {
  // An object being destroyed hides everything below it too.
  if (object.isDestroying()) return nullptr;
  if (Named(object, path)) return &object;
  for (int i = 0; i < object.childCount(); ++i) {
    if (const auto* found = FindInTree(*object.childObject(i), path)) return found;
  }
  return nullptr;
}

void DumpInto(const engine::SceneObject& object, std::vector<std::string>& lines) {
  lines.push_back(engine::JsonText(Describe(object)));
  for (int i = 0; i < object.childCount(); ++i) DumpInto(*object.childObject(i), lines);
}

}  // namespace

std::string FullPath(const engine::SceneObject& object) {
  const engine::SceneObject* parent = object.parentObject();
  return parent == nullptr ? object.name() : FullPath(*parent) + "/" + object.name();
}

const engine::SceneObject* FindForDump(const std::vector<engine::SceneObject*>& roots,
                                       std::string_view path) {
  if (path.empty()) return nullptr;
  if (const engine::SceneObject* active = engine::SceneObject::Find(path)) return active;
  for (const engine::SceneObject* root : roots) {
    if (const auto* found = FindInTree(*root, path)) return found;
  }
  return nullptr;
}

std::vector<std::string> DumpTree(const engine::SceneObject& object) {
  std::vector<std::string> lines;
  DumpInto(object, lines);
  return lines;
}

}  // namespace pianino
