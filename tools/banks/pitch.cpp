/*
 * Measures how far a note's fundamental lies from its equal-tempered pitch. TuningErrorCents mixes
 * the sustained stretch to mono and hands it to SpectralPeakHz, which windows it, transforms it
 * and searches near the nominal frequency, then converts the result to cents. Threads share only
 * the planner lock; buffers and plans belong to a single call.
 */
#include "tools/banks/pitch.h"

#include <fftw3.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "tools/banks/note_names.h"
#include "tools/banks/render_settings.h"

namespace banks {
namespace {

// 2^19 points at 48 kHz are bins of 0.09 Hz, under 2.5 cents even at c2 (65 Hz) before the
// parabolic refinement.
constexpr std::size_t kFftSize = std::size_t{1} << 19;
// Half a semitone to either side, so the neighbouring keys' pitches stay outside the search.
constexpr double kSearchCents = 50.0;

// FFTW's planner is not thread-safe; executing a plan is.
std::mutex plannerMutex;

// Memory from fftw_alloc_* has to go back through fftw_free, not delete.
struct FftwFree {
  void operator()(void* memory) const { fftw_free(memory); }
};

double Magnitude(const fftw_complex& bin) {
  return std::hypot(bin[0], bin[1]);
}

}  // namespace

double SpectralPeakHz(const std::vector<float>& mono, int sampleRate, double nominalHz) {
  if (mono.size() < 2 || mono.size() > kFftSize) {
    throw std::invalid_argument("pitch: a measured stretch must hold 2 to 2^19 samples, not " +
                                std::to_string(mono.size()));
  }
  std::unique_ptr<double[], FftwFree> input(fftw_alloc_real(kFftSize));
  std::unique_ptr<fftw_complex[], FftwFree> spectrum(fftw_alloc_complex(kFftSize / 2 + 1));
  fftw_plan plan;
  {
    std::lock_guard lock(plannerMutex);
    // Planning with FFTW_ESTIMATE runs no trial transforms. The buffer is filled afterwards and
    // the plan reads it at execution.
    plan = fftw_plan_dft_r2c_1d(static_cast<int>(kFftSize), input.get(), spectrum.get(),
                                FFTW_ESTIMATE);
  }
  const double last = static_cast<double>(mono.size() - 1);
  for (std::size_t i = 0; i < kFftSize; ++i) {
    // The window spans only the real samples and the rest is zero padding. The minimum of 2
    // samples keeps `last` above zero.
    double hann = i < mono.size() ? 0.5 - 0.5 * std::cos(2.0 * M_PI * i / last) : 0.0;
    input[i] = i < mono.size() ? hann * mono[i] : 0.0;
  }
  fftw_execute(plan);
  {
    std::lock_guard lock(plannerMutex);
    fftw_destroy_plan(plan);
  }

  const double binHz = static_cast<double>(sampleRate) / kFftSize;
  const double span = std::exp2(kSearchCents / 1200.0);
  // For 440 Hz at 48 kHz the search runs from bin 4669 to bin 4947.
  auto lowBin = static_cast<std::size_t>(nominalHz / span / binHz);
  auto highBin = static_cast<std::size_t>(nominalHz * span / binHz) + 1;
  std::size_t peak = lowBin;
  for (std::size_t bin = lowBin; bin <= highBin; ++bin) {
    if (Magnitude(spectrum[bin]) > Magnitude(spectrum[peak])) peak = bin;
  }
  // A Hann window's main lobe is close to a parabola in log magnitude.
  double before = std::log(Magnitude(spectrum[peak - 1]) + 1e-300);
  double at = std::log(Magnitude(spectrum[peak]) + 1e-300);
  double after = std::log(Magnitude(spectrum[peak + 1]) + 1e-300);
  // The offset leans towards the stronger neighbour: logs of 1, 3 and 2 give +1/6 of a bin.
  double offset = 0.5 * (before - after) / (before - 2.0 * at + after);
  return (static_cast<double>(peak) + offset) * binHz;
}

double TuningErrorCents(const StereoAudio& note, int midiNote) {
  auto first = static_cast<std::size_t>(kSustainStartSeconds * note.sampleRate);
  // At 48 kHz this is about 62400 frames from frame 7200, well within the FFT size. A note ending
  // earlier yields a shorter stretch, and SpectralPeakHz throws below 2 samples.
  auto count =
      static_cast<std::size_t>((kSustainEndSeconds - kSustainStartSeconds) * note.sampleRate);
  double nominal = EqualTemperamentHz(midiNote);
  double measured = SpectralPeakHz(MonoMix(note, first, count), note.sampleRate, nominal);
  return 1200.0 * std::log2(measured / nominal);
}

}  // namespace banks
