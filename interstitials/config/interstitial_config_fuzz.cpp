// libFuzzer target for the interstitial configuration document: any text is read as the stored
// document is, into the cycles and start interstitials of each launch slot, the pauses and the
// mark switches, and walked by slash paths as the components that need one setting walk it.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/log.h"
#include "engine/storage/resources.h"
#include "engine/storage/settings_store.h"
#include "interstitials/config/acs_info_manager.h"
#include "interstitials/config/custom_data_parser.h"
#include "pianino/build_tree.h"

namespace {

// Ids a document may name: the shipped ones, a bare number's text and one with a slash.
pianino::InterstitialData kRecords[] = {
    {.id = "video_ad"}, {.id = "cross_promo"}, {.id = "start_offer"}, {.id = "7"}, {.id = "a/b"}};
pianino::InterstitialData kFallback{.id = "fallback"};

// What the results add up to, kept where the compiler cannot drop the reads behind it.
std::size_t named = 0;

pianino::AcsInfoManager* reader = nullptr;
pianino::CustomDataParser* parser = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsole(engine::Log::Console::None);
  engine::SettingsStore::OpenInMemory();
  // The shipped mark table, whose switches a document sets.
  engine::Resources::SetRoots({pianino::build::kAssetResources});
  static engine::Engine engine;
  engine::SceneObject* object = engine::SceneObject::Create("InterstitialManager");
  object->SetActiveOwn(false);  // read only through the calls below, never by waking
  reader = object->AddComponent<pianino::AcsInfoManager>();
  for (pianino::InterstitialData& record : kRecords) reader->interstitialData.push_back(&record);
  reader->defaultInterstitial = &kFallback;
  reader->defaultStartInterstitial = &kFallback;
  parser = object->AddComponent<pianino::CustomDataParser>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  reader->ReadDocument(text);
  for (const pianino::InterstitialCyclesData& cycle : reader->GetInterstitialCycles()) {
    for (const pianino::InterstitialData* element : cycle.interstitialData) {
      named += element->id.size();
    }
  }
  for (const pianino::StartInterstitialData& start : reader->GetStartInterstitialDatas()) {
    if (start.interstitialData != nullptr) named += start.interstitialData->id.size();
  }
  for (const pianino::InterstitialData& record : kRecords) named += record.Interval() > 0;
  for (const char* path : {"Interstitial/video_ad/interval", "InterstitialPlaces/offer_button",
                           "Cycles", "", "a/b/c/d"}) {
    parser->ParseDocument(text, path);
    named += parser->GetElement().size();
  }
  return 0;
}
