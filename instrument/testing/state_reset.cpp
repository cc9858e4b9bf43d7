// The instrument's class-wide state as a fresh process holds it (testing/state_reset.h).
#include "testing/state_reset.h"
#include "instrument/bank_fetcher.h"
#include "instrument/core_audio.h"
#include "instrument/core_midi.h"
#include "instrument/exg.h"
#include "instrument/midi_devices.h"
#include "instrument/piano_effect_handler.h"
#include "instrument/player_songs.h"
#include "instrument/sample_bank.h"

namespace {

using namespace pianino;

// Namespace-scope initializers make both registrations, so they run without any call from a test;
// the bools only give the calls a place to stand. State that can be put back by plain value goes
// here, the rest in the function below.
const bool kept = testing::KeepInitialValues(
    CoreAudio::effectID, CoreAudio::octaveID, CoreAudio::typePlaying, Exg::cif, Exg::delta,
    Exg::bpm, Exg::acc, Exg::midi_list, Exg::ListOfMidiFile, PianoEffectHandler::Shared());
const bool cleared = testing::ResetBeforeEveryCase([] {
  BankFetcher::Set(nullptr);
  // Called for its effect alone; the result is dropped.
  SampleBankPrefetch::Take();
  // Stop precedes the clear: in the other order, a message arriving between the two would be left
  // for the next case.
  MidiDevices::Stop();
  MidiDevices::received().Clear();
  CoreMidi::songNote().Clear();
  CoreMidi::onTrainingFinished.Clear();
  PlayerSongs::onImported.Clear();
});

}  // namespace
