// The interstitials the app ships against the document and the mark table it ships: every name
// the document uses must be one the app knows, or it would be quietly replaced or dropped.
#include "interstitials/config/shipped_interstitials.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/storage/resources.h"
#include "engine/storage/settings_store.h"
#include "interstitials/config/acs_info_manager.h"
#include "pianino/build_tree.h"

namespace pianino {
namespace {

using nlohmann::json;
using ::testing::Ge;
using ::testing::IsSubsetOf;
using ::testing::Not;

// Puts the shipped document into the settings store, as if it had arrived remotely, and keeps its
// "config" part and the known ids for comparison. Tests either run the real reader on it or
// inspect the JSON directly.
class ShippedTest : public ::testing::Test {
 protected:
  ShippedTest() {
    engine::Resources::SetRoots({pianino::build::kAssetResources});
    std::ifstream file(std::filesystem::path(pianino::build::kAppData) /
                       AcsInfoManager::DEFAULT_STORAGE_CONFIG_FILE);
    std::ostringstream text;
    text << file.rdbuf();
    engine::SettingsStore::SetString(std::string(AcsInfoManager::DEFAULT_STORAGE_CONFIG),
                                     text.str());
    // A file that is missing or broken, or lacks either key, throws here and fails the test before
    // its body runs.
    config = json::parse(text.str()).at("offers").at("config");
    for (const InterstitialData* record : ShippedInterstitials()) known.insert(record->id);
  }
  // Each call adds another manager object, so a test should call it once and keep the reference.
  AcsInfoManager& Reader() { return *AddInterstitialConfig().GetComponent<AcsInfoManager>(); }

  // Built before the constructor's body runs and before a test creates scene objects.
  engine::Engine engine;
  json config;
  std::set<std::string> known;
};

TEST_F(ShippedTest, NoStartInterstitialOnTheFirstLaunchAndMinutesOfCooldownAfterIt) {
  AcsInfoManager& reader = Reader();
  reader.OnConfigsInited();
  const auto starts = reader.GetStartInterstitialDatas();
  // An assertion rather than an expectation, since the next lines index the first two slots.
  ASSERT_THAT(starts.size(), Ge(2u));
  // A JSON null in "StartInterstitial" turns into the text "null", which matches no record, and
  // the shipped reader has no default start to put in its place.
  EXPECT_EQ(starts[0].interstitialData, nullptr) << "the first launch";
  ASSERT_NE(starts[1].interstitialData, nullptr);
  EXPECT_EQ(starts[1].interstitialData->Id(), kStartOfferId);
  // The class default of 60 seconds would not pass.
  EXPECT_THAT(starts[1].interstitialData->Interval(), Ge(120));
  EXPECT_THAT(reader.GetInterstitialCycles(), Not(::testing::IsEmpty()));
}

// The moment after a take is saved is the player's to hear it: the mark there stays off, and the
// panels closed later ask in its place.
TEST_F(ShippedTest, TheSavedTakesMarkIsOffAndThePanelMarksOn) {
  // Looks at the document's switches themselves, not at the table's defaults, which the document
  // overrides.
  const json& switches = config.at("InterstitialKeys");
  EXPECT_EQ(switches.at("recording_saved"), false);
  EXPECT_EQ(switches.at("close_songs"), true);
  EXPECT_EQ(switches.at("close_chords"), true);
}

TEST_F(ShippedTest, TheDocumentNamesOnlyInterstitialsAndMarksTheAppHas) {
  // Collects ids from the four places that use them: pauses, cycles, starts and places.
  std::set<std::string> named;
  for (const auto& [id, settings] : config.at("Interstitial").items()) named.insert(id);
  for (const json& cycle : config.at("Cycles")) {
    for (const json& id : cycle) named.insert(id);
  }
  for (const json& id : config.at("StartInterstitial")) {
    // The check must come before the insertion, because converting a JSON null to a string throws.
    if (!id.is_null()) named.insert(id);  // null: a launch without one
  }
  for (const auto& [place, id] : config.at("InterstitialPlaces").items()) named.insert(id);
  // One direction only: the app may know an interstitial that the document does not use. The marks
  // below must match both ways.
  EXPECT_THAT(named, IsSubsetOf(known));

  std::set<std::string> marks;
  for (const auto& [key, on] : config.at("InterstitialKeys").items()) marks.insert(key);
  std::set<std::string> table;
  const MarkData* shippedTable = MarkData::Load();
  ASSERT_NE(shippedTable, nullptr);
  for (const InterstitialKey& key : shippedTable->InterstitialKeys) table.insert(key.key);
  EXPECT_EQ(marks, table) << "every mark switchable, and no switch for a mark that is not there";
}

TEST_F(ShippedTest, TheReaderWaitsForTheRemoteDocumentAndOutlivesTheFirstScene) {
  // Only the first scene builds the manager, so finding it after the switch to the second proves
  // that it was kept and not built again.
  engine::Scenes::Register(0, "first", [] { AddInterstitialConfig(); });
  engine::Scenes::Register(1, "instrument", [] {});
  engine.SwitchSceneNow(0);
  engine.SwitchSceneNow(1);
  engine::SceneObject* object =
      engine::SceneObject::Find(std::string(kInterstitialManagerObjectName));
  ASSERT_NE(object, nullptr);
  const AcsInfoManager* reader = object->GetComponent<AcsInfoManager>();
  ASSERT_NE(reader, nullptr);
  EXPECT_FALSE(reader->Local());
  EXPECT_FALSE(AcsInfoManager::IsOrusystemsTimer);
  // Compares pointers and their order: the reader must hold the shipped records themselves, so
  // that pauses it reads reach everyone who uses them.
  EXPECT_EQ(reader->interstitialData, ShippedInterstitials());
}

}  // namespace
}  // namespace pianino
