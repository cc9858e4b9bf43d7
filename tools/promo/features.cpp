#include "tools/promo/features.h"

namespace promo {

// Panels slide for about a quarter of a second; each film (in frames of 1/60 s) is long enough
// to see them arrive. The song's keys are pressed as they light: its first group lights about
// 70 frames after the song is chosen, and the later ones at the song's own pace.
const std::vector<Feature>& Features() {
  static const std::vector<Feature> features{
      {"songs",
       {"frames 2", "film 12", "click songs_open", "film 36",
        "click \"parentMidiFiles/Ode to Joy\"", "film 72", "click left_octave/btn_e", "film 12",
        "click right_octave/btn_c", "film 40", "click left_octave/btn_e", "film 40",
        "click left_octave/btn_f", "film 16", "click right_octave/btn_c", "film 40",
        "click left_octave/btn_g", "film 24"}},
      {"chords",
       {"frames 2", "film 12", "click chords_open", "film 36", "click parentChords/row_4/major",
        "film 36", "down left_octave/btn_e", "down left_octave/btn_g# 1",
        "down left_octave/btn_b 2", "film 60", "release", "release 1", "release 2", "film 24"}},
      {"recordings",
       {"frames 2", "film 12", "click btn_record", "film 16", "down left_octave/btn_c", "film 20",
        "up left_octave/btn_c", "down left_octave/btn_e", "film 20", "up left_octave/btn_e",
        "down left_octave/btn_g", "film 32", "up left_octave/btn_g", "click btn_record", "film 24",
        "click records_open", "film 60"}},
  };
  return features;
}

}  // namespace promo
