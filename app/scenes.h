#pragma once
// The app's scenes: each with its build index, its name and the function that builds it.

#include <optional>
#include <string>
#include <string_view>

namespace pianino {

// Registers every scene with the engine's Scenes.
void RegisterScenes();

// The build index of a scene given by number or by name, if there is such a scene.
std::optional<int> FindScene(std::string_view indexOrName);
// Every scene's build index and name, such as "0 Intro, 1 Main".
std::string DescribeScenes();

}  // namespace pianino
