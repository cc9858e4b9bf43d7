/*
 * Runs AcsInfoManager against small configuration documents and checks what comes out of them. A
 * test stores a document, lets the reader read it through OnConfigsInited or, in local mode,
 * through the first request for a list, and then compares the slots' cycles and starts, written as
 * text. Pauses, mark switches and the cooldown live in shared state: the fixture's records, the
 * process-wide mark table and the static timer. Setup therefore has to be complete before the
 * reading starts, and the log capture shows which values were skipped.
 */
#include "interstitials/config/acs_info_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/data_folders.h"
#include "engine/storage/testing/temp_folder.h"
#include "interstitials/config/testing/reader_fixture.h"
#include "interstitials/timing/timer_manager.h"

namespace pianino {
namespace {

using engine::LogType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ReaderFixture;

using AcsInfoManagerTest = ReaderFixture;

// --- What a stored document gives -----------------------------------------------------------

struct DocumentCase {
  // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
  // or underscores.
  std::string name;
  std::string document;  // the stored text
  bool defaults;         // the reader has a default for cycles and one for starts
  // One text per slot that was kept, as "version: ids". The number is the position in "Cycles",
  // not the slot's, so "2: b c a" can stand first.
  std::vector<std::string> cycles;
  // Written the same way; "-" marks a slot whose start version exists but has no interstitial.
  std::vector<std::string> starts;
  std::string offersVersion;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DocumentCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const DocumentCase& c, std::ostream* os) {
  *os << c.name;
}

// Three cycle versions, two start versions.
const std::string kVersions = R"("Cycles": [["a", "b"], ["c"], ["b", "c", "a"]],
                                 "StartInterstitial": ["a", "c"])";

// `settings` is the inside of the "config" object, without its own braces; the three closing
// braces end config, offers and the document.
std::string Config(const std::string& settings) {
  return R"({"offers": {"version": "v3", "config": {)" + settings + "}}}";
}

// Must stay below kVersions, because globals of one source file are built in order and the entries
// read it. With cycle numbers 9, 2, 0 and three versions, 9 is dropped and the slots become 2 and
// 0; starts 1, 5, 0 become 1 and 0. An unknown id without a default vanishes from a cycle, but a
// start version keeps its place with no record. In the wrong-kind case the text "2" is skipped,
// 2.0 counts as 2, the bare 3 names nothing, and version 1, being no array, is an empty cycle.
const DocumentCase kDocuments[] = {
    {"EmptyDocument", "", false, {}, {}, ""},
    {"NoOffers", R"({"balance": {"version": "1", "config": {}}})", false, {}, {}, ""},
    {"VersionWithoutConfig", R"({"offers": {"version": "7"}})", false, {}, {}, "7"},
    {"NotJson", "{offers", false, {}, {}, ""},
    {"PartsExample",
     Config(R"("Cycles": [["a", "b"], ["c"]], "StartInterstitial": ["a"],
               "InterstitialOnSessions": [{"Cycles": 1, "StartInterstitial": 0},
                                          {"Cycles": 0, "StartInterstitial": 0}])"),
     false,
     {"1: c", "0: a b"},
     {"0: a", "0: a"},
     "v3"},
    {"MissingCycleVersionMovesLaterSlotsUp",
     Config(kVersions + R"(, "InterstitialOnSessions": [{"Cycles": 9, "StartInterstitial": 1},
                                                        {"Cycles": 2, "StartInterstitial": 5},
                                                        {"Cycles": 0, "StartInterstitial": 0}])"),
     false,
     {"2: b c a", "0: a b"},
     {"1: c", "0: a"},
     "v3"},
    {"EntryWithOnlyCycles",
     Config(kVersions + R"(, "InterstitialOnSessions": [{"Cycles": 1},
                                                        {"Cycles": 0, "StartInterstitial": 1},
                                                        {"StartInterstitial": 0}])"),
     false,
     {"1: c", "0: a b"},
     {"1: c", "0: a"},
     "v3"},
    {"NoLaunchSlots", Config(kVersions), false, {}, {}, "v3"},
    {"UnknownIdsTakeTheDefaults",
     Config(R"("Cycles": [["a", "nobody", "b"]], "StartInterstitial": ["nobody", "A"],
               "InterstitialOnSessions": [{"Cycles": 0, "StartInterstitial": 0},
                                          {"StartInterstitial": 1}])"),
     true,
     {"0: a fallback b"},
     {"0: start fallback", "1: start fallback"},
     "v3"},
    {"UnknownIdsWithoutDefaultsAreDropped",
     Config(R"("Cycles": [["a", "nobody", "b"]], "StartInterstitial": ["nobody", "c"],
               "InterstitialOnSessions": [{"Cycles": 0, "StartInterstitial": 0},
                                          {"StartInterstitial": 1}])"),
     false,
     {"0: a b"},
     {"0: -", "1: c"},
     "v3"},
    {"IdsAsStringsAndBareValues",
     Config(R"("Cycles": [["7", 7, "a"]], "StartInterstitial": [7],
               "InterstitialOnSessions": [{"Cycles": 0, "StartInterstitial": 0}])"),
     false,
     {"0: 7 7 a"},
     {"0: 7"},
     "v3"},
    // Naming a cycle's element walks it recursively: nested this deep it overflowed the stack.
    {"NestedTooDeepReadsNothing",
     Config(R"("Cycles": [[)" + std::string(200000, '[') + std::string(200000, ']') +
            R"(]], "InterstitialOnSessions": [{"Cycles": 0}])"),
     false,
     {},
     {},
     ""},
    {"ValuesOfTheWrongKindCostOnlyThemselves",
     Config(R"("Cycles": [["a"], "c", ["b"]], "StartInterstitial": {"0": "a"},
               "InterstitialOnSessions": [{"Cycles": "2", "StartInterstitial": 0},
                                          {"Cycles": 2.0}, 3, {"Cycles": 1}])"),
     false,
     {"2: b", "1:"},
     {},
     "v3"},
};

