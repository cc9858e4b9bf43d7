// The identifiers' form, held to the same cases in both builds' implementations (libuuid's, and
// the web build's, compiled on the desktop as a test of its own).
#include "startup/guid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace pianino {
namespace {

TEST(GuidTest, MadeOnesAreRandomVersionFourInLowerCase) {
  std::set<std::string> made;
  for (int i = 0; i < 64; ++i) {
    const std::string id = NewGuid();
    SCOPED_TRACE(id);
    ASSERT_EQ(id.size(), 36u);
    EXPECT_TRUE(IsGuid(id));
    EXPECT_EQ(id[14], '4');                                          // version 4: random
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);  // the RFC 4122 variant
    EXPECT_EQ(id.find_first_of("ABCDEF"), std::string::npos);
    made.insert(id);
  }
  EXPECT_EQ(made.size(), 64u);
}

TEST(GuidTest, IsGuidTakesTheHyphenatedFormOnly) {
  struct Case {
    std::string text;
    bool guid;
  };
  const std::vector<Case> cases = {
      {"123e4567-e89b-42d3-a456-426614174000", true},
      {"123E4567-E89B-42D3-A456-426614174000", true},
      {"123e4567e89b42d3a456426614174000", false},
      {"123e4567-e89b-42d3-a456-42661417400", false},
      {"123e4567-e89b-42d3-a456-4266141740000", false},
      {"123e4567-e89b-42d3-a4564-26614174000", false},
      {"123e4567-e89b-42d3-a456-42661417400g", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsGuid(c.text), c.guid);
  }
}

}  // namespace
}  // namespace pianino
