/*
 * Synthesises the metronome's two clicks as decaying sine bursts, brings each to its own peak
 * level and writes them as WAV files into the given folder.
 */
#include "tools/banks/metronome_clicks.h"

#include <cmath>
#include <numbers>

#include "tools/banks/render_settings.h"
#include "tools/banks/wav_file.h"

namespace banks {
namespace {

constexpr double kAttackSeconds = 0.0005;
// A 60 dB fall takes about 6.9 time constants, here some 41 ms.
constexpr double kDecaySeconds = 0.006;  // time constant: down 60 dB well inside kClickSeconds

}  // namespace

StereoAudio RenderClick(const ClickSound& click) {
  StereoAudio audio;
  audio.sampleRate = kSampleRate;
  const auto frames = static_cast<std::size_t>(kClickSeconds * kSampleRate);
  audio.samples.reserve(frames * StereoAudio::kChannels);
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const double t = static_cast<double>(frame) / kSampleRate;
    // The first factor is zero at t = 0, so the click starts without a step. The product tops out
    // near 0.75 at about 1.3 ms.
    const double envelope = (1.0 - std::exp(-t / kAttackSeconds)) * std::exp(-t / kDecaySeconds);
    const auto value =
        static_cast<float>(envelope * std::sin(2.0 * std::numbers::pi * click.frequencyHz * t));
    audio.samples.insert(audio.samples.end(), {value, value});
  }
  // The envelope never reaches 1, so the gain comes from the measured peak.
  Scale(audio, static_cast<float>(DecibelsToGain(click.peakDbfs) / Peak(audio)));
  return audio;
}

void WriteMetronomeClicks(const std::filesystem::path& folder) {
  WriteWav16(folder / "accent.wav", RenderClick(kAccentClick));
  WriteWav16(folder / "beat.wav", RenderClick(kBeatClick));
}

}  // namespace banks
