// The privacy policy through the program itself: two launches with one data folder, the
// configuration servers on loopback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/instrument_scene/testing/script_run.h"
#include "engine/storage/testing/temp_folder.h"

namespace pianino {
namespace {

TEST(ConsentHeadlessTest, AFirstLaunchShowsThePolicyAndOnceAcceptedTheNextDoesNot) {
  engine::testing::TempFolder data;
  // Both launches get these same flags, so the second starts on the data folder the first one left
  // behind; that is how the acceptance can carry over.
  const std::string flags =
      "--data-dir '" + data.path().string() + "' --app-data '" + LOOPBACK_APP_DATA + "'";

  const testing::ScriptRun first = testing::RunScript(PIANINO_BINARY, flags, FIRST_LAUNCH_SCRIPT);
  ASSERT_EQ(first.exitCode, 0);
  // Exactly one line is required before front() is called, which must not be used on an empty
  // list.
  ASSERT_EQ(first.dumps.at("policy:").size(), 1u);
  const std::string text = first.dumps.at("policy:").front()["text"]["text"];
  EXPECT_THAT(text, ::testing::StartsWith("Pianino keeps your recordings"));
  ASSERT_EQ(first.dumps.at("after accepting:").size(), 1u);
  EXPECT_EQ(first.dumps.at("after accepting:").front()["policy_base_accepted"], 1);

  const testing::ScriptRun next = testing::RunScript(PIANINO_BINARY, flags, NEXT_LAUNCH_SCRIPT);
  ASSERT_EQ(next.exitCode, 0);
  // The check for no policy window would also hold for an empty dump, so the dump must have
  // objects and the loop must meet the instrument's left_octave, under whatever parent it has.
  ASSERT_FALSE(next.dumps.at("objects:").empty());
  bool instrumentShown = false;
  for (const nlohmann::json& object : next.dumps.at("objects:")) {
    const std::string path = object["path"];
    EXPECT_FALSE(path.starts_with("PolicyWindow")) << path;
    instrumentShown = instrumentShown || path.ends_with("left_octave");
  }
  EXPECT_TRUE(instrumentShown);
}

}  // namespace
}  // namespace pianino
