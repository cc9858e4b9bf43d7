#pragma once
// CoreMidi: the training songs. It builds the song list (one TrainingTrackPanel per title of the
// resource "SongTitles"), parses the chosen song's file "midi/" + title into Exg::midi_list over
// several frames (one frame per 32 lines, the row showing "Loading P%", then a one-second
// pause), and runs the exercise on the keyboard: the next note, or the notes that start
// together, light up one a frame, only they take presses, and the next group lights the song's
// own spacing after the player has pressed every lit key.
//
// While a song trains, CoreAudio::typePlaying is kTrainingRuns. The chord panel ends a song with
// Reset, which leaves every key clickable, and sees a song being loaded in isLoading.
//
// The player's own songs (PlayerSongs) follow the songs that ship, each row with its mark and
// a remove button; a song imported while the list shows gets its row at once.
//
// A missing or malformed training file stops the parse: the row's loading label says so, the
// log names the file and the line, and the keyboard goes back to free play.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "instrument/core_audio.h"
#include "instrument/training_keys.h"
#include "instrument/training_track_panel.h"

namespace pianino {

// What choosing a song asks of the chord panel: every chord button normal and no chord chosen
// (currentIdChord "non"). The chord panel implements it.
class ChordDeselection {
 public:
  virtual void DeselectChord() = 0;

 protected:
  ~ChordDeselection() = default;
};

class CoreMidi : public engine::Component {
 public:
  static constexpr std::string_view LOADING = "Loading ";
  static constexpr std::string_view PERCENT = "%";
  static constexpr std::string_view DOT_SEPARATOR = ". ";
  static constexpr std::string_view SONG_TITLES = "SongTitles";  // one title a line
  static constexpr std::string_view TRAINING_FOLDER = "midi/";
  // Row texts for a song that cannot be trained.
  static constexpr std::string_view MISSING_FILE = "File missing";
  static constexpr std::string_view BROKEN_FILE = "File broken";
  static constexpr int kLinesPerFrame = 32;
  static constexpr float kPauseBeforePlaying = 1.0f;  // seconds of game time

  // Set in the scene.
  engine::Ref<engine::SceneObject> parentMidiFiles;  // receives the rows
  engine::Ref<TrainingTrackPanel> trackRowTemplate;  // copied once per title
  engine::Ref<CoreAudio> coreAudio;                  // the keyboard
  engine::Ref<engine::Component> coreChord;          // the chord panel, a ChordDeselection

  // Raised with the song's title once the player has pressed its last group; a song stopped
  // before that raises nothing.
  static inline engine::Event<const std::string&> onTrainingFinished;

  // Play-along: how a group went, its last key pressed `offset` seconds after it was due
  // (negative: early), or missed.
  struct GroupTiming {
    bool missed = false;
    float offset = 0;
  };
  static constexpr float kPlayAlongLead = 0.3f;  // seconds
  engine::Event<const GroupTiming&> onGroupTimed;

  std::vector<engine::Ref<TrainingTrackPanel>> clonedTrackPanels;  // index = row number
  int builtInCount = 0;  // rows 0..builtInCount-1 are the songs that ship; the player's follow
  int currentId = -1;    // row of the song being trained (or loaded); -1 for none

  // What the practice tools ask of the player; as it starts, training behaves as it always has.
  struct Practice {
    // The player's speed against the song's own: the spacing between groups is divided by it.
    float tempo = 1.0f;
    // Seconds the first group waits after the song starts: a metronome's bar counted in.
    float countIn = 0.0f;
    // Semitones the song is moved by when it starts (see transposition.h).
    int transpose = 0;
    // The song keeps its own time instead of waiting: each group lights kPlayAlongLead before
    // it is due (sooner only if the last one was due nearer) and goes out, missed, when the next
    // one lights; onGroupTimed tells how each went.
    bool playAlong = false;
    // The one channel the player trains, or 0 for all. The other channels' notes play by
    // themselves when their group lights, their keys tinted autoKeyTint until the next group,
    // and are not waited for.
    int trainedChannel = 0;
    engine::Color autoKeyTint = engine::Color::Rgb(255, 196, 120);
    // Keys that are not lit take presses (and sound) during training instead of staying
    // blocked, so that a practice summary can count them as wrong.
    bool wrongKeysPlay = false;
    // The notes starting in [loopStart, loopEnd) of song time, in seconds, repeat until the
    // loop is cleared (loopEnd <= loopStart is none); the spacing from the loop's end to its
    // start is the song's, as if the loop's start followed its end. loopPasses counts the turns.
    float loopStart = 0.0f;
    float loopEnd = 0.0f;
    int loopPasses = 0;
  };
  Practice practice;

