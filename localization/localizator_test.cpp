/*
 * Checks the localizator from the outside: each test writes small XML resources, sets the device
 * or the stored settings, and then compares texts and log lines. The set-up must come before the
 * first lookup or Init, since that is when files and settings are read. Most lookups load through
 * GetString itself; tests that look at the loading call Init directly. The last test reads the
 * shipped table instead of a written one.
 */
#include "localization/localizator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "localization/testing/loc_fixture.h"
#include "pianino/build_tree.h"

namespace pianino {
namespace {

using engine::LogType;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::LocFile;

class LocalizatorTest : public testing::LocFixture {};

// "hello" has four translations and "only_english" has one, so the second key shows the fallback
// to English.
constexpr const char* kGreetings =
    "<Line text=\"hello\"><en>Hello</en><de>Hallo</de><ru>Привет</ru><zh>你好</zh></Line>"
    "<Line text=\"only_english\"><en>Only English</en></Line>";

// The device's language name, the text expected for "hello", and the name DefaultLanguage should
// end with.
struct DeviceCase {
  const char* device;
  const char* hello;
  const char* defaultLanguage;
};

// One process per case: the language is chosen once per run.
class DeviceLanguageTest : public testing::LocFixture,
                           public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceLanguageTest, ChoosesTheTextsAndEnglishFillsTheGaps) {
  // Written first, because the first GetString loads the table and later calls do not read the
  // file again.
  WriteResource("loc", LocFile(kGreetings));
  SetDeviceLanguage(GetParam().device);
  EXPECT_EQ(Localizator::GetString("hello"), GetParam().hello);
  // On a German device the lookup tries German, then DefaultLanguage, also German, and finds the
  // text only at the third choice, English.
  EXPECT_EQ(Localizator::GetString("only_english"), "Only English");
  EXPECT_EQ(NameOf(Localizator::DefaultLanguage), GetParam().defaultLanguage);
}

// German is matched directly, Polish is not supported and falls back, and both Chinese variants
// are folded into Chinese. The last argument names each case after its device, since test names
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceLanguageTest,
                         ::testing::Values(DeviceCase{"German", "Hallo", "German"},
                                           DeviceCase{"Polish", "Hello", "English"},
                                           DeviceCase{"ChineseTraditional", "你好", "Chinese"},
                                           DeviceCase{"ChineseSimplified", "你好", "Chinese"}),
                         [](const auto& info) { return std::string(info.param.device); });

TEST_F(LocalizatorTest, SelectionLogsEachStepWordForWord) {
  WriteResource("loc", LocFile(kGreetings));
  SetDeviceLanguage("Polish");
  Localizator::Init();
  // ElementsAre fixes order and count as well as wording, so an added diagnostic line fails here.
  // The lists end in "; " because Joined puts the separator after every item, the last included.
  EXPECT_THAT(log.Messages(LogType::Info),
              ElementsAre("Localizator: available_tokens (app_config.txt): EN; RU; DE; ES; FR; "
                          "ZH; JP; KR; IT; PT; AR; VI; TR; CZ; ",
                          "Localizator: Languages converted: English; Russian; German; Spanish; "
                          "French; Chinese; Japanese; Korean; Italian; Portuguese; Arabic; "
                          "Vietnamese; Turkish; Czech; ",
                          "Localizator: Real SystemLanguage is Polish",
                          "Localizator: Safe SystemLanguage is Polish",
                          "Localizator: Default Language not loaded;",
                          "Localizator: Inconsistent: Can set English",
                          "Localizator: Inconsistent: DefaultLanguage is English"));
  // True although Polish was not found, as the fallback counts as loaded.
  EXPECT_TRUE(Localizator::DefLangLoaded);
  // One entry for each supported token, as no two of them name the same language.
  EXPECT_EQ(Localizator::languages.size(), 14u);
  EXPECT_EQ(Localizator::AvailableLanguages.at("JP"), SystemLanguage::Japanese);
}

