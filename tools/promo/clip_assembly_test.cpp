/*
 * Builds a run whose sound and pictures both encode their own position, assembles a clip and
 * decodes it again to see that the two still match. Sample values tell the run frame and shades of
 * red tell the picture, so a shift, swap or loss shows up as a wrong number. A second test checks
 * that errors name the missing input.
 */
#include "tools/promo/clip_assembly.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include "engine/storage/testing/temp_folder.h"
#include "engine/video/media_reader.h"

namespace promo {
namespace {

constexpr int kRate = 48000;
constexpr int kRunFrame = kRate / 60;  // audio frames per run frame

// A run's sound in which every sample says which run frame it belongs to: frame f is f / 1000.
void WriteRunSound(const std::filesystem::path& file, int runFrames) {
  std::vector<float> samples;
  // The integer division holds one value for a whole run frame: samples 0 to 799 are 0, and 800 to
  // 1599 are 0.001.
  for (int f = 0; f < runFrames * kRunFrame; ++f) samples.push_back((f / kRunFrame) / 1000.0f);
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
  sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(out);
}

// One flat colour, so scaling the picture cannot change it and a single pixel is enough to
// recognise it. The path is returned so that a call can stand where a path is wanted.
std::filesystem::path WriteScreenshot(const std::filesystem::path& file, Uint8 red) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 96, 54, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(shot, nullptr, SDL_MapRGBA(shot->format, red, 40, 40, 255));
  IMG_SavePNG(shot, file.c_str());
  SDL_FreeSurface(shot);
  return file;
}

TEST(ClipAssemblyTest, ThePicturesComeWithTheSoundThatPlayedWhileTheyWereTaken) {
  engine::testing::TempFolder folder;
  // 40 run frames are more than the clip needs: it uses 10 to 33, so none of the expected sound is
  // padding.
  WriteRunSound(folder / "run.wav", 40);
  ClipPlan plan{.pictures = {},
                .sound = folder / "run.wav",
                .firstPictureFrame = 10,
                .framesPerPicture = 4,
                .width = 64,
                .height = 36};
  for (int i = 0; i < 6; ++i) {
    // Red climbs in steps of 40, from 0 to 200, giving each of the six pictures its own shade.
    plan.pictures.push_back(WriteScreenshot(folder / ("p" + std::to_string(i) + ".png"), 40 * i));
  }
  ASSERT_TRUE(AssembleClip(plan, folder / "clip.mkv"));

  auto reader = engine::MediaReader::Open(folder / "clip.mkv");
  ASSERT_TRUE(reader) << reader.error().message;
  EXPECT_EQ((*reader)->info().width, 64);
  EXPECT_DOUBLE_EQ((*reader)->info().frameRate, 15.0);
  auto sound = (*reader)->DecodeAudio(kRate);
  ASSERT_TRUE(sound) << sound.error().message;
  ASSERT_EQ(sound->frames, 6 * 4 * kRunFrame);  // 24 run frames from frame 10
  // The first and last run frames of the stretch, and one between them, so that drift along the
  // clip would show as well as a wrong start.
  for (int runFrame : {10, 21, 33}) {
    SCOPED_TRACE(runFrame);
    // The clip's sound starts at run frame 10 and is interleaved stereo: frame 21 is at 11 * 800 *
    // 2 = 17600.
    const std::size_t at = std::size_t(runFrame - 10) * kRunFrame * 2;
    EXPECT_NEAR(sound->samples[at], runFrame / 1000.0f, 1e-4f);
    EXPECT_NEAR(sound->samples[at + 1], runFrame / 1000.0f, 1e-4f);  // the mono run, both sides
  }
  for (int i = 0; i < 6; ++i) {
    auto picture = (*reader)->NextFrame();
    // Reading can fail or can reach the end with no picture; both must be ruled out before the
    // pixels are used.
    ASSERT_TRUE(picture && picture->has_value());
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(static_cast<const Uint32*>((*picture)->pixels->pixels)[0],
               (*picture)->pixels->format, &r, &g, &b);
    // Encoding may shift the colour a little; 8 allows for that yet stays far below the 40 between
    // neighbouring pictures.
    EXPECT_NEAR(r, 40 * i, 8) << "picture " << i;
  }
}

TEST(ClipAssemblyTest, AMissingScreenshotOrSoundIsAnErrorNamingIt) {
  engine::testing::TempFolder folder;
  WriteRunSound(folder / "run.wav", 10);
  const std::filesystem::path shot = WriteScreenshot(folder / "p0.png", 0);
  // Each case lacks just one input and the other exists, so the error can only come from the one
  // named.
  const struct {
    std::filesystem::path picture, sound, named;
  } cases[] = {
      {folder / "lost.png", folder / "run.wav", folder / "lost.png"},
      {shot, folder / "lost.wav", folder / "lost.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    engine::Result<void> made =
        AssembleClip({.pictures = {c.picture}, .sound = c.sound}, folder / "clip.mkv");
    ASSERT_FALSE(made);
    EXPECT_NE(made.error().message.find(c.named.string()), std::string::npos)
        << made.error().message;
  }
}

}  // namespace
}  // namespace promo
