/*
 * Cuts the stretch of sound that belongs to the pictures out of the run's recording, hands it to a
 * video writer with the settings, then adds the screenshots one by one in plan order. Run frames
 * are the shared clock: both the sound's cut and the clip's frame rate are derived from them. The
 * first failure ends the work and is returned.
 */
#include "tools/promo/clip_assembly.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/audio/clip_loading.h"
#include "engine/video/video_writer.h"

namespace promo {
namespace {

constexpr int kRunFramesPerSecond = 60;  // the headless driver's fixed clock

// The sound under the pictures, as interleaved stereo at the sound file's rate (a mono run is
// spread to both sides); silence where the run's sound ends early.
engine::Result<std::vector<float>> SoundUnder(const ClipPlan& plan, int& rate) {
  engine::ClipResult loaded = engine::LoadAudioClip(plan.sound);
  if (!loaded) return loaded.error();
  const engine::AudioClip& clip = **loaded;
  rate = clip.frequency();
  // Multiplying before dividing keeps the position exact to a sample at rates that are no multiple
  // of 60. Run frame 10 at 48000 Hz starts at 8000.
  const auto start = static_cast<std::size_t>(plan.firstPictureFrame) * rate / kRunFramesPerSecond;
  // Six pictures of 4 run frames at 48000 Hz last 19200 samples a side.
  const std::size_t length =
      plan.pictures.size() * plan.framesPerPicture * rate / kRunFramesPerSecond;
  const engine::ClipSamples& samples = *clip.data();
  const int channels = clip.channels();
  std::vector<float> sound(length * 2, 0.0f);
  for (std::size_t f = 0; f < length && start + f < static_cast<std::size_t>(clip.samples()); ++f) {
    for (int side = 0; side < 2; ++side) {
      // For mono the index stays 0 on both sides; for stereo it is 0, then 1. Further channels are
      // left out.
      sound[2 * f + side] = samples.At((start + f) * channels + std::min(side, channels - 1));
    }
  }
  return sound;
}

}  // namespace

engine::Result<void> AssembleClip(const ClipPlan& plan, const std::filesystem::path& file) {
  engine::VideoWriterSettings settings;
  settings.width = plan.width;
  settings.height = plan.height;
  settings.quality = plan.quality;
  // Integer division: 4 run frames a picture give 15 pictures a second. Sound and pictures keep
  // the same length only when framesPerPicture divides 60.
  settings.frameRate = kRunFramesPerSecond / plan.framesPerPicture;
  settings.audioChannels = 2;
  // SoundUnder also fills in audioRate, so this must come before the settings are moved into the
  // writer.
  engine::Result<std::vector<float>> sound = SoundUnder(plan, settings.audioRate);
  if (!sound) return sound.error();
  settings.audio = std::move(sound).value();

  auto writer = engine::VideoWriter::Create(file, std::move(settings));
  if (!writer) return writer.error();
  for (const std::filesystem::path& picture : plan.pictures) {
    SDL_Surface* loaded = IMG_Load(picture.c_str());
    if (loaded == nullptr) {
      return engine::Error{
          engine::Error::Category::Io,
          "cannot read the screenshot " + picture.string() + ": " + IMG_GetError()};
    }
    engine::Result<void> added = (*writer)->AddFrame(loaded);
    // Freed before the result is looked at, so a failed frame does not leak its surface.
    SDL_FreeSurface(loaded);
    if (!added) return added;
  }
  return (*writer)->Finish();
}

}  // namespace promo
