/*
 * Lays each voice's notes end to end on a tick clock, turns every sounding note into an on and an
 * off event, and merges the voices into one sorted list. TrainingText then walks that list once,
 * printing events while it tracks which pitches sound. That check relies on the sort order, and a
 * throw in either stage means no partial text is returned.
 */
#include "tools/songs/training_writer.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace songs {
namespace {

struct Event {
  int tick;
  bool on;  // false sorts first: a note ends before the next starts at the same tick
  std::size_t voice;
  int midiNote;
  int channel;
  int velocity;

  auto Order() const { return std::tie(tick, on, voice); }
};

std::vector<Event> EventsOf(const Song& song) {
  std::vector<Event> events;
  for (std::size_t voiceIndex = 0; voiceIndex < song.voices.size(); ++voiceIndex) {
    const Voice& voice = song.voices[voiceIndex];
    int tick = 0;
    for (const Note& note : voice.notes) {
      if (note.midiNote >= 0) {
        if (note.midiNote < kLowestNote || note.midiNote > kHighestNote) {
          throw std::runtime_error(song.title + ": MIDI note " + std::to_string(note.midiNote) +
                                   " lies outside c2..b5; move it by an octave");
        }
        events.push_back({tick, true, voiceIndex, note.midiNote, voice.channel, voice.velocity});
        events.push_back({tick + note.ticks, false, voiceIndex, note.midiNote, voice.channel, 0});
      }
      // Rests, marked by a negative midiNote, add no events but still move the clock: after two
      // notes and a rest of 480 ticks each, the next note starts at 1440.
      tick += note.ticks;
    }
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.Order() < b.Order(); });
  return events;
}

}  // namespace

std::string TrainingText(const Song& song) {
  std::string text = std::to_string(kTicksPerQuarter) + " 0 " + std::to_string(song.tempo) + " " +
                     std::to_string(song.beatsPerBar) + "\n";
  // Keyed by pitch alone, so a clash is caught across voices; a pitch not seen yet reads as false.
  std::map<int, bool> sounding;
  for (const Event& event : EventsOf(song)) {
    if (event.on && sounding[event.midiNote]) {
      throw std::runtime_error(song.title + ": both voices sound MIDI note " +
                               std::to_string(event.midiNote) + " at tick " +
                               std::to_string(event.tick) + "; shorten or move one");
    }
    sounding[event.midiNote] = event.on;
    text += std::to_string(event.tick) + (event.on ? " On" : " Off") +
            " ch=" + std::to_string(event.channel) + " n=" + std::to_string(event.midiNote) +
            " v=" + std::to_string(event.velocity) + "\n";
  }
  return text;
}

}  // namespace songs
