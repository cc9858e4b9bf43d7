/*
 * Runs the search against small trees built in a temporary folder, with an install, a marker file,
 * both or neither around a program path. The cases cover which source wins, the order of resource
 * roots and the text of each failure. The program file itself is never created, since the search
 * works from its path.
 */
#include "app/shipped_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/testing/temp_folder.h"

namespace pianino {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A program at <folder>/prefix/bin/pianino, with whatever lies around it.
struct Layout {
  // The members below are built from one another, so their order of declaration matters: folder,
  // then bin, then program.
  engine::testing::TempFolder folder;
  std::filesystem::path bin = folder / "prefix" / "bin";
  std::filesystem::path program = bin / "pianino";
  std::filesystem::path share = folder / "prefix" / "share" / "pianino";

  Layout() { std::filesystem::create_directories(bin); }
  void Install() const { std::filesystem::create_directories(share / "Resources"); }
  void Mark(const std::string& lines) const { folder.Write(bin / kBuildDataMarker, lines); }
};

TEST(ShippedDataTest, AnInstallBesideTheProgramWinsOverABuildsMarker) {
  Layout layout;
  layout.Install();
  // These folders need not exist, as the marker's values are taken without looking at the disk.
  layout.Mark("resources=/build/Resources\napp-data=/source/config\n");
  const auto found = FindShippedData(layout.program);
  ASSERT_TRUE(found) << found.error().message;
  EXPECT_EQ(found->appData, layout.share);
  EXPECT_THAT(found->resources, ElementsAre(layout.share / "Resources"));
}

TEST(ShippedDataTest, ABuildsMarkerNamesItsResourceRootsInOrderAndItsConfiguration) {
  Layout layout;
  // The empty third line must be skipped, and the two roots must come back in the order written.
  layout.Mark(
      "resources=/build/Resources\nresources=/source/assets/Resources\n\n"
      "app-data=/source/assets/config\n");
  const auto found = FindShippedData(layout.program);
  ASSERT_TRUE(found) << found.error().message;
  EXPECT_EQ(found->appData, "/source/assets/config");
  EXPECT_THAT(found->resources, ElementsAre("/build/Resources", "/source/assets/Resources"));
}

TEST(ShippedDataTest, NothingToFindOrABrokenMarkerIsOneMessageSayingWhere) {
  struct Case {
    const char* name;
    std::optional<std::string> marker;  // none: no marker file
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"neither",
       std::nullopt,
       {"no data folder: looked for ", "/prefix/share/pianino",
        "/prefix/bin/pianino-build-data.txt"}},
      {"unknown line",
       "resources=/r\napp-data=/c\nfonts=/f\n",
       {"pianino-build-data.txt:3: ", "not fonts=/f"}},
      {"no app-data", "resources=/r\n", {"names no app-data folder"}},
      {"no resources", "app-data=/c\n", {"no resources folder"}},
      {"empty value", "resources=\napp-data=/c\n", {":1: wants resources=FOLDER"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps one marker from being found by the next.
    Layout layout;
    if (c.marker) layout.Mark(*c.marker);
    const auto found = FindShippedData(layout.program);
    ASSERT_FALSE(found);
    for (const std::string& part : c.said) EXPECT_THAT(found.error().message, HasSubstr(part));
  }
  // An empty program path is what RunningProgram gives when the link cannot be read.
  EXPECT_THAT(FindShippedData({}).error().message,
              AllOf(HasSubstr("no data folder"), HasSubstr("where pianino lies")));
}

TEST(ShippedDataTest, TheRunningProgramIsThisTestBinary) {
  // Tied to the test executable's file name, so renaming that target means changing this too.
  EXPECT_EQ(RunningProgram().filename(), "pianino_app_test");
}

}  // namespace
}  // namespace pianino
