// recording_wav_match RECORDING.wav MIX.wav BLOCK_FRAMES
//
// For the headless check: opens a recording and the mixer's own output of the same run (the
// driver's --audio-out, 32-bit float) with libsndfile, finds the block at which the recording
// starts in the mix, and says whether every recorded sample is the mix's, clamped to ±0.99 and
// truncated to 16 bits as the recorder and the writer do. Then lists where sounds start in the
// recording (a sounding block after a quiet one), in seconds, for the caller to compare with the
// times it pressed keys, and gives the mix's peak. Exit 0 on a match, 1 without, 2 when a file
// cannot be read.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr float kSampleLimit = 0.99f;
// A sound starts in a block at least this loud (RMS) that follows a quiet one.
constexpr double kSoundRms = 0.02;
constexpr double kQuietRms = 0.002;

template <typename Sample>
std::optional<std::vector<Sample>> Read(const char* path, SF_INFO& info) {
  SNDFILE* file = sf_open(path, SFM_READ, &info);
  if (file == nullptr) {
    std::fprintf(stderr, "cannot open %s: %s\n", path, sf_strerror(nullptr));
    return std::nullopt;
  }
  std::vector<Sample> samples(static_cast<std::size_t>(info.frames * info.channels));
  sf_count_t read = 0;
  if constexpr (std::is_same_v<Sample, short>) {
    read = sf_read_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  } else {
    read = sf_read_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  }
  sf_close(file);
  if (read != static_cast<sf_count_t>(samples.size())) {
    std::fprintf(stderr, "%s ends early: %lld of %zu samples\n", path, static_cast<long long>(read),
                 samples.size());
    return std::nullopt;
  }
  return samples;
}

std::int16_t Recorded(float mixed) {
  return static_cast<std::int16_t>(std::clamp(mixed, -kSampleLimit, kSampleLimit) * 32767.0f);
}

bool MatchesAt(const std::vector<short>& recording, const std::vector<float>& mix,
               std::size_t offset) {
  for (std::size_t i = 0; i < recording.size(); ++i) {
    if (recording[i] != Recorded(mix[offset + i])) return false;
  }
  return true;
}

double BlockRms(const std::vector<short>& samples, std::size_t first, std::size_t count) {
  double sum = 0.0;
  for (std::size_t i = first; i < first + count; ++i)
    sum += (samples[i] / 32768.0) * (samples[i] / 32768.0);
  return std::sqrt(sum / static_cast<double>(count));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s RECORDING.wav MIX.wav BLOCK_FRAMES\n", argv[0]);
    return 2;
  }
  SF_INFO recordingInfo{}, mixInfo{};
  const auto recording = Read<short>(argv[1], recordingInfo);
  const auto mix = Read<float>(argv[2], mixInfo);
  const long blockFrames = std::stol(argv[3]);
  if (!recording || !mix || blockFrames <= 0) return 2;
  if (recordingInfo.channels != 2 || mixInfo.channels != 2 ||
      recordingInfo.samplerate != mixInfo.samplerate) {
    std::fprintf(stderr, "the recording (%d channels, %d Hz) is not of the mix's kind (%d, %d)\n",
                 recordingInfo.channels, recordingInfo.samplerate, mixInfo.channels,
                 mixInfo.samplerate);
    return 1;
  }
  std::printf("recording %lld frames at %d Hz\n", static_cast<long long>(recordingInfo.frames),
              recordingInfo.samplerate);

  // The tap takes whole blocks, so the recording starts at a block of the mix.
  const std::size_t block = static_cast<std::size_t>(blockFrames) * 2;
  std::optional<std::size_t> start;
  for (std::size_t offset = 0; offset + recording->size() <= mix->size(); offset += block) {
    if (MatchesAt(*recording, *mix, offset)) {
      start = offset;
      break;
    }
  }
  if (!start) {
    std::printf("no block of the mix starts the recording\n");
    return 1;
  }
  std::printf("starts at mix frame %zu (%.3f s)\n", *start / 2,
              static_cast<double>(*start / 2) / mixInfo.samplerate);

  float peak = 0.0f;
  for (float sample : *mix) peak = std::max(peak, std::abs(sample));
  std::printf("mix peak %.6f\n", peak);

  std::printf("onsets");
  double previous = 0.0;
  for (std::size_t first = 0; first + block <= recording->size(); first += block) {
    const double rms = BlockRms(*recording, first, block);
    if (rms >= kSoundRms && previous < kQuietRms) {
      std::printf(" %.3f", static_cast<double>(first / 2) / recordingInfo.samplerate);
    }
    previous = rms;
  }
  std::printf("\n");
  return 0;
}
