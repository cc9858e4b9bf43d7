/*
 * Runs the reader on configuration files in a temporary read-only folder and checks what it leaves
 * behind: logged messages, the quit state and exit code, readiness, and the values in
 * RilAppParamsInside. The fixture starts with a valid pair of files, so a test changes just the
 * part it is about, and does so before CreateReader, because the reader does its work while it is
 * being added to its object. Tables of cases cover the fatal files, the forms a language list may
 * take and the stored documents that leave logging off. The remaining tests cover the order of
 * callbacks, a second reader and the logged values.
 */
#include "startup/ril_parse_json_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/settings_store.h"
#include "startup/ril_app_params.h"
#include "startup/ril_app_params_inside.h"
#include "startup/testing/config_folder.h"

namespace pianino {
namespace {

using engine::LogType;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The valid app_config.json with the value at `pointer` replaced, or removed when `value` is
// none.
std::string AppConfigWith(const std::string& pointer, std::optional<json> value) {
  // Starts from a fresh valid document, so the value at the pointer is the only difference from a
  // good file.
  json config = testing::ValidAppConfig();
  const json::json_pointer at(pointer);
  if (value) {
    config[at] = *value;
  } else {
    // A pointer can't erase its own target, so the key is taken out of its parent:
    // "/build_params/inner_id" erases "inner_id" from "/build_params", and "/acs" erases "acs"
    // from the root. The parent has to be an existing object, since erasing by key from anything
    // else throws.
    config[at.parent_pointer()].erase(at.back());
  }
  return config.dump(2);
}

// Table cases print and name their test by their `name`.
template <typename Case>
requires requires(const Case& c) {
  // Limits the template to types with a `name`, so that it doesn't compete for the printing of
  // other types in this namespace.
  c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}
// GoogleTest puts this text into the test's name, so the names in one table must be unique and
// made of letters, digits and underscores only.
constexpr auto kCaseName = [](const auto& info) { return info.param.name; };

class ReaderTest : public ::testing::Test {
 protected:
  // The reader has already woken and read both files when this returns; a test that wants other
  // files or a stored document must write them first.
  static RilParseJsonConfig* CreateReader() {
    return engine::SceneObject::Create("RilConfigsParser")->AddComponent<RilParseJsonConfig>();
  }
  std::vector<std::string> Errors() const { return capture.Messages(LogType::Error); }

  // Members are built in this order and destroyed in reverse, so the engine is there before the
  // folder is set and outlives both the folder and the log capture.
  engine::Engine engine;
  testing::ConfigFolder folder;
  engine::testing::LogCapture capture;
};

struct FatalCase {
  std::string name;
  // DefaultConfigFatalTest uses the same struct, and there this text goes into
  // default_storage_config.json.
  std::optional<std::string> appConfig;  // none: no file
  std::string message;
};

class AppConfigFatalTest : public ReaderTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(AppConfigFatalTest, WritesItsMessageAndQuitsWithoutBecomingReady) {
  folder.WriteAppConfig(GetParam().appConfig);
  bool ran = false;
  // Registered before the reader exists, so it has to wait in the queue; a failed read must leave
  // it there.
  RilParseJsonConfig::isParseEnd([&] { ran = true; });

  CreateReader();
  // A frame passes before the checks, so that a second message or a late readiness would be caught
  // too.
  engine.Tick();

