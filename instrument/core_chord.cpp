/*
 * Turns a click on a chord button into a chord shown on the keyboard, and a second click on it
 * into a free keyboard again. A click starts the setChord routine, which first stops a running
 * song and then shows or releases the chord. The state shared with the keyboard is
 * CoreAudio::typePlaying, the key marks and the clickable switches; currentIdChord tells which
 * chord is up. With isAI on, showing a chord also numbers a randomly drawn chain of chords that
 * starts with it.
 */
#include "instrument/core_chord.h"

#include "analytics/analitics_bridge.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/platform/log.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/text.h"

namespace pianino {

namespace {

using engine::Log;

constexpr int kMajorThird = 4;  // semitones above the root
constexpr int kMinorThird = 3;
constexpr int kFifth = 7;

}  // namespace

// "True" stands for minor: row 4 gives "4False" for major and "4True" for minor. setChord compares
// this id with currentIdChord to tell a repeated click from a new chord.
std::string core_chord::IdOfChord(int row, bool minor) {
  return std::to_string(row) + (minor ? "True" : "False");
}

// The row is the root's key number, so row 2 minor gives keys 2, 5 and 9. The fifth is the highest
// key, and row + 7 has to stay below kKeyCount because ShowChord indexes the key marks with it.
std::array<int, 3> core_chord::KeysOfChord(int row, bool minor) {
  return {row, row + (minor ? kMinorThird : kMajorThird), row + kFifth};
}

void core_chord::initialisation() {
  if (!parentChords) {
    Log::Error(
        "core_chord has no parentChords: set it in the instrument scene to the container of the "
        "chord rows");
    return;
  }
  engine::Node& rows = parentChords->node();
  // Buttons sit at 2 * row + (minor ? 1 : 0), so row 3 minor is entry 7. A button without a
  // picture leaves its entry null rather than shifting those after it; UseAI's chord indices count
  // the same way.
  chordBtn_image.assign(2 * rows.childCount(), nullptr);
  for (int r = 0; r < rows.childCount(); ++r) {
    for (int m = 0; m < 2; ++m) {
      engine::Node* child = rows.GetChild(r)->GetChild(m);
      engine::Image* picture =
          child != nullptr ? child->sceneObject().GetComponent<engine::Image>() : nullptr;
      if (picture == nullptr) {
        Log::Error("chord row " + rows.GetChild(r)->sceneObject().name() + " has no " +
                   (m == 0 ? "major button (child 0)" : "minor button (child 1)") +
                   " with a picture: give each row its two chord buttons");
        continue;
      }
      chordBtn_image[2 * r + m] = picture;
      engine::Button& button = engine::Button::On(picture->sceneObject());
      const bool minor = m == 1;
      const engine::EventToken token =
          button.onClick.Add([this, r, minor, picture] { OnChordClicked(r, minor, picture); });
      // The handler captures this, so the button and token are kept for OnDestroy to unhook it
      // before the component goes.
      chordClicks_.push_back({&button, token});
    }
  }
}

void core_chord::OnDestroy() {
  for (const ChordClick& click : chordClicks_) {
    if (click.button) click.button->onClick.Remove(click.token);
  }
  chordClicks_.clear();
}

// The last click wins: one still waiting for a song to stop is dropped, and the new one stops
// the song itself (isPlay still tells that one runs).
void core_chord::OnChordClicked(int row, bool minor, engine::Image* picture) {
  // Set before the routine starts, because ShowChord lights whichever button this points to when
  // the waits are over.
  currentImageBtn = picture;
  StopRoutine(setChordCoroutine_);
  setChordCoroutine_ = StartRoutine(setChord(row, minor));
}

// A song still loading counts: left alone, it would start playing over the chord.
bool core_chord::SongActive() const {
  if (CoreAudio::typePlaying == CoreAudio::kTrainingRuns) return true;
  return coreMidi && (coreMidi->isLoading || coreMidi->isPlay);
}

// The row is checked before anything changes, so a bad one leaves a running song alone. The chord
// comes last, after the song's Reset and a second wait, so that its marks and play mode are
// written over what the song left.
engine::Routine core_chord::setChord(int _key, bool _typeChord) {
  if (_key < 0 || _key >= kRowCount) {
    Log::Error("no chord on key " + std::to_string(_key) + ": chord rows are 0.." +
               std::to_string(kRowCount - 1));
    co_return;
  }
  if (SongActive()) {
    CoreAudio::typePlaying = CoreAudio::kFreePlay;
    co_await engine::WaitGameSeconds{kSongStopWait};
    // Checked again, as the player can be absent when typePlaying alone reported the song, or be
    // gone after the wait.
    if (coreMidi) coreMidi->Reset();
    co_await engine::WaitGameSeconds{kSongStopWait};
  }
  // Clicking row 4 major twice shows "4False" and then releases it. Clicking another chord goes
  // straight to ShowChord, which resets all keys itself and needs no release in between.
  if (IdOfChord(_key, _typeChord) != currentIdChord) {
    ShowChord(_key, _typeChord);
  } else {
    ReleaseChord();
  }
  co_await engine::NextFrame{};
}

void core_chord::ReleaseChord() {
  // With no chord up it must not go on: typePlaying may then belong to a training run, and setting
  // free play would end that mode.
  if (currentIdChord == NONE) return;
  setTexture(currentImageBtn.get(), false);
  currentIdChord = NONE;
  CoreAudio::typePlaying = CoreAudio::kFreePlay;
  FreeKeys();
}

void core_chord::ShowChord(int row, bool minor) {
  setTexture(currentImageBtn.get(), true);
  currentIdChord = IdOfChord(row, minor);
  // The mode is set before the keys are touched, since the marks in btn_pianoKeysState are read by
  // play mode.
  CoreAudio::typePlaying = CoreAudio::kChordShown;
  if (cAudio) {
    CoreAudio& keys = *cAudio;
    // All keys are first unmarked and switched off, which also clears the previous chord; row 0
    // major then leaves just keys 0, 4 and 7 playable.
    for (int k = 0; k < static_cast<int>(keys.btn_pianoKeys.size()); ++k) {
      keys.btn_pianoKeysState[k] = false;
      keys.SetClickable(k, false);
      keys.SetTexture(false, k);
    }
    // The flag stays set, so a chord key turns lit again each time it is released.
    for (int k : KeysOfChord(row, minor)) {
      keys.btn_pianoKeysState[k] = true;
      keys.SetClickable(k, true);
      keys.SetTexture(false, k);
    }
  } else {
    Log::Error("core_chord has no keyboard (cAudio): set it in the instrument scene");
  }
  if (isAI) UseAI(2 * row + (minor ? 1 : 0));
}

// Each mark is cleared before SetTexture, or a former chord key would be drawn lit again. The play
// mode is left to the caller.
void core_chord::FreeKeys() {
  if (!cAudio) return;
  CoreAudio& keys = *cAudio;
  for (int k = 0; k < static_cast<int>(keys.btn_pianoKeys.size()); ++k) {
    keys.btn_pianoKeysState[k] = false;
    keys.SetClickable(k, true);
    keys.SetTexture(false, k);
  }
}

// Every button goes back to normal first, so at most one looks chosen. With _state false, _key
// makes no difference.
void core_chord::setTexture(engine::Image* _key, bool _state) {
  for (const engine::Ref<engine::Image>& button : chordBtn_image) {
    if (button) button->sprite = spritesKey[kButtonNormal];
  }
  if (_state && _key != nullptr) _key->sprite = spritesKey[kButtonChosen];
}

// Forgets the chord without touching the keys or typePlaying, unlike ReleaseChord. Afterwards
// ReleaseChord does nothing, and a click on the same chord shows it anew.
void core_chord::DeselectChord() {
  setTexture(currentImageBtn.get(), false);
  currentIdChord = NONE;
}

void core_chord::ResetNumbersChords() {
  for (const engine::Ref<engine::SceneObject>& marker : numbersOfChords) {
    if (marker) marker->SetActiveOwn(false);
  }
}

// The marker is turned on only once its label is found, so no marker appears with a stale number.
// A chord that comes up twice in a chain keeps the later number.
void core_chord::ShowMarker(int chord, int number) {
  engine::SceneObject* marker = chord >= 0 && chord < static_cast<int>(numbersOfChords.size())
                                    ? numbersOfChords[chord].get()
                                    : nullptr;
  engine::Node* label = marker != nullptr ? marker->node().GetChild(0) : nullptr;
  engine::Text* text =
      label != nullptr ? label->sceneObject().GetComponent<engine::Text>() : nullptr;
  if (text == nullptr) {
    Log::Error("no chain marker with a label (child 0, a Text) for chord " + std::to_string(chord) +
               ": numbersOfChords needs one per chord index");
    return;
  }
  marker->SetActiveOwn(true);
  text->text = std::to_string(number);
}

void core_chord::UseAI(int choosenChord) {
  if (choosenChord < 0 || choosenChord >= static_cast<int>(dicChords.size())) {
    Log::Error("no chains for chord " + std::to_string(choosenChord) + ": chord indices are 0.." +
               std::to_string(dicChords.size() - 1));
    return;
  }
  ShowMarker(choosenChord, 1);
  const std::vector<Chain>& chains = dicChords[choosenChord];
  // The draw needs at least one chain for the chord.
  const Chain& chain = chains[engine::Random::Between(0, static_cast<int>(chains.size()))];
  // The chosen chord holds number 1, so the chain counts on from 2: chord 2 with chain {5, 9}
  // shows 1 on chord 2, 2 on chord 5 and 3 on chord 9.
  for (int j = 0; j < static_cast<int>(chain.size()); ++j) ShowMarker(chain[j], j + 2);
  if (buttonAION) buttonAION->onClick.Invoke();

  const std::string counter(globalUserClickAI);
  // The count lives in the settings store and so goes on across runs; the first chain ever shown
  // reports 1.
  const int shown = engine::SettingsStore::GetInt(counter, 0) + 1;
  engine::SettingsStore::SetInt(counter, shown);
  engine::SettingsStore::Save();
  SendAnalytics(std::string(eventName), std::string(key), std::to_string(shown));
}

void core_chord::SendAnalytics(const std::string& _event, const std::string& key,
                               const std::string& value) {
  AnaliticsBridge::LogEventWithWord(_event, key, value);
}

}  // namespace pianino