  // Parse state.
  bool isLoading = false;  // from a song's click until its playback has started
  std::int32_t clockInFrame = 0;
  float ratio = 0.0f;  // seconds per tick
  bool isPlay = false;
  engine::RoutineHandle parseTrainingFileCoroutine;
  engine::RoutineHandle playTrainingTrackCoroutine;

  // Player state.
  std::int32_t _curKey = 0;                           // index of the current note in Exg::midi_list
  float _duration = 0.0f;                             // seconds to wait before the next group
  float _timeNow = 0.0f;                              // game time when that wait began
  std::vector<engine::Ref<engine::Image>> _pushKeys;  // the key pictures of the current group
  std::vector<engine::Ref<engine::Image>> _autoKeys;  // the keys that played by themselves
  bool _isPressed = false;                            // every key of the group was pressed
  float _turnGap = -1.0f;  // song seconds to wait after a loop's turn; -1 when none was made
  // Where the song's notes light, planned from the keyboard's octave when the song starts and
  // again when the player has moved the keyboard meanwhile.
  TrainingKeys trainingKeys;

  // A song's note, as the keyboard sounds it (slot 0..47), starts when it lights and ends when its
  // group is complete or the song stops, for a MIDI output.
  static engine::Event<int, bool>& songNote();

  void Init();
  // The titles of "SongTitles", then the player's own.
  void GetListOfMidiFile();
  // Starts the song of row `id`, or stops it if it is the one being trained.
  void LoadTrainingTrack(int id);
  // StopPlaying, then every row in its normal look with an empty loading label.
  void Reset();
  // Stops any parse and any playback; every key clickable with its picture refreshed.
  void StopPlaying();
  // Deletes the player's song of row `id` and its row, stopping it first if it trains. Ignored
  // while a song loads, and for the songs that ship.
  void RemovePlayerSong(int id);

  engine::Routine ParseTrainingFile(std::string path, int id);
  engine::Routine PlayTrainingTrack();
  void ClockToMillisecondsRatio();
  static int GetNoteId(int id);
  // Sorts Exg::midi_list by start time; equal start times keep their order in the file.
  static void Legit();
  // The key (0..23) that sounds note index `id` (0..47) in the keyboard's octave, folded by
  // whole octaves when the note lies in the other position.
  int IdNoteImage(int id);
  // The key that note `index` of Exg::midi_list lights (or will).
  int KeyOfNote(int index) const;

  void Start() override { Init(); }
  void OnDestroy() override;

 private:
  struct RowClick {
    engine::Ref<engine::Button> button;
    engine::EventToken token = 0;
  };

  void AddRow(int id);
  void Bind(engine::Button* button, std::function<void(int)> action, TrainingTrackPanel* row);
  void NumberRow(int id);
  // The row's number now; -1 once it is removed.
  int IndexOf(const TrainingTrackPanel* row) const;
  TrainingTrackPanel* Row(int id) const;
  void SetLoadingText(int id, std::string_view text);
  // Every key found clickable or not, its picture the one the play mode gives it.
  void SetKeysClickable(bool clickable);
  // Moves the keyboard to the octave the group starting at note `first` lights in.
  void MoveKeyboardFor(int first);
  // The player moved the keyboard while the group starting at `first` was lit: its keys still
  // to be pressed light again where they sound their notes in the new position.
  void RefoldGroup(int first);
  void LightNote(int index);
  void PlayByItself(int key);
  void UntintAutoKeys();
  // After the group that ended before `next`: the first note of the loop when it turns, or -1.
  int LoopTurn(int next) const;
  // Play-along: seconds after group `group` is due until the group from note `next` lights.
  float PlayAlongWindow(int group, int next) const;
  // The group's keys still lit go out, as a missed group's.
  void PutOutLitKeys();
  bool IsLit(const engine::Image& key) const;
  // Gives up on the song of row `id`, keeping the app and the keyboard going.
  void FailLoading(int id, const std::string& resource, std::string_view rowText,
                   const std::string& why);

  std::vector<RowClick> rowClicks_;
  engine::EventToken imported_ = 0;
};

}  // namespace pianino
