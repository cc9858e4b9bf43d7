/*
 * Renders the piano's notes in parallel, levels them together, then derives the effect banks from
 * them and writes everything as 16-bit WAV files. RenderDryBank must finish before WriteBanks,
 * which only reads its notes. Each parallel job fills one note or writes one file, so the jobs
 * need no lock among themselves.
 */
#include "tools/banks/bank_renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/banks/effect_banks.h"
#include "tools/banks/note_names.h"
#include "tools/banks/parallel_for.h"
#include "tools/banks/piano_renderer.h"
#include "tools/banks/pitch.h"
#include "tools/banks/render_settings.h"
#include "tools/banks/wav_file.h"

namespace banks {
namespace {

// An effect bank may not come closer to full scale than this, so 16-bit rounding never clips.
constexpr double kEffectPeakLimitDbfs = -1.0;

// A peak of 1.0 gives 0 dBFS and 0.5 about -6; silence gives minus infinity, which passes the
// limit check.
double ToDbfs(float peak) {
  return 20.0 * std::log10(peak);
}

}  // namespace

std::vector<DryNote> RenderDryBank(const std::string& soundFontPath) {
  std::vector<DryNote> notes(kNoteCount);
  ParallelFor(notes.size(), [&] {
    // The renderer belongs to the inner function because Retune changes its state.
    return [&notes, renderer = std::make_unique<PianoRenderer>(soundFontPath)](std::size_t index) {
      DryNote& note = notes[index];
      note.midiNote = kFirstNote + static_cast<int>(index);
      note.rawCents = TuningErrorCents(renderer->Render(note.midiNote), note.midiNote);
      // The sign flips to cancel the error: a key measured 4 cents sharp is retuned by -4. The
      // first render still has the old tuning, hence the second.
      renderer->Retune(note.midiNote, -note.rawCents);
      note.audio = renderer->Render(note.midiNote);
      note.tunedCents = TuningErrorCents(note.audio, note.midiNote);
    };
  });
  // The screen's keys set the level, so that the notes beyond them leave it as it was.
  float loudest = 0.0f;
  for (const DryNote& note : notes) {
    if (note.midiNote >= kFirstKeyboardNote && note.midiNote <= kLastKeyboardNote)
      loudest = std::max(loudest, Peak(note.audio));
  }
  const auto gain = static_cast<float>(DecibelsToGain(kDryPeakDbfs) / loudest);
  for (DryNote& note : notes) Scale(note.audio, gain);
  return notes;
}

std::filesystem::path SamplePath(const std::filesystem::path& notesFolder, const std::string& bank,
                                 int midiNote) {
  return notesFolder / bank / (NoteName(midiNote) + ".wav");
}

void WriteBanks(const std::filesystem::path& notesFolder, const std::vector<DryNote>& dry) {
  const auto& effects = EffectBanks();
  // Job i writes note i % notes of bank i / notes, the dry bank being bank 0.
  ParallelFor((effects.size() + 1) * dry.size(), [&] {
    // With 88 notes, job 100 is bank 1, note 12: the first effect applied to the thirteenth key.
    return [&](std::size_t job) {
      const DryNote& note = dry[job % dry.size()];
      std::size_t bank = job / dry.size();
      if (bank == 0) {
        WriteWav16(SamplePath(notesFolder, kDryBankName, note.midiNote), note.audio);
        return;
      }
      const EffectBank& effect = effects[bank - 1];
      StereoAudio wet = ApplySoxEffects(note.audio, effect.chain);
      Scale(wet, effect.gain);
      TrimTail(wet, kTailFloorDb);
      // Checked after the gain, which can itself cross the limit: a gain of 1.2 adds about 1.6 dB,
      // so a peak of -2 dBFS becomes -0.4 and throws.
      if (ToDbfs(Peak(wet)) > kEffectPeakLimitDbfs) {
        throw std::runtime_error("the " + effect.name + " bank's " + NoteName(note.midiNote) +
                                 " peaks at " + std::to_string(ToDbfs(Peak(wet))) +
                                 " dBFS; lower the bank's gain in effect_banks.cpp");
      }
      WriteWav16(SamplePath(notesFolder, effect.name, note.midiNote), wet);
    };
  });
}

}  // namespace banks
