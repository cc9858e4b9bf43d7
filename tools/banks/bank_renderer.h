#pragma once
// Rendering the six sample banks: the dry piano, then the effect banks made from it.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/banks/stereo_audio.h"

namespace banks {

struct DryNote {
  int midiNote;
  double rawCents;    // the SoundFont's own tuning error
  double tunedCents;  // what is left after the key was retuned
  StereoAudio audio;
};

// a0..c8 from the SoundFont's piano, each key retuned by its measured error, then all notes
// scaled by one gain so that the loudest of the screen keyboard's c2..b5 peaks at kDryPeakDbfs.
// Uses every usable CPU.
std::vector<DryNote> RenderDryBank(const std::string& soundFontPath);

// Where the keyboard loads a sample: <notes>/<bank>/<note name>.wav.
std::filesystem::path SamplePath(const std::filesystem::path& notesFolder, const std::string& bank,
                                 int midiNote);

// Writes the dry bank and every effect bank made from it. Uses every usable CPU. Throws
// std::runtime_error when a file cannot be written or an effect bank comes out too loud.
void WriteBanks(const std::filesystem::path& notesFolder, const std::vector<DryNote>& dry);

}  // namespace banks
