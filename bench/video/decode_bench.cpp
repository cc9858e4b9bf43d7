// Video playback at the size of the promotion clips (320x180, 30 pictures per second, 3 s, with
// sound), written once into a temporary folder: a moving pattern with fine detail, which costs
// the decoder about what a screen recording does.
// - DecodePictures: the decoding thread's work alone, pictures per second and how many times
//   faster than the clip's own rate that is (the headroom the thread has).
// - PlayerMainThread: what playing costs the frame loop, per frame at 60 frames per second on the
//   system clock: the player's Update (taking the due picture, making its sprite) and the upload
//   of a new picture to a renderer's texture.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/storage/testing/temp_folder.h"
#include "engine/video/media_reader.h"
#include "engine/video/video_player.h"
#include "engine/video/video_writer.h"

namespace {

constexpr int kPictures = 90;
constexpr int kFrameRate = 30;

engine::Result<std::filesystem::path> WriteClip(const std::filesystem::path& file) {
  engine::VideoWriterSettings settings;  // 320x180 at 30, the tool's quality
  settings.audio.resize(std::size_t{2} * 48000 * kPictures / kFrameRate);
  for (std::size_t i = 0; i < settings.audio.size(); ++i) {
    settings.audio[i] = 0.3f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
  }
  auto writer = engine::VideoWriter::Create(file, std::move(settings));
  if (!writer) return writer.error();
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_RGBA32);
  engine::Result<void> added;
  for (int k = 0; k < kPictures && added; ++k) {
    auto* pixels = static_cast<Uint32*>(picture->pixels);
    for (int y = 0; y < 180; ++y) {
      for (int x = 0; x < 320; ++x) {
        const auto r = static_cast<Uint8>((x + 3 * k) ^ y), g = static_cast<Uint8>(x * y + k);
        pixels[y * picture->pitch / 4 + x] = SDL_MapRGBA(picture->format, r, g, 128, 255);
      }
    }
    added = (*writer)->AddFrame(picture);
  }
  SDL_FreeSurface(picture);
  if (added) added = (*writer)->Finish();
  if (!added) return added.error();
  return file;
}

// The clip, or the error that kept it from being written.
const engine::Result<std::filesystem::path>& ClipFile() {
  static engine::testing::TempFolder folder;
  static const engine::Result<std::filesystem::path> file = WriteClip(folder / "promo.mkv");
  return file;
}

void DecodePictures(benchmark::State& state) {
  if (!ClipFile()) return state.SkipWithError(ClipFile().error().message.c_str());
  long pictures = 0;
  for (auto _ : state) {
    auto reader = engine::MediaReader::Open(*ClipFile());
    if (!reader) {
      state.SkipWithError(reader.error().message.c_str());
      return;
    }
    for (;;) {
      auto picture = (*reader)->NextFrame();
      if (!picture || !picture->has_value()) break;
      ++pictures;
    }
  }
  state.counters["pictures_per_s"] =
      benchmark::Counter(double(pictures), benchmark::Counter::kIsRate);
  state.counters["x_clip_rate"] =
      benchmark::Counter(double(pictures) / kFrameRate, benchmark::Counter::kIsRate);
}
BENCHMARK(DecodePictures)->Unit(benchmark::kMillisecond)->UseRealTime();

void PlayerMainThread(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  if (!ClipFile()) return state.SkipWithError(ClipFile().error().message.c_str());
  engine::Engine engine(std::make_unique<engine::SystemClock>());
  engine::OfflineAudioDevice& device = engine::AudioSystem::StartOffline();
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
  engine::SceneObject* object = engine::SceneObject::Create("video");
  engine::Image* image = object->AddComponent<engine::Image>();
  engine::VideoPlayer* player = object->AddComponent<engine::VideoPlayer>();
  player->clip = engine::VideoClip::FromFile(*ClipFile());
  player->loops = true;
  player->Play();

  long newPictures = 0;
  auto next = Clock::now();
  for (auto _ : state) {
    std::this_thread::sleep_until(next);  // the frame loop's pace, untimed
    next += std::chrono::microseconds(16667);
    const auto start = Clock::now();
    const engine::Sprite* before = image->sprite.get();
    engine.Tick();
    if (image->sprite != nullptr && image->sprite.get() != before) {
      image->sprite->TextureFor(renderer);
      ++newPictures;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    device.RenderFrame();  // the audio thread's share, untimed
  }
  state.counters["pictures_per_frame"] =
      benchmark::Counter(double(newPictures) / double(state.iterations()));
  state.counters["shown"] = double(player->shownFrames());
  engine.Shutdown();
  engine::AudioSystem::Shutdown();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(screen);
}
BENCHMARK(PlayerMainThread)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(240);

}  // namespace
