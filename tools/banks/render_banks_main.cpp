// render_banks: writes the six sample banks of the keyboard and the metronome's clicks.
//
//   render_banks <SoundFont> <Resources folder>     (into its Notes/ and Metronome/)
//
// Prints each key's tuning before and after correction and the time taken.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/banks/bank_renderer.h"
#include "tools/banks/metronome_clicks.h"
#include "tools/banks/note_names.h"
#include "tools/banks/parallel_for.h"

namespace {

void PrintTuning(const std::vector<banks::DryNote>& notes) {
  double worstRaw = 0.0;
  double worstTuned = 0.0;
  for (const banks::DryNote& note : notes) {
    std::printf("%-4s %+7.2f -> %+6.2f cents\n", banks::NoteName(note.midiNote).c_str(),
                note.rawCents, note.tunedCents);
    // The worst errors are compared by magnitude, so a key 9 cents flat outranks one 4 cents
    // sharp.
    worstRaw = std::max(worstRaw, std::abs(note.rawCents));
    worstTuned = std::max(worstTuned, std::abs(note.tunedCents));
  }
  std::printf("worst tuning error: %.2f cents as sampled, %.2f cents as written\n", worstRaw,
              worstTuned);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <SoundFont> <Resources folder>\n", argv[0]);
    return 2;
  }
  try {
    auto start = std::chrono::steady_clock::now();
    auto dry = banks::RenderDryBank(argv[1]);
    const std::filesystem::path resources = argv[2];
    banks::WriteBanks(resources / "Notes", dry);
    banks::WriteMetronomeClicks(resources / "Metronome");
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    PrintTuning(dry);
    std::printf("rendered 6 banks of %zu notes in %.2f s on %u CPUs\n", dry.size(), elapsed.count(),
                banks::UsableCpuCount());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "render_banks: %s\n", error.what());
    return 1;
  }
}