  // Exactly one error with exactly this text: an additional message fails the test as well.
  EXPECT_THAT(Errors(), ElementsAre(GetParam().message));
  EXPECT_TRUE(engine::Platform::isQuitting());
  EXPECT_EQ(engine::Platform::exitCode(), 1);
  EXPECT_FALSE(RilParseJsonConfig::isInit());
  EXPECT_FALSE(ran);
  EXPECT_FALSE(RilAppParamsInside::_loaded());
  EXPECT_EQ(RilAppParamsInside::main_acs_domain(), "");
}

// A null or a value of the wrong kind counts as missing, while an empty string has a message of
// its own. NestedTooDeep also lacks build_params but expects the "No file" message, so the depth
// has to be refused before any key is looked up.
INSTANTIATE_TEST_SUITE_P(
    Checks, AppConfigFatalTest,
    ::testing::ValuesIn(std::vector<FatalCase>{
        {"NoFile", std::nullopt, "No file app_config.json"},
        {"NotJson", "{ \"acs\": ", "No file app_config.json"},
        {"NotAnObject", "[]", "No file app_config.json"},
        {"NestedTooDeep",
         R"({"acs":{"main_acs_domain":"m","reserve_acs_domain":"r","options":)" +
             testing::NestedArrays() + "}}",
         "No file app_config.json"},
        // The first failing check is the only one reported.
        {"Empty", "{}", "In file app_config.json, key missing main_acs_domain"},
        {"AcsNotAnObject", AppConfigWith("/acs", "https://main.test"),
         "In file app_config.json, key missing main_acs_domain"},
        {"MainDomainMissing", AppConfigWith("/acs/main_acs_domain", std::nullopt),
         "In file app_config.json, key missing main_acs_domain"},
        {"MainDomainNull", AppConfigWith("/acs/main_acs_domain", json()),
         "In file app_config.json, key missing main_acs_domain"},
        {"MainDomainEmpty", AppConfigWith("/acs/main_acs_domain", ""),
         "In file app_config.json, key main_acs_domain empty"},
        {"ReserveDomainMissing", AppConfigWith("/acs/reserve_acs_domain", std::nullopt),
         "In file app_config.json, key missing reserve_acs_domain"},
        {"ReserveDomainEmpty", AppConfigWith("/acs/reserve_acs_domain", ""),
         "In file app_config.json, key reserve_acs_domain empty"},
        {"BuildParamsMissing", AppConfigWith("/build_params", std::nullopt),
         "In file app_config.json, key missingbuild_type"},
        {"BuildTypeMissing", AppConfigWith("/build_params/build_type", std::nullopt),
         "In file app_config.json, key missingbuild_type"},
        {"BuildTypeEmpty", AppConfigWith("/build_params/build_type", ""),
         "In file app_config.json, key build_type empty!"},
        {"InnerIdMissing", AppConfigWith("/build_params/inner_id", std::nullopt),
         "In file app_config.json, key missing inner_id"},
        {"ReleaseWithEmptyInnerId", AppConfigWith("/build_params/inner_id", ""),
         "In file app_config.json, key inner_id empty!"},
        {"LanguagesMissing", AppConfigWith("/build_params/available_languages", std::nullopt),
         "In file app_config.json, key missing available_languages"},
        {"LanguagesAString", AppConfigWith("/build_params/available_languages", "EN"),
         "In file app_config.json, key missing available_languages"},
        {"LanguagesNull", AppConfigWith("/build_params/available_languages", json()),
         "In file app_config.json, key missing available_languages"},
    }),
    kCaseName);

// A fixture of its own, because GoogleTest runs every table of a fixture through all of that
// fixture's parameterised tests; sharing one would feed these cases to the app_config.json test.
class DefaultConfigFatalTest : public ReaderTest,
                               public ::testing::WithParamInterface<FatalCase> {};

// app_config.json stays valid here, so isInit() is true although the program is quitting:
// readiness tells only that the first file was good.
TEST_P(DefaultConfigFatalTest, QuitsEvenThoughTheAppConfigMadeTheReaderReady) {
  folder.WriteDefaultConfig(GetParam().appConfig);
  CreateReader();
  engine.Tick();

  EXPECT_TRUE(RilParseJsonConfig::isInit());
  EXPECT_THAT(Errors(), ElementsAre(GetParam().message));
  EXPECT_TRUE(engine::Platform::isQuitting());
  EXPECT_EQ(engine::Platform::exitCode(), 1);
}

// A missing file, unreadable text, an absent key and a null all give the same message; only the
// empty string is told apart.
INSTANTIATE_TEST_SUITE_P(
    Checks, DefaultConfigFatalTest,
    ::testing::ValuesIn(std::vector<FatalCase>{
        {"NoFile", std::nullopt,
         "In file default_storage_config.json, key missing 'kelvo_behaviour'"},
        {"NotJson", "{ \"kelvo_behaviour\": ",
         "In file default_storage_config.json, key missing 'kelvo_behaviour'"},
        {"KelvoMissing", R"({"offers": {"version": "1", "config": {}}})",
         "In file default_storage_config.json, key missing 'kelvo_behaviour'"},
        {"KelvoNull", R"({"kelvo_behaviour": null})",
         "In file default_storage_config.json, key missing 'kelvo_behaviour'"},
        {"KelvoEmpty", R"({"kelvo_behaviour": ""})",
         "In file default_storage_config.json, key 'kelvo_behaviour' is empty"},
    }),
    kCaseName);

TEST_F(ReaderTest, ValidFilesFillTheHolderOnceAndMakeTheReaderReady) {
  // Built before the reader, so it shows the unloaded state; a second object is built afterwards
  // to see the values.
  const RilAppParams before;
  EXPECT_FALSE(before._loaded);
  EXPECT_THAT(before.availableLanguages, IsEmpty());

  CreateReader();

  // No Tick comes before this: readiness must be reached within CreateReader itself.
  EXPECT_TRUE(RilParseJsonConfig::isInit());
  EXPECT_THAT(Errors(), IsEmpty());
  EXPECT_FALSE(engine::Platform::isQuitting());
  EXPECT_EQ(RilAppParamsInside::main_acs_domain(), "https://main.test");
  EXPECT_EQ(RilAppParamsInside::reserve_acs_domain(), "https://reserve.test");
  EXPECT_EQ(RilAppParamsInside::build_type(), "release");
  EXPECT_EQ(RilAppParamsInside::inner_id(), "inner-7");
  EXPECT_TRUE(RilAppParamsInside::_loaded());
  // Sent to the server as it is, so it must be the compact text, not the file's layout.
  EXPECT_EQ(RilAppParamsInside::options().provider,
            R"([{"provider":"kelvo_behaviour"},{"provider":"offers"}])");

  const RilAppParams after;
  EXPECT_EQ(after.buildType, "release");
  EXPECT_EQ(after.innerID, "inner-7");
  EXPECT_THAT(after.availableLanguages, ElementsAre("EN", "RU"));
  EXPECT_TRUE(after._loaded);
}

// Both values are unquoted numbers in the file. The 0 matters most: it becomes "0", which is not
// empty, and so passes the check that refuses an empty build_type.
TEST_F(ReaderTest, NumbersAreTakenAsTheirText) {
  json config = testing::ValidAppConfig();
  config["build_params"]["inner_id"] = 12345;
  config["build_params"]["build_type"] = 0;
  folder.WriteAppConfig(config.dump());
  CreateReader();
  EXPECT_TRUE(RilParseJsonConfig::isInit());
  EXPECT_EQ(RilAppParamsInside::inner_id(), "12345");
  EXPECT_EQ(RilAppParamsInside::build_type(), "0");
}

TEST_F(ReaderTest, MissingOptionsIsLoggedButNotFatal) {
  folder.WriteAppConfig(AppConfigWith("/acs/options", std::nullopt));
  CreateReader();
  EXPECT_THAT(Errors(), ElementsAre("Провайдеры не найдены"));
  // The provider text becomes the word "error" instead of staying empty, so code that parses it as
  // JSON must expect this value.
  EXPECT_EQ(RilAppParamsInside::options().provider, "error");
  EXPECT_TRUE(RilParseJsonConfig::isInit());
  EXPECT_FALSE(engine::Platform::isQuitting());
}

TEST_F(ReaderTest, BuildSettingsAreOptionalAndEachMemberIsTakenAsItsText) {
  CreateReader();
  // The valid file has no build_settings at all, and asking for one then gives an empty string.
  EXPECT_EQ(RilAppParamsInside::buildSetting("connection_check_page"), "");

  json config = testing::ValidAppConfig();
  // nlohmann turns a list of pairs that each begin with a string into an object, here with the
  // members connection_check_page and n.
  config["build_settings"] = {{"connection_check_page", "https://check.test/page"}, {"n", 3}};
  // Parses again on a reader that is already ready; the new settings must show at once, without a
  // new reader.
  RilParseJsonConfig::parseAppParams(config.dump());
  EXPECT_EQ(RilAppParamsInside::buildSetting("connection_check_page"), "https://check.test/page");
  EXPECT_EQ(RilAppParamsInside::buildSetting("n"), "3");
  EXPECT_EQ(RilAppParamsInside::buildSetting("absent"), "");

  // Not an object: no settings, and the file is still good.
  config["build_settings"] = "https://check.test/page";
  RilParseJsonConfig::parseAppParams(config.dump());
  // The page set by the previous parse must be gone: each parse replaces the settings and doesn't
  // merge them.
  EXPECT_EQ(RilAppParamsInside::buildSetting("connection_check_page"), "");
  EXPECT_THAT(Errors(), IsEmpty());
}

struct LanguagesCase {
  std::string name;
  json languages;
  std::vector<std::string> expected;
};

class LanguagesTest : public ReaderTest, public ::testing::WithParamInterface<LanguagesCase> {};

// The list is checked through the static holder and through a newly built RilAppParams, which must
// agree.
TEST_P(LanguagesTest, EachElementBecomesItsText) {
  folder.WriteAppConfig(AppConfigWith("/build_params/available_languages", GetParam().languages));
  CreateReader();
  EXPECT_TRUE(RilParseJsonConfig::isInit());
  EXPECT_EQ(RilAppParamsInside::availableLanguages(), GetParam().expected);
  EXPECT_EQ(RilAppParams().availableLanguages, GetParam().expected);
}

// An empty array is a valid list, unlike a missing key or a null. It is written as json::array()
// because a default json is null, which the reader refuses.
INSTANTIATE_TEST_SUITE_P(Elements, LanguagesTest,
                         ::testing::ValuesIn(std::vector<LanguagesCase>{
                             {"None", json::array(), {}},
                             {"StringAndNumber", json::array({"EN", 7}), {"EN", "7"}},
                         }),
                         kCaseName);

// The first two callbacks wait and run in the order of registration, inside CreateReader. The
// third comes after readiness and runs within its own isParseEnd call.
TEST_F(ReaderTest, ReadinessRunsQueuedCallbacksOnceInOrderThenAtOnce) {
  std::vector<std::string> ran;
  RilParseJsonConfig::isParseEnd([&] { ran.push_back("host"); });
  RilParseJsonConfig::isParseEnd([&] { ran.push_back("remote configuration"); });
  CreateReader();
  EXPECT_THAT(ran, ElementsAre("host", "remote configuration"));

  RilParseJsonConfig::isParseEnd([&] { ran.push_back("late"); });
  EXPECT_THAT(ran, ElementsAre("host", "remote configuration", "late"));
  engine.Tick();
  // The frame must not run the queue again, so the count stays at 3.
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(ReaderTest, SecondReaderDestroysItselfAndReadsNothing) {
  RilParseJsonConfig* first = CreateReader();
  engine.Tick();
  // Were the second reader to read again, these would quit the program.
  folder.WriteAppConfig("{}");
  folder.WriteDefaultConfig(std::nullopt);

  RilParseJsonConfig* second = CreateReader();
  // Looked at before the next Tick, while the object is only marked for destruction; `second` is
  // not used after that frame.
  EXPECT_TRUE(second->sceneObject().isDestroying());
  engine.Tick();

  EXPECT_EQ(RilParseJsonConfig::Instance(), first);
  EXPECT_TRUE(first->sceneObject().isKeptAcrossScenes());
  EXPECT_THAT(Errors(), IsEmpty());
  EXPECT_FALSE(engine::Platform::isQuitting());
  // Removing the second reader must not undo the readiness that the first one reached, so a new
  // callback still runs at once.
  bool ran = false;
  RilParseJsonConfig::isParseEnd([&] { ran = true; });
  EXPECT_TRUE(ran);
}

// The switch comes from the settings store, not from the folder: default_storage_config.json there
// has an empty debug_mode, so the logging can only come from the stored copy. It is stored before
// CreateReader because the values are logged while the reader wakes.
TEST_F(ReaderTest, StoredDebugSwitchLogsEveryValueRead) {
  json document = testing::ValidDefaultConfig();
  document["kelvo_behaviour"]["config"]["debug_mode"]["RilConfigsParser"] = true;
  engine::SettingsStore::SetString("default_storage_config", document.dump());
  folder.WriteAppConfig(AppConfigWith("/build_params/available_languages", json::array({"EN", 7})));

  CreateReader();

  EXPECT_TRUE(RilParseJsonConfig::DebugMode());
  // Fixes the order as well as the text, and allows no other info message. Each language has a
  // line with its index, and the number 7 is logged as its text.
  EXPECT_THAT(
      capture.Messages(LogType::Info),
      ElementsAre(
          "RilConfigParser: Main ACS Domain: https://main.test",
          "RilConfigParser: Reserve ACS Domain: https://reserve.test",
          R"(RilConfigParser: Provider: [{"provider":"kelvo_behaviour"},{"provider":"offers"}])",
          "RilConfigParser: Build Type: release", "RilConfigParser: InnerID: inner-7",
          "RilConfigParser: Available Languages[0]: EN",
          "RilConfigParser: Available Languages[1]: 7"));
}

struct QuietCase {
  std::string name;
  std::optional<std::string> stored;  // none: nothing stored
};

class DebugSwitchOffTest : public ReaderTest, public ::testing::WithParamInterface<QuietCase> {};

// A stored document that can't be used just leaves the switch off. The same broken text in the
// file default_storage_config.json would quit the program.
TEST_P(DebugSwitchOffTest, ReaderReadsQuietly) {
  // With nothing to store, the key is left unset, which is not the same case as an empty string.
  if (GetParam().stored) {
    engine::SettingsStore::SetString("default_storage_config", *GetParam().stored);
  }
  CreateReader();
  EXPECT_TRUE(RilParseJsonConfig::isInit());
  EXPECT_FALSE(RilParseJsonConfig::DebugMode());
  EXPECT_THAT(capture.Messages(LogType::Info), IsEmpty());
}

// Only a true under the reader's own name turns logging on: another module's switch doesn't count,
// nor does a bare true in place of the debug_mode object.
INSTANTIATE_TEST_SUITE_P(
    StoredDocuments, DebugSwitchOffTest,
    ::testing::ValuesIn(std::vector<QuietCase>{
        {"NothingStored", std::nullopt},
        {"NotJson", "{ \"kelvo_behaviour\": "},
        {"NotAnObject", "[true]"},
        // Refused whole, switch and all: the other readers of the document would not survive it.
        {"NestedTooDeep",
         R"({"kelvo_behaviour": {"config": {"debug_mode": {"RilConfigsParser": true}},)"
         R"( "deep": )" +
             testing::NestedArrays() + "}}"},
        {"SwitchOff",
         R"({"kelvo_behaviour": {"config": {"debug_mode": {"RilConfigsParser": false}}}})"},
        {"OnlyOtherModulesOn",
         R"({"kelvo_behaviour": {"config": {"debug_mode": {"RilManager": true}}}})"},
        {"DebugModeNotAnObject", R"({"kelvo_behaviour": {"config": {"debug_mode": true}}})"},
    }),
    kCaseName);

}  // namespace
}  // namespace pianino
