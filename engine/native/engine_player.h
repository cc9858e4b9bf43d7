#pragma once
// EnginePlayer: the engine's own class on the native channel. It holds the activity the app runs
// in, which native plugins that show something of their own are handed when they are activated.
// The front end registers it; any thread may read it.

#include <string_view>

#include "engine/native/native_channel.h"

namespace engine {

struct EnginePlayer {
  static constexpr std::string_view CLASS_NAME = "org.pianino.engine.PianinoPlayer";
  static constexpr std::string_view CURRENT_ACTIVITY = "currentActivity";

  // Registers the class with `activity` as its current activity.
  static void Register(NativeObject activity);
  // Throws NativeError when the class or its activity is not registered.
  static NativeObject currentActivity();
};

}  // namespace engine
