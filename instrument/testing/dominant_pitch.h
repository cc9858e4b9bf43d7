#pragma once
// The pitch of what sounds: the frequency of the strongest peak of a stretch of audio, from a
// Hann-windowed, zero-padded FFT with a parabola through the log magnitudes round the peak. For
// the sine banks of keyboard_scene.h, where one tone sounds at a time.

#include <fftw3.h>

#include <cmath>
#include <memory>
#include <vector>

namespace pianino::testing {

inline double DominantPitchHz(const std::vector<float>& mono, int sampleRate) {
  constexpr int kSize = 1 << 18;  // bins of 0.18 Hz at 48 kHz
  if (mono.size() < 3 || mono.size() > kSize) return 0;
  struct Free {
    void operator()(void* memory) const { fftw_free(memory); }
  };
  std::unique_ptr<double[], Free> input(fftw_alloc_real(kSize));
  std::unique_ptr<fftw_complex[], Free> spectrum(fftw_alloc_complex(kSize / 2 + 1));
  const fftw_plan plan = fftw_plan_dft_r2c_1d(kSize, input.get(), spectrum.get(), FFTW_ESTIMATE);
  const double last = static_cast<double>(mono.size() - 1);
  for (int i = 0; i < kSize; ++i) {
    const bool inside = i < static_cast<int>(mono.size());
    input[i] = inside ? (0.5 - 0.5 * std::cos(2 * M_PI * i / last)) * mono[i] : 0.0;
  }
  fftw_execute(plan);
  fftw_destroy_plan(plan);
  const auto level = [&](int bin) {
    return std::log(std::hypot(spectrum[bin][0], spectrum[bin][1]) + 1e-300);
  };
  int peak = 1;
  for (int bin = 1; bin < kSize / 2; ++bin) {
    if (level(bin) > level(peak)) peak = bin;
  }
  const double before = level(peak - 1), at = level(peak), after = level(peak + 1);
  const double offset = 0.5 * (before - after) / (before - 2 * at + after);
  return (peak + offset) * sampleRate / kSize;
}

}  // namespace pianino::testing
