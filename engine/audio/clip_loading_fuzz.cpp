// libFuzzer target for clip decoding (WAV, FLAC, Ogg and whatever else libsndfile takes): any
// bytes give a clip that holds what it says, or an error with a message.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/clip_loading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::ClipResult clip =
      engine::DecodeAudioClip("fuzz", std::as_bytes(std::span(data, size)));
  if (!clip) {
    if (clip.error().message.empty()) std::abort();
    return 0;
  }
  const engine::ClipSamples& samples = *(*clip)->data();
  if (samples.frames <= 0 ||
      samples.size() != std::size_t(samples.frames) * std::size_t(samples.channels)) {
    std::abort();
  }
  return 0;
}
