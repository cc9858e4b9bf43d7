/*
 * Publishes the activity as an object field of a NativeClass in the shared registry, and finds it
 * again through the same two names on every read.
 */
#include "engine/native/engine_player.h"

namespace engine {

void EnginePlayer::Register(NativeObject activity) {
  auto player = std::make_shared<NativeClass>(std::string(CLASS_NAME));
  player->DefineObject(std::string(CURRENT_ACTIVITY), std::move(activity));
  NativeChannel::Register(std::move(player));
}

NativeObject EnginePlayer::currentActivity() {
  return NativeChannel::FindClass(std::string(CLASS_NAME))
      ->GetStaticObject(std::string(CURRENT_ACTIVITY));
}

}  // namespace engine
