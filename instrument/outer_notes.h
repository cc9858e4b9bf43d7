#pragma once
// OuterNotes: the piano's notes beyond the keyboard's bank (a0..b1 below c2, c6..c8 above b5),
// which only a MIDI keyboard reaches, in the effect chosen. Each is decoded when it is first
// played (about a millisecond), so that a player who never goes there never pays for them; a
// change of effect drops the decoded ones. Main thread only.

#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/clip.h"

namespace pianino {

class OuterNotes {
 public:
  static constexpr int kLowestNote = 21;    // a0
  static constexpr int kHighestNote = 108;  // c8

  // The clip of `midiNote` in `effect`, or null for a note the piano lacks or the resources do
  // not hold (said once in the log).
  std::shared_ptr<engine::AudioClip> Clip(std::string_view effect, int midiNote);

 private:
  std::string effect_;
  std::array<std::shared_ptr<engine::AudioClip>, kHighestNote + 1> clips_;
  std::bitset<kHighestNote + 1> tried_;
};

}  // namespace pianino
