#pragma once
// VideoWriter: encodes pictures and a sound into a Matroska file (MPEG-4 pictures, FLAC sound)
// that VideoPlayer plays: for the tools that make the promotion clips, and for tests that need a
// clip of known contents. Any one thread at a time.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/result.h"

namespace engine {

struct VideoWriterSettings {
  int width = 320, height = 180;  // pixels, even
  int frameRate = 30;             // pictures per second
  int quality = 4;                // MPEG-4 quantiser, 2 (best, largest) to 31 (smallest)
  int audioRate = 48000;          // frames per second of `audio`
  int audioChannels = 2;          // 1 or 2
  std::vector<float> audio;       // interleaved, -1..1; empty for a clip without sound
};

class VideoWriter {
 public:
  static Result<std::unique_ptr<VideoWriter>> Create(const std::filesystem::path& file,
                                                     VideoWriterSettings settings);
  ~VideoWriter();

  // The next picture, 1 / frameRate s after the one before; any size and pixel format, scaled to
  // the clip's size. The sound is written alongside as far as the pictures reach.
  Result<void> AddFrame(SDL_Surface* picture);
  // Writes the sound that is left and completes the file.
  Result<void> Finish();

 private:
  struct Encoder;
  explicit VideoWriter(std::unique_ptr<Encoder> encoder);
  std::unique_ptr<Encoder> encoder_;
};

}  // namespace engine
