#pragma once
// Scenes: scenes registered by build index and name, each with a function that builds its
// objects. Loading takes effect after the current frame: every object that is not persistent is
// destroyed, the builder runs, and the new objects wake together once it has returned, so that
// a component's OnWake can find objects built after it. Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/event.h"

namespace engine {

struct Scene {
  int buildIndex = -1;  // -1: no scene loaded yet
  std::string name;
  bool operator==(const Scene&) const = default;
};

class Scenes {
 public:
  using Builder = std::function<void()>;

  static void Register(int buildIndex, std::string name, Builder builder);
  // Logs an error and changes nothing when no scene has that index or name.
  static void Switch(int buildIndex);
  static void Switch(std::string_view name);
  static Scene current();
  static int count();

  // Raised after a scene was built and its objects woke.
  static Event<const Scene&>& onSwitched();
};

}  // namespace engine
