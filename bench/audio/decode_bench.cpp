// Decoding a sample bank: 48 files of 3 s stereo at 48 kHz, 16-bit WAV and 16-bit FLAC, written
// once into a temporary folder. The bank loader decodes on several threads; the one-thread
// figures show what that buys.
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/clip_loading.h"

namespace {

constexpr int kRate = 48000;
constexpr int kFrames = 3 * kRate;
constexpr int kNotes = 48;

class Bank {
 public:
  // mkdtemp overwrites the X's in place, so the pattern has to be a writable string and not a
  // path.
  Bank() {
    std::string pattern = std::filesystem::temp_directory_path() / "pianino-bank-XXXXXX";
    folder_ = ::mkdtemp(pattern.data());
    std::vector<float> samples(static_cast<std::size_t>(kFrames) * 2);
    for (int note = 0; note < kNotes; ++note) {
      // One semitone per note: note 0 is 65.4 Hz, note 12 is 130.8 Hz and note 47 about 988 Hz.
      const double hertz = 65.4 * std::pow(2.0, note / 12.0);
      for (int f = 0; f < kFrames; ++f) {
        // The envelope falls by a factor of e each second, from a peak of at most 0.5 to about
        // 0.025 at the end, so the 16-bit formats never clip.
        const float s = static_cast<float>(0.5 * std::sin(2 * M_PI * hertz * f / kRate) *
                                           std::exp(-f / (1.0 * kRate)));
        samples[2 * f] = s;
        samples[2 * f + 1] = 0.8f * s;
      }
      const std::string name = "n" + std::to_string(note);
      wav_.push_back(Write(folder_ / (name + ".wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, samples));
      flac_.push_back(
          Write(folder_ / (name + ".flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, samples));
    }
  }
  ~Bank() { std::filesystem::remove_all(folder_); }

  const std::vector<std::filesystem::path>& wav() const { return wav_; }
  const std::vector<std::filesystem::path>& flac() const { return flac_; }

 private:
  static std::filesystem::path Write(const std::filesystem::path& path, int format,
                                     const std::vector<float>& samples) {
    SF_INFO info{};
    // For writing, libsndfile needs the rate, channels and format filled in before sf_open.
    info.samplerate = kRate;
    info.channels = 2;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // Counts frames, not floats: 144000 frames take the 288000 interleaved values.
    sf_writef_float(file, samples.data(), kFrames);
    sf_close(file);
    return path;
  }

  std::filesystem::path folder_;
  std::vector<std::filesystem::path> wav_, flac_;
};

// Built on the first call and removed at exit. The benchmarks call it while passing arguments to
// DecodeBank, before the timed loop, so writing the files is not measured.
const Bank& TheBank() {
  static const Bank bank;
  return bank;
}

void DecodeBank(benchmark::State& state, const std::vector<std::filesystem::path>& paths,
                bool threads) {
  for (auto _ : state) {
    if (threads) {
      // The whole list goes to one call here, while the other branch makes a call per file; either
      // way an iteration covers the full bank.
      benchmark::DoNotOptimize(engine::LoadAudioClips(paths));
    } else {
      for (const auto& path : paths) benchmark::DoNotOptimize(engine::LoadAudioClip(path));
    }
  }
  state.counters["files"] = static_cast<double>(paths.size());
}

void BM_DecodeWavBank(benchmark::State& state) {
  DecodeBank(state, TheBank().wav(), true);
}
void BM_DecodeWavBankOneThread(benchmark::State& state) {
  DecodeBank(state, TheBank().wav(), false);
}
void BM_DecodeFlacBank(benchmark::State& state) {
  DecodeBank(state, TheBank().flac(), true);
}
void BM_DecodeFlacBankOneThread(benchmark::State& state) {
  DecodeBank(state, TheBank().flac(), false);
}
// Compare these by wall time: by default the library's CPU column covers the benchmark's own
// thread, not the loader's other threads.
BENCHMARK(BM_DecodeWavBank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeWavBankOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeFlacBank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeFlacBankOneThread)->Unit(benchmark::kMillisecond);

}  // namespace
