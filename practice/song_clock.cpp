#include "practice/song_clock.h"

#include <algorithm>

#include "engine/core/time.h"
#include "instrument/exg.h"

namespace pianino {

float SongClock(const CoreMidi& midi) {
  const int current = midi._curKey;
  if (current < 0 || current >= static_cast<int>(Exg::midi_list.size())) return 0;
  float clock = Exg::midi_list[current].start_time;
  const bool waitingForSpacing = midi._pushKeys.empty();
  if (waitingForSpacing && midi._duration > 0) {
    // The spacing in song seconds, whatever the tempo, a loop's turn included.
    const float left = midi._timeNow + midi._duration - engine::Time::time();
    const float share = std::clamp(left / midi._duration, 0.0f, 1.0f);
    clock -= midi._duration * midi.practice.tempo * share;
  }
  return clock;
}

}  // namespace pianino
