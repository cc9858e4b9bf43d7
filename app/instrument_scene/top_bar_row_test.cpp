// The top bar's row as FitBarRow lays it out, from 4:3 to 21:9 and beyond on either side: the
// cells stay in order inside the bar, and room is given up in the stated order.
#include "app/instrument_scene/top_bar_row.h"

#include <gtest/gtest.h>

#include <string>

namespace pianino {
namespace {

float PreferredWidth() {
  float width = kEndGap;
  for (const BarCell& cell : kBarCells) width += cell.gap + cell.fixed + cell.caption;
  return width;
}

float LeastWidth() {
  float width = kLeastEndGap;
  for (const BarCell& cell : kBarCells) width += cell.leastGap + cell.fixed + cell.leastCaption;
  return width;
}

class FitBarRowTest : public ::testing::TestWithParam<float> {};

TEST_P(FitBarRowTest, CellsStayInOrderInsideTheBar) {
  const float bar = GetParam();
  const auto spans = FitBarRow(bar);
  float end = 0;
  for (int slot = 0; slot < kBarSlots; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    EXPECT_GT(spans[slot].x, end) << "a gap before each cell";
    EXPECT_GT(spans[slot].width, 0);
    end = spans[slot].x + spans[slot].width;
  }
  EXPECT_LT(end, bar) << "a gap after the last cell";
  EXPECT_GT(end, bar - kEndGap - 0.01f) << "the help place keeps to the right edge";
}

// 4:3, 16:10, 16:9 and 21:9 bars (the canvas is 1080 high), a 4:3 bar narrowed by the
// large-screen tuning, and bars narrower and wider than any of them.
INSTANTIATE_TEST_SUITE_P(Widths, FitBarRowTest,
                         ::testing::Values(1000.0f, 1296.0f, 1440.0f, 1555.2f, 1728.0f, 1920.0f,
                                           2520.0f, 3200.0f));

TEST(FitBarRowOrderTest, GapsGiveWayBeforeCaptionsAndCaptionsBeforeTheRest) {
  const float preferred = PreferredWidth(), least = LeastWidth();
  float gapSlack = kEndGap - kLeastEndGap;
  for (const BarCell& cell : kBarCells) gapSlack += cell.gap - cell.leastGap;
  ASSERT_LT(least, 1440) << "everything fits a 4:3 bar at its least";

  // Short only by what the gaps can give: every caption keeps its width.
  for (const BarSpan& span : FitBarRow(preferred - gapSlack + 1)) {
    EXPECT_FLOAT_EQ(span.captionScale, 1);
  }
  // Shorter: the captions shrink, but no arrow or button does.
  const auto squeezed = FitBarRow((preferred - gapSlack + least) / 2);
  for (int slot = 0; slot < kBarSlots; ++slot) {
    const BarCell& cell = kBarCells[slot];
    SCOPED_TRACE("slot " + std::to_string(slot));
    if (cell.caption > 0) {
      EXPECT_LT(squeezed[slot].captionScale, 1);
    }
    EXPECT_FLOAT_EQ(squeezed[slot].width - squeezed[slot].captionScale * cell.caption, cell.fixed);
  }
  // Below the least, everything shrinks evenly.
  const auto narrow = FitBarRow(least / 2);
  EXPECT_FLOAT_EQ(narrow[kRecordSlot].width, kBarCells[kRecordSlot].fixed / 2);
  EXPECT_FLOAT_EQ(narrow[kEffectSlot].x, kBarCells[kEffectSlot].leastGap / 2);
}

TEST(FitBarRowOrderTest, SpareRoomGoesBeforeTheTabs) {
  const float preferred = PreferredWidth();
  const auto exact = FitBarRow(preferred);
  const auto wide = FitBarRow(preferred + 300);
  for (int slot = 0; slot < kBarSlots; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    EXPECT_FLOAT_EQ(wide[slot].width, exact[slot].width);
    EXPECT_FLOAT_EQ(wide[slot].x, exact[slot].x + (slot >= kStretchSlot ? 300 : 0));
  }
}

}  // namespace
}  // namespace pianino
