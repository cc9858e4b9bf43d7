#include "engine/native/native_plugin.h"

#include <string>

#include "engine/native/engine_player.h"

namespace engine {

std::shared_ptr<NativeClass> NativePlugin::Find() const {
  auto found = NativeChannel::FindClass(std::string(className_));
  if (opening_ == Opening::InPlayerActivity) EnginePlayer::currentActivity();
  return found;
}

void NativePlugin::Open() {
  try {
    class_ = Find();
  } catch (const std::exception& failure) {
    logFailure_(failure);
  }
}

NativeResult NativePlugin::Call(std::string_view method, NativeReturns returns,
                                const NativeArgumentsBuilder& arguments) {
  if (!class_ && opening_ == Opening::InPlayerActivity) return {};
  try {
    if (!class_) class_ = Find();
    const std::string name(method);
    const NativeArguments values = arguments ? arguments() : NativeArguments{};
    switch (returns) {
      case NativeReturns::Nothing:
        class_->Call(name, values);
        return {};
      case NativeReturns::Bool:
        return class_->CallForBool(name, values);
      case NativeReturns::Text:
        return class_->CallForString(name, values);
    }
  } catch (const std::exception& failure) {
    logFailure_(failure);
  }
  return {};
}

}  // namespace engine
