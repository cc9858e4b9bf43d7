#pragma once
// The headless driver's dump: an object and everything below it, one JSON object a line, with
// the state of its user-interface components.

#include <string>
#include <vector>

#include "engine/core/scene_object.h"

namespace pianino {

// The names from the scene root down to `object`, joined by slashes.
std::string FullPath(const engine::SceneObject& object);

// One line per object, `object` first, then its children depth first.
std::vector<std::string> DumpTree(const engine::SceneObject& object);

}  // namespace pianino
