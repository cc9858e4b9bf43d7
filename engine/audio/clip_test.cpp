/*
 * Checks AudioClip in memory, without files: creation, reading and writing at an offset, refused
 * ranges, and the sharing of sample data. Offsets count frames while buffers hold interleaved
 * samples, so an offset of 1 in a stereo clip skips two values. Refusals return null or false and
 * log one error naming the clip.
 */
#include "engine/audio/clip.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/testing/audio_fixtures.h"

namespace engine {
namespace {

using testing::CountLogged;
using testing::LogCapture;

TEST(AudioClipTest, CreateGivesSilenceWithTheAskedShape) {
  auto clip = AudioClip::Create("Record", 4800, 2, 44100, false);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "Record");
  EXPECT_EQ(clip->samples(), 4800);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 44100);
  EXPECT_FLOAT_EQ(clip->length(), 4800.0f / 44100.0f);
  // Starts at 1 so that a sample GetData failed to fill would show.
  std::vector<float> all(9600, 1.0f);
  ASSERT_TRUE(clip->GetData(all, 0));
  EXPECT_EQ(all, std::vector<float>(9600, 0.0f));
}

TEST(AudioClipTest, CreateRefusesCountsThatAreNotPositive) {
  struct Case {
    int frames, channels, frequency;
  };
  for (const Case& c :
       {Case{0, 2, 48000}, Case{-1, 2, 48000}, Case{10, 0, 48000}, Case{10, 2, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.frames << " " << c.channels << " " << c.frequency);
    LogCapture log;
    EXPECT_EQ(AudioClip::Create("bad", c.frames, c.channels, c.frequency, false), nullptr);
    EXPECT_EQ(CountLogged(log, LogType::Error, "\"bad\""), 1);
  }
}

TEST(AudioClipTest, DataWrittenAtAFrameOffsetReadsBackThere) {
  auto clip = AudioClip::Create("c", 4, 2, 48000, false);
  ASSERT_TRUE(clip->SetData(std::vector<float>{1, 2, 3, 4}, 1));
  std::vector<float> all(8);
  ASSERT_TRUE(clip->GetData(all, 0));
  EXPECT_EQ(all, (std::vector<float>{0, 0, 1, 2, 3, 4, 0, 0}));
  std::vector<float> tail(4);
  // Frame 2 of a stereo clip starts at sample 4, hence 3, 4 and then the untouched silence.
  ASSERT_TRUE(clip->GetData(tail, 2));
  EXPECT_EQ(tail, (std::vector<float>{3, 4, 0, 0}));
}

TEST(AudioClipTest, RangesOutsideTheClipCopyNothing) {
  struct Case {
    std::size_t count;
    int offset;
  };
  // 4 frames of 2 channels: 8 samples.
  for (const Case& c : {Case{10, 0}, Case{4, 3}, Case{2, 5}, Case{2, -1}}) {
    SCOPED_TRACE(::testing::Message() << c.count << " samples at frame " << c.offset);
    auto clip = AudioClip::Create("c", 4, 2, 48000, false);
    LogCapture log;
    std::vector<float> data(c.count, 7.0f);
    EXPECT_FALSE(clip->SetData(data, c.offset));
    EXPECT_FALSE(clip->GetData(data, c.offset));
    EXPECT_EQ(data, std::vector<float>(c.count, 7.0f));
    std::vector<float> all(8, 1.0f);
    ASSERT_TRUE(clip->GetData(all, 0));
    EXPECT_EQ(all, std::vector<float>(8, 0.0f));
    // One error from SetData and one from GetData; the valid read in between adds none.
    EXPECT_EQ(CountLogged(log, LogType::Error, "do not fit clip \"c\""), 2);
  }
}

TEST(AudioClipTest, WritingLeavesSamplesAlreadyHandedOutUnchanged) {
  auto clip = AudioClip::Create("c", 2, 1, 48000, false);
  // Holds the data as a playing voice does. SetData must then put its result in new storage, since
  // the audio thread may be reading the old.
  std::shared_ptr<const ClipSamples> playing = clip->data();
  ASSERT_TRUE(clip->SetData(std::vector<float>{0.5f, 0.25f}, 0));
  EXPECT_EQ(playing->samples, (std::vector<float>{0, 0}));
  EXPECT_EQ(clip->data()->samples, (std::vector<float>{0.5f, 0.25f}));
}

TEST(AudioClipTest, A16BitClipReadsAsFloatsAndTurnsToFloatsWhenWritten) {
  ClipSamples samples;
  samples.pcm16 = {-32768, 16384, 1, -3};
  samples.channels = 2;
  samples.frames = 2;
  auto clip = AudioClip::FromSamples("c", std::move(samples));
  std::vector<float> all(4);
  ASSERT_TRUE(clip->GetData(all, 0));
  // Each integer is divided by 32768, so 16384 reads as 0.5 and -32768 as exactly -1.
  EXPECT_EQ(all, (std::vector<float>{-1.0f, 0.5f, 1.0f / 32768, -3.0f / 32768}));

  std::shared_ptr<const ClipSamples> playing = clip->data();
  // 0.3 has no 16-bit value.
  ASSERT_TRUE(clip->SetData(std::vector<float>{0.3f}, 1));
  // One written sample turns the whole clip to floats. The other three keep their values, as a
  // float holds every 16-bit integer over 32768 exactly.
  EXPECT_FALSE(clip->data()->is16Bit());
  ASSERT_TRUE(clip->GetData(all, 0));
  EXPECT_EQ(all, (std::vector<float>{-1.0f, 0.5f, 0.3f, -3.0f / 32768}));
  EXPECT_EQ(playing->pcm16, (std::vector<std::int16_t>{-32768, 16384, 1, -3}));
}

}  // namespace
}  // namespace engine
