#include "app/instrument_scene/top_bar_row.h"

#include <algorithm>

namespace pianino {

namespace {

// A length of the row that may give up room down to `least`.
struct Give {
  float preferred;
  float least;
};

// Shrinks `lengths` in proportion to what each can give, by `deficit` at most; gives what is
// still missing.
template <std::size_t N>
float GiveUp(std::array<float, N>& lengths, const std::array<Give, N>& gives, float deficit) {
  float slack = 0;
  for (const Give& give : gives) slack += give.preferred - give.least;
  if (deficit <= 0 || slack <= 0) return deficit;
  const float share = std::min(1.0f, deficit / slack);
  for (std::size_t i = 0; i < N; ++i) {
    lengths[i] = gives[i].preferred - share * (gives[i].preferred - gives[i].least);
  }
  return deficit - share * slack;
}

}  // namespace

std::array<BarSpan, kBarSlots> FitBarRow(float barWidth) {
  // The gaps before each cell and the one after the last.
  std::array<Give, kBarSlots + 1> gapGives{};
  std::array<Give, kBarSlots> captionGives{};
  float preferred = kEndGap;
  for (int i = 0; i < kBarSlots; ++i) {
    const BarCell& cell = kBarCells[i];
    gapGives[i] = {cell.gap, cell.leastGap};
    captionGives[i] = {cell.caption, cell.leastCaption};
    preferred += cell.gap + cell.fixed + cell.caption;
  }
  gapGives[kBarSlots] = {kEndGap, kLeastEndGap};
  std::array<float, kBarSlots + 1> gaps{};
  std::array<float, kBarSlots> captions{};
  for (int i = 0; i <= kBarSlots; ++i) gaps[i] = gapGives[i].preferred;
  for (int i = 0; i < kBarSlots; ++i) captions[i] = captionGives[i].preferred;

  float deficit = preferred - barWidth;
  if (deficit < 0) gaps[kStretchSlot] -= deficit;
  deficit = GiveUp(gaps, gapGives, deficit);
  deficit = GiveUp(captions, captionGives, deficit);
  const float least = barWidth + deficit;  // what the row needs at its least
  const float even = deficit > 0 ? barWidth / least : 1.0f;

  std::array<BarSpan, kBarSlots> spans;
  float x = 0;
  for (int i = 0; i < kBarSlots; ++i) {
    x += gaps[i] * even;
    const float caption = captions[i] * even;
    spans[i].x = x;
    spans[i].width = kBarCells[i].fixed * even + caption;
    if (kBarCells[i].caption > 0) spans[i].captionScale = caption / kBarCells[i].caption;
    x += spans[i].width;
  }
  return spans;
}

}  // namespace pianino