TEST_F(LocalizatorTest, LaterLinesWinWithinAFileAndTheBaseFileWinsOverExtensions) {
  // "k" appears on two lines and "twice" has two English children, to show that the later one wins
  // in both. The empty Russian text and the unknown tag xx cover the remaining branches of
  // AddLines.
  WriteResource("loc",
                LocFile("<Line text=\"k\"><en>first</en></Line>"
                        "<Line text=\"k\"><en>second</en><ru></ru></Line>"
                        "<Line text=\"twice\"><en>one</en><en>two</en><xx>ignored</xx></Line>"));
  // No Languages element here: the tags come from the base file.
  WriteResource("user_loc",
                "<body><Text><Line text=\"k\"><en>user</en><de>Benutzer</de></Line>"
                "<Line text=\"extra\"><en>from user_loc</en></Line></Text></body>");
  WriteResource("fake_update_loc",
                "<body><Text><Line text=\"extra\"><en>late</en></Line>"
                "<Line text=\"update\"><en>from update</en></Line></Text></body>");
  // The second line is stored first, being read backwards; "first", and then "user" from user_loc,
  // find the place taken.
  EXPECT_EQ(Localizator::GetString("k", SystemLanguage::English), "second");
  EXPECT_EQ(Localizator::GetString("k", SystemLanguage::Russian), "k") << "empty means the key";
  EXPECT_EQ(Localizator::GetString("k", SystemLanguage::German), "Benutzer")
      << "an extension adds the languages the base file lacks";
  EXPECT_EQ(Localizator::GetString("twice", SystemLanguage::English), "two");
  // Both extensions hold this key, and user_loc is read before fake_update_loc.
  EXPECT_EQ(Localizator::GetString("extra", SystemLanguage::English), "from user_loc");
  EXPECT_EQ(Localizator::GetString("update", SystemLanguage::English), "from update");
  EXPECT_TRUE(Localizator::HasString("update"));
  // The key exists, but only in English, and HasString with a language does not fall back.
  EXPECT_FALSE(Localizator::HasString("update", SystemLanguage::German));
  EXPECT_THAT(log.Messages(LogType::Error), IsEmpty());
}

TEST_F(LocalizatorTest, AMissingKeySaysSoOnScreenAndInTheLog) {
  WriteResource("loc", LocFile(kGreetings));
  // dl is True because the language was chosen; only the key is missing.
  EXPECT_EQ(Localizator::GetString("k"), "String 'k' not found (dl: True)");
  EXPECT_THAT(log.Messages(LogType::Error),
              ElementsAre("Localizator: String 'k' not found (dl: True)"));
}

