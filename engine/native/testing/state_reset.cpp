// The native channel as a fresh process holds it (testing/state_reset.h): the front end has not
// registered the player's activity yet.
#include <string>

#include "engine/native/engine_player.h"
#include "engine/native/native_channel.h"
#include "testing/state_reset.h"

namespace {
const bool registered = pianino::testing::ResetBeforeEveryCase(
    [] { engine::NativeChannel::Unregister(std::string(engine::EnginePlayer::CLASS_NAME)); });
}  // namespace
