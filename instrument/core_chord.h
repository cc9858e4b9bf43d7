#pragma once
// core_chord: the chords panel. Row r of parentChords holds the major (child 0) and the minor
// (child 1) chord on key r; chord index c = 2·r + m (m 1 for minor) sounds keys r, r + 4 (r + 3
// for minor) and r + 7. Choosing a chord lights its three keys and leaves only them clickable
// (CoreAudio::typePlaying kChordShown); choosing it again returns to free play. With the AI
// switch on, a choice also shows a chain from dicChords as markers: "1" on the chosen chord,
// 2, 3, ... on the chain's chords. Markers stay until ResetNumbersChords.
//
// A chord chosen while a song trains or loads waits 0.1 s, ends the song with CoreMidi::Reset,
// waits 0.1 s and then shows the chord. A further chord click in those waits replaces the
// first: the last click is the chord that shows.
//
// Main thread only.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "instrument/core_audio.h"
#include "instrument/core_midi.h"

namespace pianino {

class core_chord : public engine::Component, public ChordDeselection {
 public:
  static constexpr std::string_view NONE = "non";  // currentIdChord when no chord is chosen
  static constexpr std::string_view globalUserClickAI = "globalUserClickAI";  // settings key
  static constexpr std::string_view eventName = "ai.chords.chain";
  static constexpr std::string_view key = "count";
  static constexpr int kRowCount = 12;
  static constexpr int kChordCount = 2 * kRowCount;
  static constexpr float kSongStopWait = 0.1f;  // seconds of game time, before and after Reset

  // Indices into spritesKey.
  enum ButtonSprite : int { kButtonNormal = 0, kButtonChosen = 1 };

  using Chain = std::vector<int>;  // chord indices, shown as markers 2, 3, ...

  // Set in the scene.
  engine::Ref<CoreMidi> coreMidi;
  engine::Ref<engine::SceneObject> parentChords;              // the rows
  std::array<std::shared_ptr<engine::Sprite>, 2> spritesKey;  // by ButtonSprite
  engine::Ref<CoreAudio> cAudio;
  // One per chord index; child 0 of each is its label (a Text). Shown, they are the markers.
  std::vector<engine::Ref<engine::SceneObject>> numbersOfChords;
  engine::Ref<engine::Button> buttonAION;  // clicked after every chain shown

  std::string currentIdChord{NONE};
  engine::Ref<engine::Image> currentImageBtn;                      // the chord button clicked last
  std::vector<engine::Ref<engine::Image>> chordBtn_image;          // index = chord index
  const std::vector<std::vector<Chain>> dicChords = ChainTable();  // index = chord index
  bool isAI = false;

  // "4False" for E major, "4True" for E minor.
  static std::string IdOfChord(int row, bool minor);
  // The keys a chord sounds, lowest first.
  static std::array<int, 3> KeysOfChord(int row, bool minor);

  void initialisation();
  engine::Routine setChord(int _key, bool _typeChord);
  // Every chord button normal; with _state, _key chosen.
  void setTexture(engine::Image* _key, bool _state);
  void SetIsAI(bool state) { isAI = state; }
  void ResetNumbersChords();
  void UseAI(int choosenChord);
  void SendAnalytics(const std::string& _event, const std::string& key, const std::string& value);

  // Choosing a song leaves no chord chosen, so the chord's button chooses again.
  void DeselectChord() override;
  // Un-chooses the chosen chord, if any: its button normal and the keyboard back in free play,
  // every key clickable. A song that trains is left alone.
  void ReleaseChord();

  void Start() override { initialisation(); }
  void OnDestroy() override;

 private:
  struct ChordClick {
    engine::Ref<engine::Button> button;
    engine::EventToken token = 0;
  };

  static std::vector<std::vector<Chain>> ChainTable();

  void OnChordClicked(int row, bool minor, engine::Image* picture);
  bool SongActive() const;
  void ShowChord(int row, bool minor);
  void FreeKeys();
  void ShowMarker(int chord, int number);

  std::vector<ChordClick> chordClicks_;
  engine::RoutineHandle setChordCoroutine_;
};

}  // namespace pianino