// Adds only the parameter interface, because ReaderFixture already brings the ::testing::Test base
// and TestWithParam would bring a second one.
class DocumentTest : public ReaderFixture, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(DocumentTest, GivesTheListsOfEachLaunchSlot) {
  const DocumentCase& c = GetParam();
  // The defaults must be set before the reading: unknown names are resolved while the versions are
  // built, not when the lists are requested.
  if (c.defaults) WithDefaults();
  StoreDocument(c.document);
  reader->OnConfigsInited();

  // Holds for the empty and the broken documents too: a reading that finds nothing still counts as
  // done.
  EXPECT_TRUE(AcsInfoManager::IsInitialized());
  EXPECT_EQ(Cycles(), c.cycles);
  EXPECT_EQ(Starts(), c.starts);
  EXPECT_EQ(AcsInfoManager::OffersVersion(), c.offersVersion);
  // Bad input may cost warnings, but no case may end in a logged exception.
  EXPECT_THAT(capture.Messages(LogType::Exception), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentTest, ::testing::ValuesIn(kDocuments),
                         [](const auto& info) { return info.param.name; });

// --- Pauses and mark switches ---------------------------------------------------------------

TEST_F(AcsInfoManagerTest, IntervalsReplaceThoseOfTheNamedInterstitialsOnly) {
  // One record for each outcome: a valid number, an entry without "interval", a text, and a number
  // beyond the int range. The id "nobody" belongs to no record.
  StoreOffers({{"config",
                {{"Interstitial",
                  {{"a", {{"interval", 15}}},
                   {"b", {{"button_text", {{"EN", "Go"}}}}},
                   {"c", {{"interval", "90"}}},
                   {"7", {{"interval", 1e12}}},
                   {"nobody", {{"interval", 5}}}}}}}});
  reader->OnConfigsInited();
  EXPECT_EQ(a.Interval(), 15);
  EXPECT_EQ(b.Interval(), InterstitialData::kDefaultInterval);
  EXPECT_EQ(c.Interval(), InterstitialData::kDefaultInterval) << "a text is not a number";
  EXPECT_EQ(seven.Interval(), InterstitialData::kDefaultInterval) << "out of range";
  // The warnings are for the text of c and the 1e12 of 7. The reader goes through its records and
  // looks each one up, so "nobody" is never seen, and b merely lacks the key.
  EXPECT_EQ(capture.Messages(LogType::Warning).size(), 2u);
}

TEST_F(AcsInfoManagerTest, MarkSwitchesLastForTheProcessAndIgnoreUnknownKeys) {
  // Has to come before the first load of the table, which is kept once it has succeeded.
  ShipMarkTable(R"({"InterstitialKeys": [{"key": "songs", "isShowing": true},
                                          {"key": "chords", "isShowing": true},
                                          {"key": "records", "isShowing": false}]})");
  StoreOffers({{"config",
                {{"InterstitialKeys",
                  {{"songs", false}, {"records", true}, {"chords", "off"}, {"nobody", false}}}}}});
  reader->OnConfigsInited();

  // The marks load the same table by path and see the switches.
  const MarkData* table = MarkData::Load();
  ASSERT_NE(table, nullptr);
  // The same address, not just equal content: a separate copy would not see later switches.
  ASSERT_EQ(table, reader->markData());
  std::vector<std::pair<std::string, bool>> switches;
  for (const InterstitialKey& key : table->InterstitialKeys) {
    switches.emplace_back(key.key, key.isShowing);
  }
  // Only "songs" and "records" change; "chords" keeps its shipped true because its new value is a
  // text.
  EXPECT_THAT(switches, ElementsAre(std::pair("songs", false), std::pair("chords", true),
                                    std::pair("records", true)));
  EXPECT_EQ(capture.Messages(LogType::Warning).size(), 1u) << "the text \"off\" is no switch";
}

