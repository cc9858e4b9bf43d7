#pragma once
// The inner loop of the mixer: adds one voice into a stereo block. Audio thread only; it
// allocates nothing and touches nothing but the voice and the block.

#include "engine/audio/internal/voice.h"

namespace engine::internal {

// Adds up to `frames` frames of the voice into `out` (interleaved stereo), following its gain
// glide. Gives true once the voice has ended: its clip ran out, or it faded out after a stop.
bool MixVoice(Voice& voice, float* out, int frames);

}  // namespace engine::internal
