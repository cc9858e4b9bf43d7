#pragma once
// The resampling voice loop for stereo clips, the banks' common case, in vector forms.

#include <cstdint>
#include <span>

#include "engine/audio/internal/voice_loop.h"

namespace engine::internal {

// Adds `frames` output frames into `out` (interleaved stereo), from a stereo clip's `samples`
// (raw, as Value reads them) starting at clip position `position` and moving `step` a frame
// (both 32.32): each the clip frame it falls in, moved its weight of the way to the next frame,
// times the stretch's gain. The next frame of every frame read must be in the clip.
template <typename Sample, bool kGlide>
using ResampledStereoAdder = void (*)(const Sample* samples, std::uint64_t position,
                                      std::uint64_t step, const StretchGain<kGlide>& gain,
                                      float* out, int frames);

// The forms this machine can run, all giving the same bits, the fastest last.
template <typename Sample, bool kGlide>
std::span<const ResampledStereoAdder<Sample, kGlide>> ResampledStereoForms();

// The fastest form, chosen once.
template <typename Sample, bool kGlide>
void AddResampledStereo(const Sample* samples, std::uint64_t position, std::uint64_t step,
                        const StretchGain<kGlide>& gain, float* out, int frames) {
  static const ResampledStereoAdder<Sample, kGlide> fastest =
      ResampledStereoForms<Sample, kGlide>().back();
  fastest(samples, position, step, gain, out, frames);
}

}  // namespace engine::internal
