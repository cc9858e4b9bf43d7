#pragma once
// The top bar's row in one table, left to right: the effect stepper, the octave stepper, the
// record button and its time, the songs, chords and recordings tabs, the MIDI devices button
// and the help button at the right. Widths are canvas units (the canvas is 1080 units high, so a
// bar is 1555 wide at 1.44:1 and 2520 at 21:9, except on 4:3 screens, whose canvas is 1920 wide).
//
// On a bar too narrow for every cell at its preferred width, the row gives up room in this order
// until it fits:
//   1. the gaps, each in proportion to what it can give, down to their least;
//   2. the captions (the steppers' labels, the time, the tabs), likewise down to their least,
//      their fonts shrinking with them;
//   3. below the least of everything (narrower than 4:3), the whole row, evenly.
// On a wider bar the gap before the songs tab takes what is spare, so the tabs keep to the right.

#include <array>

namespace pianino {

enum BarSlot {
  kEffectSlot,
  kOctaveSlot,
  kRecordSlot,
  kTimeSlot,
  kSongsSlot,
  kChordsSlot,
  kRecordsSlot,
  kMidiSlot,
  kHelpSlot,
  kBarSlots
};

struct BarCell {
  float gap, leastGap;          // before the cell
  float fixed;                  // arrows and round buttons, which keep their size
  float caption, leastCaption;  // room for text
};

inline constexpr std::array<BarCell, kBarSlots> kBarCells = {{
    {24, 8, 188, 230, 150},  // effect: two arrows with their spacing, and the effect's name
    {22, 20, 188, 90, 56},   // octave: likewise, and the octave's number
    {52, 20, 84, 0, 0},      // record button
    {12, 6, 0, 130, 100},    // its time, "00:00"
    {24, 8, 0, 210, 150},    // Songs tab; the gap before it stretches
    {12, 6, 0, 210, 150},    // Chords tab
    {12, 6, 0, 210, 150},    // Recordings tab
    {12, 6, 0, 84, 40},      // MIDI devices button, its caption shrinking on narrow bars
    {12, 6, 84, 0, 0},       // help button
}};
inline constexpr float kEndGap = 24, kLeastEndGap = 8;  // after the last cell
inline constexpr BarSlot kStretchSlot = kSongsSlot;

struct BarSpan {
  float x = 0;  // from the bar's left edge
  float width = 0;
  float captionScale = 1;  // of the caption's preferred width and font
};

std::array<BarSpan, kBarSlots> FitBarRow(float barWidth);

}  // namespace pianino
