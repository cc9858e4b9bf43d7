#pragma once
// The metronome's two clicks, made here rather than taken from any sound font: a short tone
// burst each, the first beat of a bar higher and louder than the others so that the ear finds
// the bar without counting.

#include <filesystem>

#include "tools/banks/stereo_audio.h"

namespace banks {

struct ClickSound {
  double frequencyHz;
  double peakDbfs;
};

inline constexpr ClickSound kAccentClick{2000.0, -6.0};
inline constexpr ClickSound kBeatClick{1400.0, -12.0};
inline constexpr double kClickSeconds = 0.04;

// A sine at the click's pitch under a fast attack (no crackle at its start) and a quick decay,
// peaking at its level.
StereoAudio RenderClick(const ClickSound& click);

// <folder>/accent.wav and <folder>/beat.wav, where the metronome loads them.
void WriteMetronomeClicks(const std::filesystem::path& folder);

}  // namespace banks
