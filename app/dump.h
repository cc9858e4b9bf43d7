#pragma once
// The headless driver's dump: an object and everything below it, one JSON object a line, with
// the state of its user-interface components.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace pianino {

// The names from the scene root down to `object`, joined by slashes.
std::string FullPath(const engine::SceneObject& object);

// The object that SceneObject::Find would give for `path`, or, when no active object has it,
// the first inactive one; null when none has it.
const engine::SceneObject* FindForDump(const std::vector<engine::SceneObject*>& roots,
                                       std::string_view path);

// One line per object, `object` first, then its children depth first.
std::vector<std::string> DumpTree(const engine::SceneObject& object);

}  // namespace pianino
