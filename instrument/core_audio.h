#pragma once
// CoreAudio: the keyboard. It owns the 24 on-screen keys (two octaves side by side), the bank of
// 48 samples of the current effect, the voices that play them (children of "player_main"), the
// key pictures, and the play state that the training player and the chord panel share with it.
//
// Keys are the children btn_c .. btn_b of "left_octave" (keys 0..11) and of "right_octave"
// (keys 12..23); key k in octave o sounds slot k + 24·(o − 1), so octave 1 plays the samples of
// digits 2 and 3 and octave 2 those of digits 4 and 5. A key takes pointers while its picture's
// takesPointer is on: that is the clickable switch the training player and the chords turn,
// through SetClickable.
//
// Main thread only.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "instrument/bank_fetcher.h"
#include "instrument/outer_notes.h"
#include "instrument/piano_effect_handler.h"
#include "instrument/sample_bank.h"

namespace pianino {

class CoreAudio : public engine::Component {
 public:
  static constexpr int kKeyCount = 24;
  static constexpr int kSlotCount = 48;
  static constexpr int kFirstBankNote = 36;  // c2, the MIDI note of slot 0
  static constexpr int kMaxVoices = 64;
  // A stolen voice keeps its mixer slot for the few milliseconds of its fade; presses stop
  // asking for voices while the mixer holds this many, so that they never reach its own limit.
  static constexpr int kMaxMixerVoices = 2 * kMaxVoices;
  // The velocity that on-screen and computer keys go out with on a MIDI output.
  static constexpr int kFixedVelocity = 100;

  // Indices into spritesKey.
  enum KeySprite : int {
    kBlackNormal = 0,
    kBlackPressed = 1,
    kBlackLit = 2,
    kWhiteNormal = 3,
    kWhitePressed = 4,
    kWhiteLit = 5,
  };

  // Play mode values of typePlaying.
  static constexpr std::int32_t kFreePlay = 0;
  static constexpr std::int32_t kChordShown = 1;
  static constexpr std::int32_t kTrainingRuns = 2;

  // Shared play state, one per process.
  static inline std::int32_t effectID = 0;  // index into name_effects, 0..5
  static inline std::int32_t octaveID = 1;  // 1 or 2
  static inline std::int32_t typePlaying = kFreePlay;

  // The names double as the labels shown and the sample folders.
  static constexpr std::array<std::string_view, 6> name_effects = {"classic", "phaser", "reverb",
                                                                   "delay",   "chorus", "flanger"};
  static constexpr std::array<std::string_view, 12> name_notes = {
      "c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"};

  engine::Ref<engine::SceneObject> _player;
  std::vector<engine::Ref<engine::Image>> btn_pianoKeys;       // index = key number
  std::array<bool, kKeyCount> btn_pianoKeysState{};            // marked keys; meaning per play mode
  std::vector<std::shared_ptr<engine::AudioClip>> pianoClips;  // kSlotCount slots, null = none
  engine::Ref<engine::Text> namePreset;
  engine::Ref<engine::Text> numberOctave;
  std::array<std::shared_ptr<engine::Sprite>, 6> spritesKey;  // by KeySprite, set in the scene
  PianoEffectHandler* effectHandler = &PianoEffectHandler::Shared();
  std::string lastChoosenEffect;  // whose samples are in the bank; "" until the first load
  // The bank is still decoding in the background (SampleBankPrefetch): the slots are empty
  // until it is taken, at the first frame it is ready or at a press, which waits for it.
  bool bankPending = false;
  // The bank of the effect chosen last while its files are on their way (BankFetcher) and then
  // decode in the background; "" when none is coming. Meanwhile the keys play the bank before
  // it, as a player hears a sound at once rather than a key gone dead (none at the start).
  std::string comingEffect;

  // How a key is pressed. On-screen and computer keys play at full volume; a MIDI key at its
  // velocity's (MidiKeys).
  struct Touch {
    float volume = 1.0f;  // of the voice, 0..1
    int velocity = kFixedVelocity;
    // A finger already down slid onto the key: it plays, but reports no effect and is no
    // press of its own for the practice summary.
    bool slid = false;
  };
  // Raised with the key and its touch at every press the keyboard takes, whatever pressed it.
  engine::Event<int, const Touch&> onKeyPressed;
  // Every note that starts sounding (slot 0..47, or beyond for PlaySlot's outer notes; velocity
  // 1..127) and every note whose key lets
  // go (velocity 0): what the player plays, for a MIDI output.
  engine::Event<int, int> onNote;