TEST_F(LocalizatorTest, FilesThatCannotBeReadLeaveNoTexts) {
  struct Case {
    const char* what;
    const char* loc;  // null: no file
    const char* error;
  };
  // Three ways to fail, in order: well-formed XML with a bad language name, XML cut short, and no
  // file at all. They all end in the same catch in ImportStrings.
  const Case cases[] = {
      {"a language that is none",
       "<body><Languages><English tag=\"en\"/><Klingon tag=\"kl\"/></Languages>"
       "<Text><Line text=\"hello\"><en>Hello</en></Line></Text></body>",
       "Localizator: Can't load loc file! ('Klingon' is not a language)"},
      {"malformed", "<body><Text><Line text=\"hello\">",
       "Localizator: Can't load loc file! (loc: "},
      {"missing", nullptr, "Localizator: Can't load loc file! ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.loc != nullptr) WriteResource("loc", c.loc);
    // Called directly because the first case already sets isInited, after which GetString would
    // not load again.
    Localizator::Init();
    EXPECT_THAT(Localizator::GetStrings(), IsEmpty());
    const std::vector<std::string> errors = log.Messages(LogType::Error);
    ASSERT_FALSE(errors.empty());
    // Only the beginning is compared, as the rest is worded by the XML parser or the resource
    // loader. back() takes the newest error, whatever earlier cases logged.
    EXPECT_THAT(errors.back(), ::testing::StartsWith(c.error));
    // The missing-file case writes nothing, so it relies on the file before it being gone.
    std::filesystem::remove(folder / "loc.xml");
  }
}

TEST_F(LocalizatorTest, BodilessFilesAreReportedAndSkipped) {
  WriteResource("loc", LocFile(kGreetings));
  // Well formed but without a body, which is reported. The next file has a body without a Text
  // element, which simply adds nothing, hence one error and not two.
  WriteResource("user_loc", "<Text/>");
  WriteResource("fake_update_loc", "<body/>");
  EXPECT_EQ(Localizator::GetString("hello", SystemLanguage::German), "Hallo");
  EXPECT_THAT(log.Messages(LogType::Error),
              ElementsAre("Localizator: <body> tag in user_loc file could not found!"));
}

TEST_F(LocalizatorTest, LocalizeReplacesBracketedKeysAndNothingElse) {
  WriteResource("loc", LocFile("<Line text=\"a\"><en>Alpha and more</en></Line>"
                               "<Line text=\"long key\"><en>B</en></Line>"));
  struct Case {
    const char* text;
    const char* localized;
  };
  // A key may contain spaces. The hyphen in "[not-a key]" ends the scan before the closing
  // bracket, and "[a" runs to the end of the text, so both stay as they are. In "[[a]]" only the
  // inner pair is replaced.
  const Case cases[] = {
      {"[a] then [long key]!", "Alpha and more then B!"},
      {"no brackets at all", "no brackets at all"},
      {"[not-a key] [a", "[not-a key] [a"},
      {"[[a]]", "[Alpha and more]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Localizator::Localize(c.text), c.localized);
  }
}

TEST_F(LocalizatorTest, TheDevelopmentEnvironmentUsesTheStoredDebugLanguage) {
  WriteResource("loc", LocFile(kGreetings));
  // Set before the lookup, since Init reads it to choose between the debug language and the
  // device's.
  engine::Device::state().development = true;
  engine::SettingsStore::SetString("debug_language", "Russian");
  // No supported list is filled on this path, so CheckLang returns DefaultLanguage, which
  // UseDebugLanguage has set to Russian.
  EXPECT_EQ(Localizator::GetString("hello"), "Привет");
  EXPECT_THAT(log.Messages(LogType::Info), Contains("Localizator: DebugLanguage is Russian"));
}

TEST_F(LocalizatorTest, AStoredDebugLanguageThatIsNoneIsResetToEnglish) {
  WriteResource("loc", LocFile(kGreetings));
  engine::Device::state().development = true;
  engine::SettingsStore::SetString("debug_language", "Elvish");
  Localizator::Init();
  // The exception is logged under its own type, so the errors hold just this one line.
  EXPECT_THAT(log.Messages(LogType::Error), ElementsAre("Localizator: Cant set debug language"));
  EXPECT_EQ(log.Messages(LogType::Exception).size(), 1u);
  // The bad name has been replaced in the settings, not merely ignored.
  EXPECT_EQ(engine::SettingsStore::GetString("debug_language"), "English");
}

TEST_F(LocalizatorTest, TheEditorDebugSwitchIsStoredAndTurnsTheDebugLanguageOff) {
  WriteResource("loc", LocFile(kGreetings));
  engine::Device::state().development = true;
  SetDeviceLanguage("German");
  engine::SettingsStore::SetString("debug_language", "Russian");
  Localizator::SetEditorDebug(false);
  // The fallback passed here is 1, so a 0 can only come from the stored value.
  EXPECT_EQ(engine::SettingsStore::GetInt("localizator_editor_debug", 1), 0);
  EXPECT_THAT(log.Messages(LogType::Info), Contains("Editor Debug Set State: False"));
  Localizator::Init();
  // The language is passed explicitly because in development the one-argument form asks for
  // DebugLanguage. That is still English here, as the stored "Russian" is not read, and would give
  // "Hello".
  EXPECT_EQ(Localizator::GetString("hello", Localizator::DefaultLanguage), "Hallo");
}

TEST_F(LocalizatorTest, EastLanguagesAndSupportedChecks) {
  WriteResource("loc", LocFile(kGreetings));
  // languages is still empty, so the answer is DefaultLanguage with its starting value, English.
  EXPECT_EQ(Localizator::CheckLang(SystemLanguage::German), SystemLanguage::English)
      << "before the supported languages exist";
  Localizator::Init();
  EXPECT_EQ(Localizator::CheckLang(SystemLanguage::German), SystemLanguage::German);
  // Polish is a known language but not a supported one.
  EXPECT_EQ(Localizator::CheckLang(SystemLanguage::Polish), SystemLanguage::English);
  for (SystemLanguage east :
       {SystemLanguage::Chinese, SystemLanguage::Japanese, SystemLanguage::Korean}) {
    EXPECT_TRUE(Localizator::IsEastLanguage(east));
  }
  // Only plain Chinese counts; device variants are folded into it before a language is chosen.
  EXPECT_FALSE(Localizator::IsEastLanguage(SystemLanguage::ChineseTraditional));
  EXPECT_FALSE(Localizator::IsEastLanguage(SystemLanguage::Russian));
}

TEST_F(LocalizatorTest, TheShippedTableSaysEveryTextInEverySupportedLanguage) {
  engine::Resources::SetRoots({pianino::build::kAssetResources});
  Localizator::Init();
  EXPECT_THAT(log.Messages(LogType::Error), IsEmpty());
  // With an empty table the loops below would check nothing and pass.
  ASSERT_FALSE(Localizator::GetStrings().empty());
  for (const auto& [key, translations] : Localizator::GetStrings()) {
    for (SystemLanguage language : Localizator::languages) {
      // Looks in the table itself, because GetString would hide a gap behind its fallback to
      // English. An empty translation still passes, being stored as its key.
      EXPECT_TRUE(translations.contains(language)) << key << " in " << NameOf(language);
    }
  }
}

}  // namespace
}  // namespace pianino
