// Mixed-direction lines as they are drawn, left to right: runs in their visual order, brackets of
// right-to-left runs mirrored.
#include "engine/ui/internal/bidi.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::internal {
namespace {

std::u32string Drawn(const std::u32string& logical, bool* rightToLeft) {
  const BidiParagraph paragraph = ResolveLevels({logical.begin(), logical.end()});
  *rightToLeft = paragraph.rightToLeft;
  std::u32string drawn;
  for (int index : VisualOrder(paragraph.levels)) {
    drawn += MirroredAt(logical[index], paragraph.levels[index]);
  }
  return drawn;
}

TEST(BidiTest, MixedLinesAreDrawnInVisualOrderWithMirroredBrackets) {
  // ا ب ج: Arabic letters, which run right to left.
  struct Case {
    const char* name;
    std::u32string logical;
    std::u32string drawn;
    bool rightToLeft;
  };
  const Case cases[] = {
      {"latin only", U"Pianino 1.0", U"Pianino 1.0", false},
      {"arabic only", U"\u0627\u0628\u062C", U"\u062C\u0628\u0627", true},
      {"a font name in an arabic line", U"\u0627 Noto Sans \u0628", U"\u0628 Noto Sans \u0627",
       true},
      {"a number in brackets", U"\u0627 (12) \u0628", U"\u0628 (12) \u0627", true},
      {"latin in brackets", U"\u0627 (MIT) \u0628", U"\u0628 (MIT) \u0627", true},
      {"a decimal number", U"\u0627 12.5", U"12.5 \u0627", true},
      {"numbers between words", U"\u0627 2 \u0648 3", U"3 \u0648 2 \u0627", true},
      {"an arabic word in a latin line", U"abc \u0627\u0628\u062C def",
       U"abc \u062C\u0628\u0627 def", false},
      {"empty", U"", U"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool rightToLeft = !c.rightToLeft;
    EXPECT_EQ(Drawn(c.logical, &rightToLeft), c.drawn);
    EXPECT_EQ(rightToLeft, c.rightToLeft);
  }
}

TEST(BidiTest, NestedRunsTurnRoundFromTheHighestLevelDown) {
  // Levels 1 1 2 2 1: the inner pair keeps its order inside the reversed line.
  EXPECT_EQ(VisualOrder({1, 1, 2, 2, 1}), (std::vector<int>{4, 2, 3, 1, 0}));
  EXPECT_EQ(VisualOrder({0, 0, 1, 1, 0}), (std::vector<int>{0, 1, 3, 2, 4}));
  EXPECT_EQ(VisualOrder({}), std::vector<int>{});
}

}  // namespace
}  // namespace engine::internal
