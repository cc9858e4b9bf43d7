/*
 * Exercises CustomDataParser against documents put in the settings store: how far a path is
 * followed, when a result is kept, and what too deep a nesting yields. GetElement parses only
 * while no node is held, so the order of StoreDocument, GetElement and Parse calls decides which
 * document an answer comes from.
 */
#include "interstitials/config/custom_data_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interstitials/config/testing/reader_fixture.h"

namespace pianino {
namespace {

using CustomDataParserTest = testing::ReaderFixture;

const std::string kDocument = R"({"offers": {"config": {
    "Interstitial": {"a": {"interval": 15}},
    "InterstitialPlaces": {"offer_button": "start_offer"}}}})";

TEST_F(CustomDataParserTest, GivesTheDeepestNodeThePathReaches) {
  struct Case {
    std::string dataLink;
    std::string element;
  };
  // The third path stops at "Interstitial", since "nobody" is not there, and yields that node; the
  // fourth stops at 15, which has no children. Text keeps its quotes because the element is JSON.
  const Case cases[] = {
      {"Interstitial/a/interval", "15"},
      {"InterstitialPlaces/offer_button", R"("start_offer")"},
      {"Interstitial/nobody/interval", R"({"a":{"interval":15}})"},
      {"Interstitial/a/interval/below", "15"},
  };
  StoreDocument(kDocument);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataLink);
    // A new parser for each case, as one that holds a node would answer with it again.
    auto* parser = object->AddComponent<CustomDataParser>();
    parser->dataLink = c.dataLink;
    EXPECT_EQ(parser->GetElement(), c.element);
  }
}

TEST_F(CustomDataParserTest, ParsesOnceUntilToldToParseAgain) {
  auto* parser = object->AddComponent<CustomDataParser>();
  parser->dataLink = "Interstitial/a/interval";
  // An attempt without a document holds no node, so the next call tries again.
  EXPECT_EQ(parser->GetElement(), "") << "no document yet";

  StoreDocument(kDocument);
  EXPECT_EQ(parser->GetElement(), "15");
  StoreDocument(R"({"offers": {"config": {"Interstitial": {"a": {"interval": 40}}}}})");
  EXPECT_EQ(parser->GetElement(), "15") << "the node found first";
  parser->Parse("Interstitial/a");
  EXPECT_EQ(parser->GetElement(), R"({"interval":40})");
  EXPECT_EQ(parser->dataLinkArray,
            (std::vector<std::string>{"offers", "config", "Interstitial", "a"}));
}

TEST_F(CustomDataParserTest, ADocumentNestedTooDeepGivesNothing) {
  // The element is dumped whole: nested this deep, that overflowed the stack.
  StoreDocument(R"({"offers": {"config": {"a": )" + std::string(200000, '[') +
                std::string(200000, ']') + "}}}");
  auto* parser = object->AddComponent<CustomDataParser>();
  parser->dataLink = "a";
  EXPECT_EQ(parser->GetElement(), "");
  EXPECT_FALSE(parser->currentJson);
}

}  // namespace
}  // namespace pianino
