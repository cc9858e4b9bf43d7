#pragma once
// What every framework plugin does on start: wait for app_config.json, and make itself the single
// instance of its class. The first instance keeps its object across scene switches; a later one
// (its scene entered again) destroys its own object. Main thread only.

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "startup/ril_parse_json_config.h"

namespace pianino {

// False, with `self`'s object on its way out, when the class already has an instance.
template <typename Plugin>
bool ClaimPluginInstance(engine::Ref<Plugin>& instance, Plugin& self) {
  if (instance) {
    engine::Object::Destroy(&self.sceneObject());
    return false;
  }
  instance = &self;
  engine::Object::KeepAcrossScenes(&self.sceneObject());
  return true;
}

// Calls `init` once app_config.json has been read, unless `self` is gone by then.
template <typename Plugin>
void InitAfterConfigRead(Plugin& self, void (Plugin::*init)()) {
  pianino::RilParseJsonConfig::isParseEnd([plugin = engine::Ref<Plugin>(&self), init] {
    if (plugin) (plugin.get()->*init)();
  });
}

}  // namespace pianino
