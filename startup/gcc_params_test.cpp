// The readings of the held configuration document: the typed accessors and the path lookup.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/testing/log_capture.h"
#include "engine/storage/settings_store.h"
#include "startup/acs_parse.h"
#include "startup/gcc_configs_handler.h"

namespace pianino {
namespace {

using engine::LogType;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The key absent is left out on purpose, nothing is present but null, and 0.25 is exact in binary,
// so a float reading can be compared with equality.
const char* const kDocument = R"({
  "offers": {
    "version": "1",
    "config": {
      "title": "Start offer",
      "count": 3,
      "ratio": 0.25,
      "enabled": true,
      "nothing": null,
      "places": { "menu": { "id": "cross_promo" } },
      "cycle": ["video_ad", "cross_promo"]
    }
  }
})";

class DocumentReadingTest : public ::testing::Test {
 protected:
  // No client is started: the document is put by hand in both places the accessors read, the
  // parsed jsonNode and the text in SettingsStore. Filling only one would leave some of them
  // without data.
  void SetUp() override {
    GCCconfigsHandler::jsonNode() = json::parse(kDocument);
    engine::SettingsStore::SetString(std::string(GCCconfigsHandler::key), kDocument);
  }
  std::vector<std::string> Errors() const { return capture.Messages(LogType::Error); }

  engine::testing::LogCapture capture;
};

TEST_F(DocumentReadingTest, AccessorsGiveTheValueOrTheirDefaultWithAMessage) {
  struct Case {
    std::string param;
    std::function<json(const std::string&)> read;  // the result, as JSON to compare alike
    json expected;
    bool missing;
  };
  const auto text = [](const std::string& p) {
    return json(GCCconfigsHandler::GetParamToString("offers", p));
  };
  const auto integer = [](const std::string& p) {
    return json(GCCconfigsHandler::GetParamToInt("offers", p));
  };
  const auto real = [](const std::string& p) {
    return json(GCCconfigsHandler::GetParamFloat("offers", p));
  };
  const auto boolean = [](const std::string& p) {
    return json(GCCconfigsHandler::GetParamBool("offers", p));
  };
  const auto object = [](const std::string& p) {
    return GCCconfigsHandler::GetParamObject("offers", p);
  };
  const auto array = [](const std::string& p) {
    return GCCconfigsHandler::GetParamJSONArray("offers", p);
  };
  // GetParamToString gives JSON text, so a string keeps its quotes and count comes back as the
  // text 3. A key holding null counts as missing, like one that is not there, and both give the
  // default.
  const std::vector<Case> cases = {
      {"title", text, "\"Start offer\"", false},
      {"count", text, "3", false},
      {"absent", text, "error", true},
      {"nothing", text, "error", true},
      {"count", integer, 3, false},
      {"absent", integer, 0, true},
      {"ratio", real, 0.25f, false},
      {"absent", real, 0.0f, true},
      {"enabled", boolean, true, false},
      {"absent", boolean, false, true},
      {"places", object, json::parse(R"({"menu":{"id":"cross_promo"}})"), false},
      {"absent", object, "", true},
      {"cycle", array, json::parse(R"(["video_ad","cross_promo"])"), false},
      {"absent", array, json::array(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param + " read as " + c.expected.dump());
    // The capture keeps growing over the cases, so only the errors added by this reading are
    // looked at.
    const std::size_t errorsBefore = Errors().size();
    EXPECT_EQ(c.read(c.param), c.expected);
    // Held in one vector, because Errors returns a new copy on each call and begin and end must
    // come from the same one.
    const std::vector<std::string> errors = Errors();
    if (c.missing) {
      EXPECT_THAT(std::vector(errors.begin() + errorsBefore, errors.end()),
                  ElementsAre("Не найден \"" + c.param + "\" параметр"));
    } else {
      EXPECT_EQ(errors.size(), errorsBefore);
    }
  }
}

TEST_F(DocumentReadingTest, IntegerReadsTheStoredTextNotTheParsedCopy) {
  // The two copies now disagree, 99 parsed against 3 stored, and the answer 3 shows which one the
  // integer accessor reads.
  GCCconfigsHandler::jsonNode() = json::parse(R"({"offers":{"config":{"count":99}}})");
  EXPECT_EQ(GCCconfigsHandler::GetParamToInt("offers", "count"), 3);
}

TEST_F(DocumentReadingTest, IntegerOutsideIntIsClampedAndSaysSo) {
  engine::SettingsStore::SetString(
      std::string(GCCconfigsHandler::key),
      R"({"offers":{"config":{"huge":99999999999,"tiny":-1e300,"top":2147483647,"cut":-7.9,)"
      R"("unsigned":18446744073709551615}}})");
  struct Case {
    const char* param;
    int expected;
    bool warned;
  };
  // Both huge and tiny go to the nearest int limit with a warning, while top is the limit itself
  // and passes silently. The fraction of cut is dropped towards zero, -7.9 giving -7 and not -8,
  // also silently. The value of unsigned is 2^64 - 1, which would turn into -1 if read as a signed
  // 64-bit number. The lowest int is written as a subtraction because 2147483648 does not fit an
  // int.
  const Case cases[] = {{"huge", 2147483647, true},
                        {"tiny", -2147483647 - 1, true},
                        {"top", 2147483647, false},
                        {"cut", -7, false},
                        {"unsigned", 2147483647, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    const std::size_t warningsBefore = capture.Messages(LogType::Warning).size();
    EXPECT_EQ(GCCconfigsHandler::GetParamToInt("offers", c.param), c.expected);
    const std::vector<std::string> warnings = capture.Messages(LogType::Warning);
    ASSERT_EQ(warnings.size(), warningsBefore + (c.warned ? 1 : 0));
    if (c.warned) {
      EXPECT_THAT(warnings.back(), ::testing::HasSubstr(c.param));
    }
  }
}

TEST_F(DocumentReadingTest, GetElementWalksTheOffersSection) {
  struct Case {
    std::string path;
    std::string text;
    bool logged;
  };
  // Paths start inside the config of offers. Strings come without quotes here, unlike from
  // GetParamToString. A key missing from an object gives the text null with no message, but
  // stepping below title, which is a string, logs one error.
  const std::vector<Case> cases = {
      {"title", "Start offer", false},
      {"places/menu/id", "cross_promo", false},
      {"places/menu/missing", "null", false},
      {"places/menu", R"({"id":"cross_promo"})", false},
      {"title/below", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::size_t errorsBefore = Errors().size();
    EXPECT_EQ(AcsParse::GetElement(c.path), c.text);
    EXPECT_EQ(Errors().size(), errorsBefore + (c.logged ? 1 : 0));
  }
}

// A plain TEST, because the SetUp of DocumentReadingTest would fill jsonNode.
TEST(AcsParseTest, BeforeTheDocumentIsHeldNothingIsFound) {
  engine::testing::LogCapture capture;
  EXPECT_EQ(AcsParse::GetElementData("title", "offers"), std::nullopt);
  EXPECT_THAT(capture.Messages(LogType::Error),
              ElementsAre("GCCConfig not inited. Wait. Use GCCconfigsHandler.isInitPlugin"));
}

}  // namespace
}  // namespace pianino
