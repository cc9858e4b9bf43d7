// libFuzzer target for the cross-promotion settings: any text is applied as the stored
// configuration document is, to option assets of the target's own.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/log.h"
#include "interstitials/cross_promo/acs_cross_promo_manager.h"

namespace {

pianino::AcsCrossPromoManager* manager = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsole(engine::Log::Console::None);
  static engine::Engine engine;
  engine::SceneObject* object = engine::SceneObject::Create("acs");
  object->SetActiveOwn(false);  // applied only through the call below, never by waking
  manager = object->AddComponent<pianino::AcsCrossPromoManager>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  manager->videoOptions = std::make_shared<pianino::VideoOptions>();
  manager->timerOptions = std::make_shared<pianino::TimerOptions>();
  manager->crossOptions = std::make_shared<pianino::CrossOptions>();
  manager->Apply(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
