#pragma once
// PluginFactories: what the plugin host attaches to the object it makes for a plugin key. Each
// plugin library registers its own factory at start (the remote configuration client, which lives
// here, is built in), so that the host needs to know no plugin's type. Main thread only.

#include <functional>
#include <map>
#include <string>

#include "engine/core/scene_object.h"

namespace pianino {

class PluginFactories {
 public:
  using Factory = std::function<void(engine::SceneObject& pluginObject)>;

  // A later registration of the same key replaces the earlier one.
  static void Register(const std::string& pluginKey, Factory factory);
  template <typename PluginComponent>
  static void Register(const std::string& pluginKey) {
    Register(pluginKey,
             [](engine::SceneObject& object) { object.AddComponent<PluginComponent>(); });
  }
  // The host then starts no plugin for the key, and says so.
  static void Unregister(const std::string& pluginKey);
  // Null when nothing is registered for the key.
  static const Factory* Find(const std::string& pluginKey);

 private:
  friend struct StartupStateReset;
  static std::map<std::string, Factory>& factories();
};

}  // namespace pianino
