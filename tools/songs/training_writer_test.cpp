/*
 * Feeds small two-voice songs to TrainingText, comparing the full output for a valid one and
 * expecting a throw for each invalid one.
 */
#include "tools/songs/training_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace songs {
namespace {

constexpr int kQuarter = kTicksPerQuarter;

Song TwoVoices(std::vector<Note> melody, std::vector<Note> bass) {
  return Song{"test", 100, 3, {{1, 90, std::move(melody)}, {2, 64, std::move(bass)}}};
}

TEST(TrainingWriterTest, OrdersEventsAsThePlayerPairsAndLightsThem) {
  // A repeated melody note, a rest, and a bass note under the first.
  Song song = TwoVoices({{60, kQuarter}, {60, kQuarter}, {-1, kQuarter}, {64, kQuarter}},
                        {{48, 2 * kQuarter}, {-1, 2 * kQuarter}});
  // At 480 the Off for note 60 must precede its next On, or the repeat would count as a clash. The
  // rest from 960 to 1440 shows only as a gap in ticks.
  EXPECT_EQ(TrainingText(song),
            "480 0 100 3\n"
            "0 On ch=1 n=60 v=90\n"
            "0 On ch=2 n=48 v=64\n"
            "480 Off ch=1 n=60 v=0\n"
            "480 On ch=1 n=60 v=90\n"
            "960 Off ch=1 n=60 v=0\n"
            "960 Off ch=2 n=48 v=0\n"
            "1440 On ch=1 n=64 v=90\n"
            "1920 Off ch=1 n=64 v=0\n");
}

TEST(TrainingWriterTest, RefusesWhatThePlayerWouldMisread) {
  // The first two fail the range check while events are built. In the third, the melody holds 60
  // until 960 and the bass starts it at 480, so the overlap check throws there.
  const Song cases[] = {
      TwoVoices({{35, kQuarter}}, {}),                                    // under c2
      TwoVoices({{84, kQuarter}}, {}),                                    // over b5
      TwoVoices({{60, 2 * kQuarter}}, {{-1, kQuarter}, {60, kQuarter}}),  // one pitch twice
  };
  for (const Song& song : cases) {
    EXPECT_THROW(TrainingText(song), std::runtime_error);
  }
}

}  // namespace
}  // namespace songs
