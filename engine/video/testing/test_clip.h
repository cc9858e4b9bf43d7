#pragma once
// A clip of known contents for the player's tests and benchmark: picture k is one flat grey,
// and the sound under it a tone whose loudness names k, so that a test can tell from the
// picture shown and from the mixed output which moment of the clip each one is at.

#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/video/video_writer.h"

namespace engine::testing {

struct TestClipSpec {
  int pictures = 12;
  int frameRate = 10;
  int width = 64, height = 48;
  bool sound = true;
};

// The grey of picture k, 0..255, far enough apart to survive the encoding.
inline int GreyOf(int picture) {
  return 16 + 18 * (picture % 13);
}
// The peak of the tone under picture k; below the mixer's limiter knee.
inline float LoudnessOf(int picture) {
  return 0.04f * static_cast<float>(picture % 13 + 1);
}
// The picture whose tone peaks at `peak`, or -1 for silence.
inline int PictureOfLoudness(float peak) {
  return static_cast<int>(std::lround(peak / 0.04f)) - 1;
}

constexpr double kToneHertz = 480.0;

inline Result<std::filesystem::path> WriteTestClip(const std::filesystem::path& file,
                                                   const TestClipSpec& spec = {}) {
  VideoWriterSettings settings;
  settings.width = spec.width;
  settings.height = spec.height;
  settings.frameRate = spec.frameRate;
  settings.quality = 2;
  settings.audioChannels = 2;  // a mono clip would be mixed a few decibels down
  if (spec.sound) {
    const int perPicture = settings.audioRate / spec.frameRate;
    for (int f = 0; f < spec.pictures * perPicture; ++f) {
      const double phase = 2 * std::numbers::pi * kToneHertz * f / settings.audioRate;
      const float sample = LoudnessOf(f / perPicture) * static_cast<float>(std::sin(phase));
      settings.audio.insert(settings.audio.end(), {sample, sample});
    }
  }
  Result<std::unique_ptr<VideoWriter>> writer = VideoWriter::Create(file, std::move(settings));
  if (!writer) return writer.error();
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormat(0, spec.width, spec.height, 32, SDL_PIXELFORMAT_RGBA32);
  Result<void> added;
  for (int k = 0; k < spec.pictures && added; ++k) {
    const auto grey = static_cast<Uint8>(GreyOf(k));
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, grey, grey, grey, 255));
    added = (*writer)->AddFrame(picture);
  }
  SDL_FreeSurface(picture);
  if (added) added = (*writer)->Finish();
  if (!added) return added.error();
  return file;
}

}  // namespace engine::testing
