/*
 * Checks resource lookup over two temporary roots, generated before committed, which SetUp fills
 * and hands to Resources before each case. Files that share a path hold different texts, so the
 * text that comes back tells which root answered. The later cases change files between lookups,
 * add a root for one folder, and tell a missing file from a malformed one.
 */
#include "engine/storage/resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/storage/testing/temp_folder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    generated.Write("Notes/classic/c#2.wav", "generated c#2");
    committed.Write("Notes/classic/c#2.wav", "committed c#2");
    // The dot in this name would make "(Anh" the end of its stem, so it is found only because the
    // exact name is tried before the listing.
    committed.Write("midi/Minuet in G (Anh. 114)", "exact name");
    committed.Write("midi/Ode to Joy", "ode");
    committed.Write("CustomCode/Policy.txt", "policy");
    committed.Write("CustomCode/Internet.txt", "internet");
    generated.Write("CustomCode/Internet.txt", "internet, generated");
    committed.Write("config.json", R"({"a": [1, 2]})");
    committed.Write("broken.json", "{nope");
    Resources::SetRoots({generated.path(), committed.path()});
  }
  testing::TempFolder generated, committed;
};

TEST_F(ResourcesTest, PathsResolveWithoutExtensionsFirstRootFirst) {
  struct Case {
    const char* path;
    const char* text;  // null: not found
  };
  // The path with ".." and the empty one are turned down before any root is consulted; d2 is
  // looked for in both roots and missed.
  const Case cases[] = {
      {"Notes/classic/c#2", "generated c#2"},
      {"midi/Minuet in G (Anh. 114)", "exact name"},
      {"midi/Ode to Joy", "ode"},
      {"CustomCode/Policy", "policy"},
      {"Notes/classic/d2", nullptr},
      {"../committed/midi/Ode to Joy", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Result<std::string> text = Resources::LoadText(c.path);
    if (c.text == nullptr) {
      EXPECT_FALSE(text.ok());
    } else {
      ASSERT_TRUE(text.ok()) << text.error().message;
      EXPECT_EQ(*text, c.text);
    }
  }
}

// A folder is listed once for all its notes, yet a file that comes or goes later is seen.
TEST_F(ResourcesTest, FilesThatComeAndGoAreSeen) {
  const auto located = [] { return Resources::Locate("Notes/classic/d2"); };
  EXPECT_EQ(located(), std::nullopt);
  // The miss above stored listings without d2. A name absent from the stored listing makes the
  // folder be listed again, which finds this file.
  committed.Write("Notes/classic/d2.wav", "committed d2");
  EXPECT_EQ(located(), committed.path() / "Notes/classic/d2.wav");
  generated.Write("Notes/classic/d2.flac", "generated d2");
  EXPECT_EQ(located(), generated.path() / "Notes/classic/d2.flac");
  // The stored listing still names d2.flac, but the file is checked on disk before it is returned.
  // The check fails, a new listing has no d2, and the search goes on to the committed root.
  std::filesystem::remove(generated.path() / "Notes/classic/d2.flac");
  EXPECT_EQ(located(), committed.path() / "Notes/classic/d2.wav");
  std::filesystem::remove(committed.path() / "Notes/classic/d2.wav");
  EXPECT_EQ(located(), std::nullopt);
}

TEST_F(ResourcesTest, AllTextsOfAFolderSortedByName) {
  std::vector<std::string> seen;
  for (const TextAsset& asset : Resources::LoadAllTexts("CustomCode")) {
    seen.push_back(asset.name + "=" + asset.text);
  }
  EXPECT_THAT(seen, ElementsAre("Internet=internet, generated", "Policy=policy"));
  // A folder that no root has gives an empty list, not an error.
  EXPECT_TRUE(Resources::LoadAllTexts("nowhere").empty());
}

TEST_F(ResourcesTest, AFolderRootServesItsFolderAloneAfterTheOthers) {
  testing::TempFolder own;
  own.Write("midi/Ode to Joy.txt", "the user's ode");
  own.Write("midi/My Song.txt", "mine");
  own.Write("CustomCode/Intruder.txt", "intruder");
  own.Write("config.json", "{}");
  // Only paths whose first part is "midi" consult this root, and they do so last: the committed
  // ode still wins, while My Song is found here.
  Resources::SetFolderRoot("midi", own.path());
  EXPECT_EQ(*Resources::LoadText("midi/Ode to Joy"), "ode");
  EXPECT_EQ(*Resources::LoadText("midi/My Song"), "mine");
  EXPECT_FALSE(Resources::LoadText("CustomCode/Intruder").ok());
  EXPECT_EQ(*Resources::LoadJson("config"), nlohmann::json::parse(R"({"a": [1, 2]})"));
  std::vector<std::string> seen;
  for (const TextAsset& asset : Resources::LoadAllTexts("midi")) {
    seen.push_back(asset.name + "=" + asset.text);
  }
  // A superset, because SetUp also wrote the minuet into this folder.
  EXPECT_THAT(seen, ::testing::IsSupersetOf({"My Song=mine", "Ode to Joy=ode"}));
  EXPECT_THAT(Resources::LoadAllTexts("CustomCode"), ::testing::SizeIs(2));
}

TEST_F(ResourcesTest, JsonAssetsParseOrSayWhy) {
  const auto config = Resources::LoadJson("config");
  ASSERT_TRUE(config.ok());
  EXPECT_EQ((*config)["a"][1], 2);
  const auto broken = Resources::LoadJson("broken");
  ASSERT_FALSE(broken.ok());
  EXPECT_EQ(broken.error().category, Error::Category::Format);
  // Io means that no root holds the file; Format means that it was read but did not parse.
  EXPECT_EQ(Resources::LoadJson("absent").error().category, Error::Category::Io);
}

}  // namespace
}  // namespace engine
