// pianino_quiet_gap FOLDER
//
// For the take checks: opens every recording (.wav) in FOLDER with libsndfile and finds its
// quietest 50 ms from the first sound on, as keys pressed without a break must leave no quiet
// stretch in a take (a paused mixer writes silence into it). Prints each recording's quietest
// window, its start in seconds and its level; exit 0 when every one sounds throughout, 1 when one
// holds a quiet window or FOLDER holds no recording, 2 when a file cannot be read.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

constexpr double kWindowSeconds = 0.05;
constexpr double kHopSeconds = 0.005;
// The first sound is a window at least this loud (RMS); a quiet one is below kQuietRms.
constexpr double kSoundRms = 0.02;
constexpr double kQuietRms = 0.002;

struct Quietest {
  bool sounded = false;
  double startSeconds = 0;
  double rms = 0;
};

// The RMS of every channel's samples of the frames [first, first + count).
double Rms(const std::vector<float>& samples, int channels, sf_count_t first, sf_count_t count) {
  double sum = 0;
  const auto begin = samples.begin() + first * channels;
  std::for_each(begin, begin + count * channels, [&](float s) { sum += double{s} * s; });
  return std::sqrt(sum / static_cast<double>(count * channels));
}

Quietest FindQuietest(const std::vector<float>& samples, const SF_INFO& info) {
  const auto window = static_cast<sf_count_t>(kWindowSeconds * info.samplerate);
  const auto hop = static_cast<sf_count_t>(kHopSeconds * info.samplerate);
  Quietest quietest;
  for (sf_count_t at = 0; at + window <= info.frames; at += hop) {
    const double rms = Rms(samples, info.channels, at, window);
    if (!quietest.sounded) {
      if (rms < kSoundRms) continue;
      quietest = {true, static_cast<double>(at) / info.samplerate, rms};
    }
    if (rms < quietest.rms) quietest = {true, static_cast<double>(at) / info.samplerate, rms};
  }
  return quietest;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pianino_quiet_gap FOLDER\n");
    return 2;
  }
  int recordings = 0;
  bool quiet = false;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    if (entry.path().extension() != ".wav") continue;
    ++recordings;
    SF_INFO info{};
    SNDFILE* file = sf_open(entry.path().c_str(), SFM_READ, &info);
    if (file == nullptr) {
      std::fprintf(stderr, "cannot open %s: %s\n", entry.path().c_str(), sf_strerror(nullptr));
      return 2;
    }
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    if (read != info.frames) {
      std::fprintf(stderr, "%s ends early\n", entry.path().c_str());
      return 2;
    }
    const Quietest found = FindQuietest(samples, info);
    if (!found.sounded) {
      std::printf("%s: no sound\n", entry.path().c_str());
      quiet = true;
      continue;
    }
    std::printf("%s: quietest 50 ms at %.3f s, RMS %.5f\n", entry.path().c_str(),
                found.startSeconds, found.rms);
    quiet = quiet || found.rms < kQuietRms;
  }
  if (recordings == 0) std::printf("no recording in %s\n", argv[1]);
  return recordings == 0 || quiet ? 1 : 0;
}
