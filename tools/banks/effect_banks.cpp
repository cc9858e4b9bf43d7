#include "tools/banks/effect_banks.h"

namespace banks {

// Settings chosen by listening to c2, c4 and b5 of each bank and reading their spectrograms.
// The gains bring the bank's loudness over the held note to within about 1 dB of the dry one,
// so that switching effects does not jump in level.
const std::vector<EffectBank>& EffectBanks() {
  static const std::vector<EffectBank> banks = {
      // A slow (1.3 Hz) sine sweep with little feedback: movement without a metallic ring.
      {"phaser", {{"phaser", {"0.9", "0.85", "4", "0.23", "1.3", "-s"}}}, 1.2f},
      // A large, fairly bright room: at lower reverberance the tail hides under the piano's
      // own release. The pad gives the tail room to ring out after the note.
      {"reverb", {{"pad", {"0", "3"}}, {"reverb", {"80", "40", "100", "100", "20"}}}, 0.9f},
      // Three repeats 300 ms apart, each half the last: heard as a delay, not as a doubled
      // attack (the 60 ms slap-back we tried first). The output gain keeps the sum of the taps
      // under full scale inside SoX; the bank's gain gives the level back.
      {"delay",
       {{"pad", {"0", "1.2"}}, {"echo", {"0.8", "0.55", "300", "0.4", "600", "0.2", "900", "0.1"}}},
       2.2f},
      // Two voices 55 ms back with a slow triangle sweep: wide without going out of tune.
      {"chorus", {{"chorus", {"0.7", "0.9", "55", "0.4", "0.25", "2", "-t"}}}, 1.35f},
      // SoX's default flanger (2 ms sweep at 0.5 Hz, no feedback) is already gentle on a piano.
      {"flanger", {{"flanger", {}}}, 1.25f},
  };
  return banks;
}

}  // namespace banks
