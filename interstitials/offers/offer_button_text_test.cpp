/*
 * Checks the choice of a button's caption at three levels: the plain choice over a table of codes,
 * the lookup through the stored document, and the text a waking component puts on its label. The
 * tests that need a document share one settings key, so what each of them stores replaces what was
 * there before. The last test leaves the store aside and reads the shipped document from the build
 * tree, to check that its captions are complete.
 */
#include "interstitials/offers/offer_button_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/device.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/builders.h"
#include "interstitials/config/shipped_interstitials.h"
#include "interstitials/offers/offer_button_text_parser.h"
#include "pianino/build_tree.h"

namespace pianino {
namespace {

using nlohmann::json;
using Parser = OfferButtonTextParser;

// Writes the whole document anew, so captions stored earlier under another id are gone afterwards.
// `captions` may be any kind of JSON, which lets a test store a bare string where an object
// belongs.
void StoreCaptions(const std::string& id, const json& captions) {
  // nlohmann takes a braced list for an object only when each element is a pair starting with a
  // string, hence the doubled braces at every level.
  const json document = {
      {"offers", {{"config", {{"Interstitial", {{id, {{"button_text", captions}}}}}}}}}};
  engine::SettingsStore::SetString(std::string(Parser::DEFAULT_STORAGE_CONFIG), document.dump());
}

TEST(OfferButtonTextParserTest, ChoosesTheLanguagesCaptionElseEnglishElseNothing) {
  struct Case {
    const char* language;
    json captions;
    std::string expected;
  };
  // The fallback ends at English: Polish with only a DE caption gives an empty text, not the one
  // caption that is there.
  const Case cases[] = {
      {"ChineseTraditional", {{"ZH", "x"}, {"EN", "y"}}, "x"},
      {"ChineseSimplified", {{"ZH", "x"}, {"EN", "y"}}, "x"},
      {"Chinese", {{"ZH", "x"}, {"EN", "y"}}, "x"},
      {"Polish", {{"EN", "y"}}, "y"},
      {"Polish", {{"DE", "z"}}, ""},
      {"Russian", {{"EN", "y"}, {"RU", "r"}}, "r"},
      {"Korean", {{"EN", "y"}, {"JA", "j"}}, "y"},
      // A code outside the ten is no caption, even for the language it would name.
      {"Polish", {{"PL", "p"}, {"EN", "y"}}, "y"},
      {"Polish", {{"PL", "p"}}, ""},
      {"Unknown", json::object(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.captions.dump());
    EXPECT_EQ(Parser::CurrentButtonText(Parser::ParseJsonToDictionary(c.captions), c.language),
              c.expected);
  }
}

TEST(OfferButtonTextParserTest, TheTableHoldsOnlyTheTenCodesWithTexts) {
  // Codes are matched with their case, so "de" is dropped. The number and the null are dropped
  // because they are not texts.
  const json captions = {{"KO", "k"}, {"PL", "p"},     {"EN", "e"}, {"de", "lower"},
                         {"FR", 3},   {"JA", nullptr}, {"IT", "i"}};
  EXPECT_EQ(Parser::ParseJsonToDictionary(captions),
            (Parser::ButtonTexts{{"EN", "e"}, {"IT", "i"}, {"KO", "k"}}));
  // An array that contains "EN" is still no table of captions; it gives an empty result, not an
  // exception.
  EXPECT_TRUE(Parser::ParseJsonToDictionary(json::array({"EN"})).empty());
  // Every language of the table reaches a code of the ten.
  for (const auto& [language, code] : Parser::languages()) {
    SCOPED_TRACE(language);
    // The parser reads no code outside Keys, so a language mapped to another one could show
    // nothing but the English caption.
    EXPECT_NE(std::find(Parser::Keys.begin(), Parser::Keys.end(), code), Parser::Keys.end());
  }
}

TEST(OfferButtonTextParserTest, TheRecordsCaptionComesFromTheStoredDocument) {
  const InterstitialData record{.id = "start_offer"};
  StoreCaptions("start_offer", {{"EN", "Start"}, {"DE", "Los"}});
  EXPECT_EQ(Parser::CurrentButtonText(record, "German"), "Los");
  EXPECT_EQ(Parser::CurrentButtonText(record, "Polish"), "Start");

  // Another record's captions, captions of the wrong kind, a broken or missing document: none.
  StoreCaptions("cross_promo", {{"EN", "Start"}});
  // The document now holds "cross_promo" alone, so the path ends at the record's id.
  EXPECT_EQ(Parser::CurrentButtonText(record, "English"), "");
  StoreCaptions("start_offer", "Start");
  EXPECT_EQ(Parser::CurrentButtonText(record, "English"), "");
  // The text breaks off after "offers", so it does not parse; the caller must still get an empty
  // caption.
  engine::SettingsStore::SetString(std::string(Parser::DEFAULT_STORAGE_CONFIG), "{\"offers\":");
  EXPECT_EQ(Parser::CurrentButtonText(record, "English"), "");
  engine::SettingsStore::DeleteKey(std::string(Parser::DEFAULT_STORAGE_CONFIG));
  EXPECT_EQ(Parser::CurrentButtonText(record, "English"), "");
}

class OfferButtonTextTest : public ::testing::Test {
 protected:
  // A label with a template's text whose OfferButtonText wakes with the object.
  engine::Text& Label() {
    engine::SceneObject* holder = engine::SceneObject::Create("offer_box");
    // The object stays inactive while it is built. On an active one the component would wake
    // before `interstitialData` is set.
    holder->SetActiveOwn(false);
    const auto text = engine::ui::MakeText("offer_close", *holder, "template text");
    text.object().AddComponent<OfferButtonText>()->interstitialData = &record;
    holder->SetActiveOwn(true);
    return *text;
  }

  engine::Engine engine;
  InterstitialData record{.id = "start_offer"};
};

TEST_F(OfferButtonTextTest, ShowsTheCaptionOfTheDevicesLanguageWhenItWakesAndOnlyThen) {
  engine::Device::state().language = "ChineseTraditional";
  StoreCaptions("start_offer", {{"ZH", "开始"}, {"EN", "Start"}});
  engine::Text& label = Label();
  EXPECT_EQ(label.text, "开始");
  // The component read the store when it woke, so neither the new document nor a frame passing
  // changes the label.
  StoreCaptions("start_offer", {{"ZH", "later"}});
  engine.Tick();
  EXPECT_EQ(label.text, "开始");
}

TEST_F(OfferButtonTextTest, NoCaptionForTheLanguageNorEnglishEmptiesTheTemplatesText) {
  engine::Device::state().language = "Polish";
  StoreCaptions("start_offer", {{"DE", "Los"}});
  // The template's text must not survive: an empty caption is written to the label like any other.
  EXPECT_EQ(Label().text, "");
}

// The shipped document gives every record of the app a caption in each of the ten languages.
TEST(ShippedCaptionsTest, EveryAppRecordHasACaptionInEveryLanguage) {
  std::ifstream file(std::string(build::kAppData) + "/default_storage_config.json");
  const json document = json::parse(file);
  const json& records = document.at("offers").at("config").at("Interstitial");
  for (const InterstitialData* record : ShippedInterstitials()) {
    SCOPED_TRACE(record->Id());
    const Parser::ButtonTexts captions =
        Parser::ParseJsonToDictionary(records.at(record->Id()).at("button_text"));
    // The parser keeps nothing but codes of Keys, so equal sizes mean that every code is present.
    // A record missing from the document makes at() throw, which fails the test too.
    EXPECT_EQ(captions.size(), Parser::Keys.size());
    for (const auto& [code, caption] : captions) EXPECT_FALSE(caption.empty()) << code;
  }
}

}  // namespace
}  // namespace pianino