TEST_F(AcsInfoManagerTest, AMissingMarkTableLeavesTheRestOfTheSectionRead) {
  // The switches are read before the cycles, so this shows that giving up on them ends only their
  // own step.
  StoreDocument(Config(R"("InterstitialKeys": {"songs": false}, "Cycles": [["a"]],
                          "InterstitialOnSessions": [{"Cycles": 0}])"));
  reader->OnConfigsInited();
  EXPECT_EQ(reader->markData(), nullptr);
  EXPECT_THAT(Cycles(), ElementsAre("0: a"));
  // A failed load is not remembered. The reading looked once and the markData() check above looked
  // again, so that check has to stay before this count.
  EXPECT_EQ(capture.Messages(LogType::Error).size(), 2u) << "once per look for the table";
}

// --- Modes ----------------------------------------------------------------------------------

TEST_F(AcsInfoManagerTest, TheCooldownAfterAnInterstitialRunsOnlyInOwnTimerMode) {
  // False must start a cooldown and true must not, which is why the expected TimeIsOver() equals
  // the flag itself.
  for (const bool nativeTiming : {false, true}) {
    SCOPED_TRACE(nativeTiming);
    engine::SceneObject* other = engine::SceneObject::Create("reader");
    // Kept inactive while the component is added, so that the flag is set before waking copies it
    // into the static IsOrusystemsTimer.
    other->SetActiveOwn(false);
    other->AddComponent<AcsInfoManager>()->isOrusystemsTimer = nativeTiming;
    other->SetActiveOwn(true);
    EXPECT_EQ(AcsInfoManager::IsOrusystemsTimer, nativeTiming) << "copied when it wakes";
    a.interval = 30;
    a.AddTime();
    EXPECT_EQ(InterstitialTimerManager::TimeIsOver(), nativeTiming);
    // Ends the 30 seconds that the first round started; otherwise the second round, which expects
    // no cooldown, would find them still running.
    InterstitialTimerManager::currentInterstitialCoolDown().AddTime(0);
  }
}

// --- Local mode -----------------------------------------------------------------------------

TEST_F(AcsInfoManagerTest, LocalModeStoresTheBuiltInDocumentAndReadsIt) {
  engine::testing::TempFolder builtIn;
  builtIn.Write(std::string(AcsInfoManager::DEFAULT_STORAGE_CONFIG_FILE),
                Config(R"("Cycles": [["b"]], "InterstitialOnSessions": [{"Cycles": 0}])"));
  engine::DataFolders::SetReadOnly(builtIn.path());
  // A remote document is already stored, so the checks below can tell that the built-in one
  // replaced it.
  StoreDocument(R"({"offers": {"version": "remote"}})");
  reader->local = true;

  // No OnConfigsInited here: in local mode the request itself triggers storing and reading.
  EXPECT_THAT(Cycles(), ElementsAre("0: b")) << "read at the first request for the lists";
  EXPECT_TRUE(AcsInfoManager::IsInitialized());
  EXPECT_EQ(AcsInfoManager::OffersVersion(), "v3");
  EXPECT_THAT(Stored(), ::testing::HasSubstr(R"("version": "v3")"));
  // The checks above cause no second reading once the first has succeeded.
  EXPECT_EQ(reader->readings, 1);
}

TEST_F(AcsInfoManagerTest, LocalModeWithoutTheBuiltInFileStoresNothingAndTriesAgain) {
  engine::testing::TempFolder builtIn;
  // The folder is still empty, so the built-in file cannot be found.
  engine::DataFolders::SetReadOnly(builtIn.path());
  StoreDocument("kept");
  reader->local = true;

  EXPECT_THAT(Cycles(), IsEmpty());
  // Staying uninitialized is what lets a later request try again.
  EXPECT_FALSE(AcsInfoManager::IsInitialized());
  EXPECT_EQ(reader->readings, 0);
  // The stored document may be replaced only after the built-in file has been read; a failed read
  // leaves it as it was.
  EXPECT_EQ(Stored(), "kept");
  EXPECT_THAT(capture.Messages(LogType::Error),
              ElementsAre(::testing::HasSubstr("cannot be read")));

  // The file appears between two requests, with nothing else reset, so only a retry can find it.
  builtIn.Write(std::string(AcsInfoManager::DEFAULT_STORAGE_CONFIG_FILE),
                Config(R"("StartInterstitial": ["c"],
                          "InterstitialOnSessions": [{"StartInterstitial": 0}])"));
  EXPECT_THAT(Starts(), ElementsAre("0: c")) << "the next request reads the file that came";
  EXPECT_TRUE(AcsInfoManager::IsInitialized());
}

}  // namespace
}  // namespace pianino
