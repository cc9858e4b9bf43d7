#include "startup/scene_custom_code.h"

#include "engine/core/game_object.h"
#include "startup/oru_resources_manager.h"

namespace pianino {

void BuildSceneCustomCode() {
  engine::GameObject::Create("OruResourcesManager")->AddComponent<OruResourcesManager>();
}

}  // namespace pianino
