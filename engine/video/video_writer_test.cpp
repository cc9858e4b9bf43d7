/*
 * Writes clips through VideoWriter and opens them again with MediaReader, so size, rate, length,
 * picture times and sound are judged by what a reader gets from the finished file. A second test
 * checks that Create refuses sizes before any picture is added.
 */
#include "engine/video/video_writer.h"

#include <gtest/gtest.h>

#include "engine/storage/testing/temp_folder.h"
#include "engine/video/media_reader.h"
#include "engine/video/testing/test_clip.h"

namespace engine {
namespace {

TEST(VideoWriterTest, WritesAClipThatReadsBackWithItsSizeRateLengthPicturesAndSound) {
  testing::TempFolder folder;
  const testing::TestClipSpec spec{.pictures = 15, .frameRate = 25, .width = 96, .height = 54};
  Result<std::filesystem::path> written = testing::WriteTestClip(folder / "c.mkv", spec);
  ASSERT_TRUE(written) << written.error().message;
  auto reader = MediaReader::Open(*written);
  ASSERT_TRUE(reader) << reader.error().message;
  const MediaInfo& info = (*reader)->info();
  EXPECT_EQ(info.width, 96);
  EXPECT_EQ(info.height, 54);
  EXPECT_DOUBLE_EQ(info.frameRate, 25.0);
  // 15 pictures at 25 per second last 15 / 25 = 0.6 s.
  EXPECT_NEAR(info.duration, 0.6, 0.001);
  EXPECT_TRUE(info.hasAudio);

  Result<ClipSamples> sound = (*reader)->DecodeAudio(48000);
  ASSERT_TRUE(sound) << sound.error().message;
  // The sound covers the same 0.6 s: 720000 / 25 = 28800 frames, multiplied first so that the
  // integer division loses nothing.
  EXPECT_EQ(sound->frames, 15 * 48000 / 25);
  for (int round = 0; round < 2; ++round) {  // the sound pass rewinds; so does Rewind
    SCOPED_TRACE(round);
    for (int k = 0; k < 15; ++k) {
      auto picture = (*reader)->NextFrame();
      ASSERT_TRUE(picture && picture->has_value());
      EXPECT_NEAR((*picture)->time, k / 25.0, 1e-6);
    }
    // Past the last picture NextFrame still succeeds but holds no picture: the end is not an
    // error.
    auto end = (*reader)->NextFrame();
    ASSERT_TRUE(end);
    EXPECT_FALSE(end->has_value());
    ASSERT_TRUE((*reader)->Rewind());
  }
}

TEST(VideoWriterTest, RefusesSizesTheEncoderCannotTake) {
  testing::TempFolder folder;
  // One side is wrong in each pair: zero, odd, and negative though even, which a test for evenness
  // alone would let through.
  for (const auto& [width, height] : {std::pair{0, 48}, {63, 48}, {64, -2}}) {
    VideoWriterSettings settings;
    settings.width = width;
    settings.height = height;
    auto writer = VideoWriter::Create(folder / "c.mkv", settings);
    ASSERT_FALSE(writer);
    EXPECT_NE(writer.error().message.find("even"), std::string::npos);
  }
}

}  // namespace
}  // namespace engine
