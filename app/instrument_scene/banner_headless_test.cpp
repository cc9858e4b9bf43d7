// The simulated standard banner through the program itself on screens of every shape (in real
// time: the banner comes from a thread of its own): the room
// the instrument screen makes at its top is the banner's drawn strip, no more and no less.
#include <gtest/gtest.h>

#include <string>

#include "app/instrument_scene/testing/script_run.h"
#include "engine/storage/testing/temp_folder.h"

namespace pianino {
namespace {

const nlohmann::json& Rect(const testing::ScriptRun& run, const std::string& end) {
  for (const nlohmann::json& line : run.dumps.at("shown:")) {
    if (line["path"].get<std::string>().ends_with(end)) return line["rect"];
  }
  throw std::runtime_error("no " + end + " dumped");
}

TEST(BannerHeadlessTest, TheTopBarMovesDownByTheBannersDrawnHeight) {
  for (const char* screen :
       {"2560x1080", "1920x1080", "800x400", "1024x768", "2340x1080", "1280x800", "1000x1000"}) {
    SCOPED_TRACE(screen);
    engine::testing::TempFolder data;
    const testing::ScriptRun run =
        testing::RunScript(PIANINO_BINARY,
                           std::string("--simulate-ads --screen ") + screen + " --app-data '" +
                               LOOPBACK_APP_DATA + "' --data-dir '" + data.path().string() + "'",
                           BANNER_SCRIPT);
    ASSERT_EQ(run.exitCode, 0);
    const nlohmann::json& banner = Rect(run, "DesktopAdBanner/face");
    const nlohmann::json& bar = Rect(run, "/top_bar");
    EXPECT_NEAR(banner["y"].get<float>(), 0, 0.01) << "the banner along the top edge";
    EXPECT_NEAR(bar["y"].get<float>(), banner["h"].get<float>(), 0.5)
        << "the bar's top edge where the banner's strip ends";
  }
}

}  // namespace
}  // namespace pianino
