/*
 * Checks the parameter list against the words store, its JSON checks against good and bad texts,
 * and its loading against a temporary resource folder. The first case follows one list through
 * storing, merging and unsetting. The others compare error texts only in part, so the wording
 * around the tested words may change.
 */
#include "analytics/parameters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/analytics_dictionary_extensions.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/resources.h"
#include "engine/storage/testing/temp_folder.h"

namespace pianino {
namespace {

using ::testing::HasSubstr;
using Words = AnalyticsDictionaryExtensions;

Parameters Of(std::vector<Pair> pairs) {
  Parameters parameters;
  parameters.pairs = std::move(pairs);
  return parameters;
}

TEST(ParametersTest, SetAddAndUnsetKeepTheOrderOfThePairs) {
  const Parameters songs = Of({{"panel", "songs"}, {"from", "tab"}, {"panel", "chords"}});
  songs.SetParameters();
  EXPECT_EQ(Words::GetAnalyticsWord("panel"), "chords") << "the later pair is stored last";
  EXPECT_EQ(Words::GetAnalyticsWord("from"), "tab");

  DataMap data{{"from", "keyboard"}};
  // Of the three pairs only panel=songs goes in: "from" is already there, and by the time
  // panel=chords comes, "panel" is too.
  songs.AddParams(data);
  EXPECT_EQ(data, (DataMap{{"from", "keyboard"}, {"panel", "songs"}}))
      << "a key the map holds keeps its value; the first pair of a key wins";

  songs.UnsetParameters();
  EXPECT_EQ(Words::GetAnalyticsWord("panel"), "");
  EXPECT_EQ(Words::GetAnalyticsWord("from"), "");
}

TEST(ParametersTest, ReadsItsJsonAssetAndSaysWhatIsWrongWithABadOne) {
  struct Case {
    const char* json;
    const char* error;  // empty when the asset is good
  };
  // An empty value and an empty list both count as good.
  const Case cases[] = {
      {R"({"pairs": [{"Key": "panel", "Value": "songs"}, {"Key": "song", "Value": ""}]})", ""},
      {R"({"pairs": []})", ""},
      {R"([{"Key": "panel", "Value": "songs"}])", "an object with an array \"pairs\""},
      {R"({"pairs": [{"Key": "panel", "Value": "songs"}, {"Key": "song"}]})", "pair 2 of"},
      {R"({"pairs": [{"Key": 3, "Value": "songs"}]})", "pair 1 of"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const engine::Result<Parameters> read = Parameters::FromJson(nlohmann::json::parse(c.json));
    if (*c.error == '\0') {
      // gtest evaluates the streamed text only when the check fails, so error() is not called on a
      // good result.
      ASSERT_TRUE(read.ok()) << read.error().message;
    } else {
      ASSERT_FALSE(read.ok());
      EXPECT_THAT(read.error().message, HasSubstr(c.error));
    }
  }
  const auto read = Parameters::FromJson(nlohmann::json::parse(cases[0].json));
  ASSERT_EQ(read->pairs.size(), 2u);
  EXPECT_EQ(read->pairs[1].Key, "song");
  EXPECT_EQ(read->pairs[1].Value, "");
}

TEST(ParametersTest, LoadsFromTheResourcesOrLogsWhyNot) {
  engine::testing::TempFolder root;
  root.Write("Analytics/panel_songs.json", R"({"pairs": [{"Key": "panel", "Value": "songs"}]})");
  // Cut off after the key, so parsing already fails, before FromJson could look at the pairs.
  root.Write("Analytics/broken.json", R"({"pairs": )");
  engine::Resources::SetRoots({root.path()});
  engine::testing::LogCapture log;

  const auto loaded = Parameters::Load("Analytics/panel_songs");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->pairs.front().Value, "songs");
  for (const char* path : {"Analytics/broken", "Analytics/missing"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Parameters::Load(path), nullptr);
    // back() takes the newest message, and the path in the expected text keeps the second round
    // from passing on the message of the first.
    ASSERT_FALSE(log.Messages(engine::LogType::Error).empty());
    EXPECT_THAT(log.Messages(engine::LogType::Error).back(),
                HasSubstr(std::string("parameters ") + path + ": "));
  }
}

}  // namespace
}  // namespace pianino
