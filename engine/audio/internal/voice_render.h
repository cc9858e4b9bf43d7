#pragma once
// The inner loop of the mixer: adds one voice into a stereo block. Audio thread only; it
// allocates nothing and touches nothing but the voice and the block.

#include "engine/audio/internal/voice.h"

namespace engine::internal {

// Adds up to `frames` frames of the voice into `out` (interleaved stereo), following its gain
// glide. Gives true once the voice has ended: its clip ran out, or it faded out after a stop.
bool MixVoice(Voice& voice, float* out, int frames);

// Asks for the clip samples that the voice's next `frames` frames read, so that they are in the
// cache when it mixes: the mixer calls it for the next voice while one mixes. Each voice reads a
// stream of its own, more streams than the hardware prefetcher follows.
void PrefetchClipBlock(const Voice& voice, int frames);

}  // namespace engine::internal
