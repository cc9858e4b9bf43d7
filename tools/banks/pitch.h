#pragma once
// Measuring the pitch of a rendered piano note from its audio.
//
// A piano's partials lie sharp of whole multiples of its fundamental, so anything that reads the
// period of the whole waveform (autocorrelation) reads the note sharp. We look at the spectral
// peak of the fundamental itself instead.

#include <vector>

#include "tools/banks/stereo_audio.h"

namespace banks {

// Frequency of the strongest spectral peak within a quarter tone of `nominalHz`: Hann window,
// zero-padded FFT, then a parabola through the log magnitudes of the peak bin and its
// neighbours. Any thread.
double SpectralPeakHz(const std::vector<float>& mono, int sampleRate, double nominalHz);

// How far the sustained part of a rendered note (after the hammer's attack, before the key is
// released) lies from the equal-tempered pitch of `midiNote`, in cents; positive is sharp.
double TuningErrorCents(const StereoAudio& note, int midiNote);

}  // namespace banks
