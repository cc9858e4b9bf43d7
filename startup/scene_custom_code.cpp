/*
 * Puts up the start screen first, then adds OruResourcesManager to an object of its own.
 */
#include "startup/scene_custom_code.h"

#include "engine/core/scene_object.h"
#include "startup/oru_resources_manager.h"

namespace pianino {

void BuildSceneCustomCode(const StartScreenLook& look) {
  BuildStartScreen(look);
  engine::SceneObject::Create("OruResourcesManager")->AddComponent<OruResourcesManager>();
}

}  // namespace pianino
