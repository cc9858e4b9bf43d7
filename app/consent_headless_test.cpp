// The privacy policy through the program itself: launches with one data folder, the
// configuration servers on loopback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/instrument_scene/testing/script_run.h"
#include "engine/storage/testing/read_only_folder.h"
#include "engine/storage/testing/temp_folder.h"

namespace pianino {
namespace {

// The flags stay the same for every launch, so the acceptance the first launch stores in the data
// folder is what the later ones read. The folder is made for this test and outlives every launch
// in it.
TEST(ConsentHeadlessTest, AFirstLaunchShowsThePolicyAndOnceAcceptedTheNextDoesNot) {
  engine::testing::TempFolder data;
  const std::string flags =
      "--data-dir '" + data.path().string() + "' --app-data '" + LOOPBACK_APP_DATA + "'";

  const testing::ScriptRun first = testing::RunScript(PIANINO_BINARY, flags, FIRST_LAUNCH_SCRIPT);
  ASSERT_EQ(first.exitCode, 0);
  // The size is checked before front() is called, since front() on an empty list is undefined.
  ASSERT_EQ(first.dumps.at("policy:").size(), 1u);
  // The outer "text" is the component in the dumped line, the inner one its string.
  const std::string text = first.dumps.at("policy:").front()["text"]["text"];
  EXPECT_THAT(text, ::testing::StartsWith("Pianino keeps your recordings"));
  ASSERT_EQ(first.dumps.at("after accepting:").size(), 1u);
  EXPECT_EQ(first.dumps.at("after accepting:").front()["policy_base_accepted"], 1);

  // A data folder that became read-only is still read: its stored acceptance holds.
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only data folder" : "data folder as it was");
    // Empty in the first pass. In the second it holds the lock through the launch below and is
    // destroyed at the end of the pass, before the data folder itself.
    std::optional<engine::testing::ReadOnlyFolder> locked;
    if (readOnly) {
      locked.emplace(data.path());
      ASSERT_TRUE(locked->works());
    }
    const testing::ScriptRun next = testing::RunScript(PIANINO_BINARY, flags, NEXT_LAUNCH_SCRIPT);
    ASSERT_EQ(next.exitCode, 0);
    // Without this an empty dump would pass the loop's check that no policy window is there.
    ASSERT_FALSE(next.dumps.at("objects:").empty());
    bool instrumentShown = false;
    for (const nlohmann::json& object : next.dumps.at("objects:")) {
      const std::string path = object["path"];
      EXPECT_FALSE(path.starts_with("PolicyWindow")) << path;
      instrumentShown = instrumentShown || path.ends_with("left_octave");
    }
    EXPECT_TRUE(instrumentShown);
  }
}

}  // namespace
}  // namespace pianino