  // The resource of a MIDI note's sample in an effect: "Notes/" + effect + "/" + name + octave,
  // where note 60 is "c4"; a slot's is its note's, slot 0 being kFirstBankNote.
  static std::string NoteResourcePath(std::string_view effect, int midiNote);
  static std::string SampleResourcePath(std::string_view effect, int slot);
  static int SlotFor(int key, int octave) { return key + 24 * octave - 24; }
  static std::int32_t fix_effectID(std::int32_t _id);
  static std::int32_t Fix_octaveID(std::int32_t _id);

  void Initialisation();
  void InitPianoKeys();
  void InitAudioClips(const std::string& _effect);
  void PlayClip(int _id);
  // The one way a key goes down, for a pointer, a computer key and a MIDI note alike: the
  // effect reported, a voice at the touch's volume, the pressed picture, onKeyPressed. Gives the
  // voice, or null when it sounds none (an empty slot, the mixer full). Pressing a key already
  // down ends its note and starts another.
  engine::SceneObject* Press(int key, const Touch& touch);
  // The key lets go: its released picture and the end of its note. Nothing for a key not down.
  void Release(int key);
  // Key `key` went down and has not been let go since.
  bool IsPressed(int key) const;
  // A finger could press key `key` now: its clickable switch is on and nothing it lies under
  // keeps pointers off. What the computer keys and MIDI ask; a finger's own hit answers it.
  bool CanPress(int key) const;
  // Starts a voice of bank slot `slot` (0..47) at the touch's volume, whether or not a key shows
  // it; a slot beyond the bank plays the piano's note there (OuterNotes), a0 (slot -15) to c8
  // (slot 72). Gives the voice, or null when the slot is empty or the mixer full.
  engine::SceneObject* PlaySlot(int slot, const Touch& touch);
  // Ends a note that PlaySlot started with no key (onNote with velocity 0).
  void EndSlot(int slot) { onNote.Invoke(slot, 0); }
  // Fades `voice` out now and removes it: a damper, or a voice stolen for a newer one.
  static void Damp(engine::SceneObject* voice);
  void SetTexture(bool _press, int _id);
  // Turns key `_id`'s clickable switch; a key switched off while held shows its released
  // picture.
  void SetClickable(int _id, bool clickable);
  void SetEffect(bool _side);
  // The effect's name as the player reads it; the resource and analytics name stays English.
  static std::string EffectCaption(std::int32_t _id);
  void _setOctave(bool _side);

  // The key whose picture is on `object`, or -1.
  int KeyIndexOf(const engine::SceneObject* object) const;
  // Something other than the keys lies over one of them (a window), so that a finger could not
  // reach it: computer keys and MIDI notes then start nothing either.
  bool KeysCovered() const;

  void Start() override { Initialisation(); }
  void Update() override;
  void OnDestroy() override;

 private:
  struct KeyHandlers {
    engine::Ref<engine::PointerEvents> events;
    engine::EventToken down = 0, up = 0, enter = 0, leave = 0;
  };
  void AttachHandlers(int key, engine::SceneObject& object);
  void OnKeyDown(int key);
  void OnKeyEnter(int key, const engine::PointerEventData& event);
  void OnKeyUp(int key, const engine::PointerEventData& event);
  bool IsOfKeyboard(const engine::SceneObject* object) const;
  // Key `key`'s picture, or null for no such key.
  engine::Image* PictureOf(int key) const;
  void LimitVoices();
  engine::SceneObject* SoundKey(int key, const Touch& touch);
  void EndNote(int key);
  void LoadBank(const std::string& effect);
  void TakeBank(SampleBank bank);
  void TakePrefetchedBank();
  void AwaitComingBank();
  void GiveUpComingBank();
  void TellOfComingBank();
  bool MixerHasRoom();

  std::vector<KeyHandlers> handlers_;
  std::array<int, kKeyCount> sounding_slot_;  // the slot each key's note sounds, -1 none
  std::array<bool, kKeyCount> pressed_{};     // down and not let go yet
  OuterNotes outer_notes_;
  std::int64_t refused_in_frame_ = -1;          // the last frame a press found the mixer full
  std::shared_ptr<const BankArrival> arrival_;  // of comingEffect's files, until they are there
  std::chrono::steady_clock::time_point coming_since_;
  bool told_of_coming_ = false;  // a press has said that comingEffect is not playing yet
};

}  // namespace pianino
