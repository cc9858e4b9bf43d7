/*
 * Lists the songs, loads the chosen one into Exg::midi_list and trains it on the keyboard one
 * group of simultaneous notes at a time. A row click reaches LoadTrainingTrack, which resets and
 * starts ParseTrainingFile; once the notes are read, sorted and transposed, that routine starts
 * PlayTrainingTrack. The two routines and the row code share isLoading, isPlay and currentId,
 * where -1 means no song. StopPlaying cancels both routines from outside and restores that state.
 * A song's id is its index both in Exg::ListOfMidiFile and in clonedTrackPanels, so the two lists
 * must change together.
 */
#include "instrument/core_midi.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/storage/resources.h"
#include "instrument/band_note.h"
#include "instrument/exg.h"
#include "instrument/player_songs.h"
#include "instrument/training_file.h"
#include "instrument/transposition.h"
#include "localization/composite_format.h"
#include "localization/text_for.h"

namespace pianino {

namespace {

using engine::Log;

// Splits on line feeds, drops a trailing carriage return and skips blank lines: "A\r\n\nB" gives
// "A" and "B".
std::vector<std::string> TitlesIn(std::string_view text) {
  std::vector<std::string> titles;
  // The bound includes text.size(), so a text ending in a line feed takes one more turn with an
  // empty title, which is dropped. The last turn sets start to size + 1, which ends the loop.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view title = text.substr(start, end - start);
    if (title.ends_with('\r')) title.remove_suffix(1);
    if (!title.empty()) titles.emplace_back(title);
    start = end + 1;
  }
  return titles;
}

}  // namespace

void CoreMidi::Init() {
  GetListOfMidiFile();
  if (!trackRowTemplate || !parentMidiFiles) {
    Log::Error(
        "CoreMidi has no row template or no parentMidiFiles: set both in the instrument scene "
        "to show the song list");
  } else {
    for (int a = 0; a < static_cast<int>(Exg::ListOfMidiFile.size()); ++a) AddRow(a);
    imported_ = PlayerSongs::onImported.Add([this](const std::string& title) {
      // A song imported again keeps its row.
      const auto own = Exg::ListOfMidiFile.begin() + builtInCount;
      // The search starts after the built-in songs, so an imported song that shares a built-in
      // title still gets a row of its own.
      if (std::find(own, Exg::ListOfMidiFile.end(), title) != Exg::ListOfMidiFile.end()) return;
      Exg::ListOfMidiFile.push_back(title);
      AddRow(static_cast<int>(Exg::ListOfMidiFile.size()) - 1);
    });
  }
  Reset();
}

// Expects a to be the next free index in clonedTrackPanels and its title to be in the list
// already. The row is appended before NumberRow, which finds it by index.
void CoreMidi::AddRow(int a) {
  const std::string& title = Exg::ListOfMidiFile[a];
  engine::SceneObject* copy = Clone(trackRowTemplate->sceneObject(), &parentMidiFiles->node());
  copy->SetName(title);
  copy->SetActiveOwn(true);
  auto* row = copy->GetComponent<TrainingTrackPanel>();
  clonedTrackPanels.push_back(row);
  NumberRow(a);
  row->SetPlayersOwn(a >= builtInCount);
  // While a song loads, every row ignores clicks.
  Bind(
      row->TrackMainButton(), [this](int id) { LoadTrainingTrack(id); }, row);
  if (a >= builtInCount) {
    Bind(
        row->removeButton.get(), [this](int id) { RemovePlayerSong(id); }, row);
  }
}

void CoreMidi::Bind(engine::Button* button, std::function<void(int)> action,
                    TrainingTrackPanel* row) {
  // A row without this button simply gets no handler.
  if (button == nullptr) return;
  // Rows come and go, so a click looks its row's number up when it comes.
  const engine::EventToken token =
      button->onClick.Add([this, action = std::move(action), panel = engine::Ref(row)] {
        const int id = IndexOf(panel.get());
        if (id >= 0 && !isLoading) action(id);
      });
  // The token is kept so that OnDestroy can take the handler off; the handler captures this.
  rowClicks_.push_back({button, token});
}

// Ids count from 0 and labels from 1, so the song with id 0 is shown as number 1.
void CoreMidi::NumberRow(int id) {
  TrainingTrackPanel* row = Row(id);
  if (row != nullptr && row->trackNameText) {
    row->trackNameText->text =
        std::to_string(id + 1) + std::string(DOT_SEPARATOR) + Exg::ListOfMidiFile[id];
  }
}

// The test for null matters because a Ref in the list can itself be empty, and a null row would
// then match it.
int CoreMidi::IndexOf(const TrainingTrackPanel* row) const {
  const auto found = std::find(clonedTrackPanels.begin(), clonedTrackPanels.end(), row);
  return row == nullptr || found == clonedTrackPanels.end()
             ? -1
             : static_cast<int>(found - clonedTrackPanels.begin());
}

void CoreMidi::RemovePlayerSong(int id) {
  if (isLoading || id < builtInCount || id >= static_cast<int>(clonedTrackPanels.size())) return;
  // If the store does not remove the song, its row and title stay too.
  if (!PlayerSongs::Remove(Exg::ListOfMidiFile[id])) return;
  // Reset leaves typePlaying alone, so removing the running song has to set free play itself.
  // Removing an earlier song shifts the running one down: with currentId 5, removing id 3 makes it
  // 4, and it still names the same title.
  if (id == currentId) {
    CoreAudio::typePlaying = CoreAudio::kFreePlay;
    Reset();
  } else if (id < currentId) {
    --currentId;
  }
  // The row is found by index, so it has to be destroyed before the erase moves the later rows
  // into its place.
  if (TrainingTrackPanel* row = Row(id)) Destroy(&row->sceneObject());
  clonedTrackPanels.erase(clonedTrackPanels.begin() + id);
  Exg::ListOfMidiFile.erase(Exg::ListOfMidiFile.begin() + id);
  for (int later = id; later < static_cast<int>(clonedTrackPanels.size()); ++later)
    NumberRow(later);
}

void CoreMidi::GetListOfMidiFile() {
  const engine::Result<std::string> text = engine::Resources::LoadText(std::string(SONG_TITLES));
  if (!text) {
    Log::Error("no song list: " + text.error().message + " (the resource " +
               std::string(SONG_TITLES) + " holds one song title a line)");
    Exg::ListOfMidiFile.clear();
  } else {
    Exg::ListOfMidiFile = TitlesIn(*text);
  }
  // Counted before the player's songs are appended. This number is the border that decides which
  // rows can be removed, and it is 0 when the title resource fails to load.
  builtInCount = static_cast<int>(Exg::ListOfMidiFile.size());
  for (std::string& title : PlayerSongs::Titles()) Exg::ListOfMidiFile.push_back(std::move(title));
}

void CoreMidi::OnDestroy() {
  // The handlers hold this, and the buttons and the static import event can outlive the component.
  // A removed row's button may be gone already, hence the check.
  for (const RowClick& click : rowClicks_) {
    if (click.button) click.button->onClick.Remove(click.token);
  }
  rowClicks_.clear();
  PlayerSongs::onImported.Remove(imported_);
}

// Gives null for an id out of range, -1 included, and also for a row object that no longer exists,
// so callers test the result.
TrainingTrackPanel* CoreMidi::Row(int id) const {
  if (id < 0 || id >= static_cast<int>(clonedTrackPanels.size())) return nullptr;
  return clonedTrackPanels[id].get();
}

void CoreMidi::SetLoadingText(int id, std::string_view text) {
  TrainingTrackPanel* row = Row(id);
  if (row != nullptr && row->loadingText) row->loadingText->text = std::string(text);
}

void CoreMidi::LoadTrainingTrack(int id) {
  // Choosing the running song again stops it and returns to free play.
  if (id == currentId) {
    currentId = -1;
    CoreAudio::typePlaying = CoreAudio::kFreePlay;
    Reset();
    return;
  }
  if (CoreAudio::typePlaying == CoreAudio::kChordShown) {
    // The cast gives null when coreChord is unset or does not implement ChordDeselection, and the
    // song then starts without un-choosing anything.
    if (auto* chords = dynamic_cast<ChordDeselection*>(coreChord.get())) chords->DeselectChord();
  }
  // Has to come before currentId is set, because StopPlaying puts it back to -1. An id out of
  // range therefore still ends the running song and starts nothing.
  Reset();
  if (id < 0 || id >= static_cast<int>(Exg::ListOfMidiFile.size())) return;
  currentId = id;
  if (TrainingTrackPanel* row = Row(id)) row->SetPlaying();
  Log::Info(std::to_string(id));
  parseTrainingFileCoroutine = StartRoutine(ParseTrainingFile(Exg::ListOfMidiFile[id], id));
}

// Adds the look of the rows to StopPlaying, clearing a failed load's message as well. It does not
// touch CoreAudio::typePlaying; callers that want free play set it themselves.
void CoreMidi::Reset() {
  StopPlaying();
  for (const engine::Ref<TrainingTrackPanel>& row : clonedTrackPanels) {
    if (!row) continue;
    row->SetNormal();
    if (row->loadingText) row->loadingText->text.clear();
  }
}

void CoreMidi::StopPlaying() {
  isPlay = false;
  if (parseTrainingFileCoroutine) StopRoutine(parseTrainingFileCoroutine);
  if (playTrainingTrackCoroutine) StopRoutine(playTrainingTrackCoroutine);
  parseTrainingFileCoroutine = {};
  playTrainingTrackCoroutine = {};
  // A parse cut short would otherwise leave every row ignoring clicks and its label at the
  // last percentage.
  if (isLoading) {
    // The label is found through currentId, so this must run before currentId becomes -1 below.
    isLoading = false;
    SetLoadingText(currentId, "");
  }
  currentId = -1;
  UntintAutoKeys();
  SetKeysClickable(true);
}

void CoreMidi::SetKeysClickable(bool clickable) {
  // The first Reset may come before the keyboard has found its keys.
  if (!coreAudio) return;
  for (int k = 0; k < static_cast<int>(coreAudio->btn_pianoKeys.size()); ++k) {
    coreAudio->SetClickable(k, clickable);
    coreAudio->SetTexture(false, k);
  }
}

// Ends a load from within ParseTrainingFile, which returns right after the call. The row keeps
// rowText as its message until the next Reset.
void CoreMidi::FailLoading(int id, const std::string& resource, std::string_view rowText,
                           const std::string& why) {
  Log::Error("cannot train the song " + resource + ": " + why);
  isLoading = false;
  // With the id cleared, another click on the same row tries to load it again instead of counting
  // as a stop.
  currentId = -1;
  CoreAudio::typePlaying = CoreAudio::kFreePlay;
  SetKeysClickable(true);
  if (TrainingTrackPanel* row = Row(id)) row->SetNormal();
  SetLoadingText(id, rowText);
}

void CoreMidi::ClockToMillisecondsRatio() {
  // The qualified name picks the free function, which the member of the same name would otherwise
  // hide. GetNoteId does the same, where an unqualified call would recurse without end.
  ratio = pianino::ClockToMillisecondsRatio(clockInFrame, Exg::bpm);
}

int CoreMidi::GetNoteId(int id) {
  return pianino::GetNoteId(id);
}

void CoreMidi::Legit() {
  // Sorting puts notes with equal start times side by side, which the grouping in
  // PlayTrainingTrack needs, and lets LoopTurn use a binary search. Being stable, it keeps the
  // file's order within a chord.
  std::stable_sort(Exg::midi_list.begin(), Exg::midi_list.end(),
                   [](const Staff& a, const Staff& b) { return a.start_time < b.start_time; });
}

// The title is taken by value, since the routine lives across frames while the list it came from
// can change.
engine::Routine CoreMidi::ParseTrainingFile(std::string path, int id) {
  isLoading = true;
  if (coreAudio) coreAudio->btn_pianoKeysState.fill(false);
  SetKeysClickable(practice.wrongKeysPlay);
  // Cleared before the file is opened, so a failed load leaves none of the previous song's notes
  // behind.
  Exg::midi_list.clear();

  const std::string resource = std::string(TRAINING_FOLDER) + path;
  const engine::Result<std::string> text = engine::Resources::LoadText(resource);
  if (!text) {
    FailLoading(id, resource, TextFor("file_missing", MISSING_FILE), text.error().message);
    co_return;
  }
  const engine::Result<TrainingFile> file = TrainingFile::Index(*text);
  if (!file) {
    FailLoading(id, resource, TextFor("file_broken", BROKEN_FILE), file.error().message);
    co_return;
  }
  const TrainingHeader& header = file->header();
  Exg::cif = header.cif;
  Exg::delta = header.delta;
  Exg::bpm = header.bpm;
  Exg::acc = header.acc;
  clockInFrame = Exg::cif;
  // NoteStartingAt uses ratio for each note, so it must be set from this header before the loop.
  ClockToMillisecondsRatio();

  const int lines = file->lineCount();
  const std::string loadingFormat =
      TextFor("loading", std::string(LOADING) + "{0}" + std::string(PERCENT));
  for (int i = 0; i < lines; ++i) {
    if (std::optional<Staff> note = file->NoteStartingAt(i, ratio)) {
      Exg::midi_list.push_back(*note);
    }
    if (i % kLinesPerFrame == 0) {
      SetLoadingText(id, FormatText(loadingFormat, {std::to_string(LoadingPercent(i, lines))}));
      co_await engine::NextFrame{};
    }
  }
  SetLoadingText(id, "");
  // isLoading stays set through this pause, so the rows ignore clicks until the song starts.
  co_await engine::WaitGameSeconds{kPauseBeforePlaying};

  Legit();
  Transpose(Exg::midi_list, practice.transpose);
  // Must be set before the routine starts: every wait in PlayTrainingTrack holds only while isPlay
  // is true, so it would otherwise run through the notes without stopping.
  isPlay = true;
  playTrainingTrackCoroutine = StartRoutine(PlayTrainingTrack());
  isLoading = false;
  co_await engine::NextFrame{};
}

int CoreMidi::IdNoteImage(int id) {
  return TrainingKeys::Fold(id, CoreAudio::octaveID);
}

// Prefers the planned key. A note the plan does not cover is folded into the octave the keyboard
// shows now, and an index outside the song gives the plan's negative answer.
int CoreMidi::KeyOfNote(int index) const {
  const int planned = trainingKeys.KeyOf(index);
  if (planned >= 0 || index < 0 || index >= static_cast<int>(Exg::midi_list.size())) return planned;
  return TrainingKeys::Fold(Exg::midi_list[index].note, CoreAudio::octaveID);
}

// The plan assumed the keyboard where the previous group left it; an octave arrow pressed since
// (or a loop's turn) plans the rest of the song again from where the keyboard is.
void CoreMidi::MoveKeyboardFor(int first) {
  if (trainingKeys.OctaveBefore(first) != CoreAudio::octaveID) {
    trainingKeys.Plan(Exg::midi_list, first, CoreAudio::octaveID);
  }
  // Runs before the group's first note is lit, because LightNote folds each note by
  // CoreAudio::octaveID.
  const int octave = trainingKeys.OctaveOf(first);
  if (octave == CoreAudio::octaveID) return;
  CoreAudio::octaveID = octave;
  if (coreAudio && coreAudio->numberOctave) {
    coreAudio->numberOctave->text = std::to_string(CoreAudio::octaveID);
  }
}

// Moves a waiting group to its new keys after the octave changed. It notes which keys are still
// lit, puts all the old ones out, folds the group to the new octave and lights only the noted ones
// again, so a note already pressed is not asked for twice.
void CoreMidi::RefoldGroup(int first) {
  const std::vector<Staff>& notes = Exg::midi_list;
  // _pushKeys holds the keys of the group's trained notes, in their order.
  std::vector<int> waiting;
  std::size_t pushed = 0;
  for (int i = first; i <= _curKey; ++i) {
    if (practice.trainedChannel != 0 && notes[i].channel != practice.trainedChannel) continue;
    if (pushed < _pushKeys.size() && _pushKeys[pushed] && IsLit(*_pushKeys[pushed]))
      waiting.push_back(i);
    ++pushed;
    // Sent before Refold, while KeyOf and OctaveOf still name the slot that was lit.
    songNote().Invoke(CoreAudio::SlotFor(trainingKeys.KeyOf(i), trainingKeys.OctaveOf(i)), false);
  }
  for (const engine::Ref<engine::Image>& picture : _pushKeys) {
    const int key = picture ? coreAudio->KeyIndexOf(&picture->sceneObject()) : -1;
    if (key < 0) continue;
    coreAudio->btn_pianoKeysState[key] = false;
    coreAudio->SetClickable(key, practice.wrongKeysPlay);
    coreAudio->SetTexture(false, key);
  }
  _pushKeys.clear();
  trainingKeys.Refold(notes, first, CoreAudio::octaveID);
  for (const int i : waiting) LightNote(i);
}

// A note takes one of three ways: the band sounds by itself, a channel not being trained plays and
// tints its key, and a trained note lights its key and joins _pushKeys. Only the last makes the
// group wait. A trainedChannel of 0 trains the song's channels together.
void CoreMidi::LightNote(int index) {
  const Staff& note = Exg::midi_list[index];
  if (note.channel == kBandChannel) {  // an imported song's band: heard, never the player's keys
    // Dividing by tempo stretches the sound with the song: at tempo 0.5 it lasts twice as long.
    StartRoutine(SoundBandNote(coreAudio, note.note, note.duration / practice.tempo));
    return;
  }
  const int key = IdNoteImage(note.note);
  // A key past the end of the keyboard is skipped, so the group does not wait for something nobody
  // can press.
  if (!coreAudio || key >= static_cast<int>(coreAudio->btn_pianoKeys.size())) return;
  if (practice.trainedChannel != 0 && note.channel != practice.trainedChannel) {
    PlayByItself(key);
    return;
  }
  // Set before the redraw: PutOutLitKeys makes the same SetTexture call with the state false, and
  // there the key goes dark.
  coreAudio->btn_pianoKeysState[key] = true;
  coreAudio->SetTexture(false, key);
  songNote().Invoke(CoreAudio::SlotFor(key, CoreAudio::octaveID), true);
  _pushKeys.push_back(coreAudio->btn_pianoKeys[key]);
}

void CoreMidi::PlayByItself(int key) {
  coreAudio->PlayClip(key);
  const engine::Ref<engine::Image>& picture = coreAudio->btn_pianoKeys[key];
  if (!picture) return;
  picture->color = practice.autoKeyTint;
  // Remembered so that UntintAutoKeys can turn it white again when the next group is about to
  // light or the song ends.
  _autoKeys.push_back(picture);
}

void CoreMidi::UntintAutoKeys() {
  for (const engine::Ref<engine::Image>& key : _autoKeys) {
    if (key) key->color = engine::Color::White();
  }
  _autoKeys.clear();
}

// Tells whether the group that ended just before next was the loop's last, and gives the index of
// the loop's first note, or -1. With notes at 0, 1, 2 and 3 and a loop from 1 to 3, next = 3 finds
// the last note at 2 and the next at 3, so the answer is 1. An end at or before the start means no
// loop.
int CoreMidi::LoopTurn(int next) const {
  const std::vector<Staff>& notes = Exg::midi_list;
  if (practice.loopEnd <= practice.loopStart || next <= 0) return -1;
  const float last = notes[next - 1].start_time;
  // Requiring the last note to lie inside the loop keeps a song that is already past the loop from
  // jumping back.
  const bool endsLoop =
      last >= practice.loopStart && last < practice.loopEnd &&
      (next >= static_cast<int>(notes.size()) || notes[next].start_time >= practice.loopEnd);
  if (!endsLoop) return -1;
  const auto first =
      std::lower_bound(notes.begin(), notes.end(), practice.loopStart,
                       [](const Staff& note, float at) { return note.start_time < at; });
  return static_cast<int>(first - notes.begin());
}

// Judged by the picture, because pressing a lit key changes it; this is how the training loop
// learns that a key was played.
bool CoreMidi::IsLit(const engine::Image& key) const {
  const auto& sprites = coreAudio->spritesKey;
  return key.sprite == sprites[CoreAudio::kBlackLit] || key.sprite == sprites[CoreAudio::kWhiteLit];
}

engine::Event<int, bool>& CoreMidi::songNote() {
  // One event shared by every CoreMidi, created on first use.
  static engine::Event<int, bool> event;
  return event;
}

// How long after its due time a group can still be played. It mirrors the early lighting in
// PlayTrainingTrack, so the window closes as the next group lights. With a lead of 0.2, a spacing
// of 1 gives 0.8, while a spacing of 0.3 gives 0.15, because the lead is capped at half the
// spacing.
float CoreMidi::PlayAlongWindow(int group, int next) const {
  const std::vector<Staff>& notes = Exg::midi_list;
  if (next >= static_cast<int>(notes.size())) return 2 * kPlayAlongLead;  // the last group
  const float spacing = (notes[next].start_time - notes[group].start_time) / practice.tempo;
  return spacing - std::min(kPlayAlongLead, spacing / 2);
}

void CoreMidi::PutOutLitKeys() {
  for (const engine::Ref<engine::Image>& key : _pushKeys) {
    // Keys the player did press are left as they are; only the missed ones go dark.
    if (!key || !IsLit(*key)) continue;
    const int index = coreAudio->KeyIndexOf(&key->sceneObject());
    coreAudio->btn_pianoKeysState[index] = false;
    coreAudio->SetTexture(false, index);
  }
}

// Each turn of the loop waits out the spacing, lights one group, waits until it is pressed or
// missed, and moves on or back to the loop's start. Clearing isPlay releases each of these waits.
engine::Routine CoreMidi::PlayTrainingTrack() {
  CoreAudio::typePlaying = CoreAudio::kTrainingRuns;
  _curKey = 0;
  _duration = practice.countIn;
  _turnGap = -1.0f;
  practice.loopPasses = 0;
  _pushKeys.clear();
  const std::vector<Staff>& notes = Exg::midi_list;
  const auto count = static_cast<std::int32_t>(notes.size());
  trainingKeys.Clear();
  trainingKeys.Plan(notes, 0, CoreAudio::octaveID);
  float due = 0;  // play-along: when the group lit last is due, in game time
  while (_curKey < count) {
    _timeNow = engine::Time::time();
    _pushKeys.clear();
    // After a loop turn the note before _curKey is not the one played last, so the gap worked out
    // at the turn replaces the usual difference. The value -1 means no turn is pending.
    if (_turnGap >= 0) {
      _duration = _turnGap / practice.tempo;
      _turnGap = -1.0f;
    } else if (isPlay && _curKey > 0) {
      // Notes half a second apart wait one second at tempo 0.5. Without play-along, this counts
      // from the moment the previous group was completed.
      _duration = (notes[_curKey].start_time - notes[_curKey - 1].start_time) / practice.tempo;
    }
    if (practice.playAlong && _curKey > 0) {
      // Due the song's spacing after the last group was, whenever that one was pressed.
      _timeNow = due;
      due += _duration;
      // The group lights ahead of its due time, by the lead or by half the spacing when notes come
      // close together. due itself keeps the full spacing.
      _duration -= std::min(kPlayAlongLead, _duration / 2);
    } else {
      due = _timeNow + _duration;
    }
    while (isPlay && engine::Time::time() < _timeNow + _duration) co_await engine::NextFrame{};
    UntintAutoKeys();

    // The notes of a chord light one a frame, so the eye can follow them onto the keys.
    const std::int32_t groupStart = _curKey;
    MoveKeyboardFor(groupStart);
    LightNote(_curKey);
    while (isPlay && _curKey + 1 < count &&
           notes[_curKey + 1].start_time == notes[_curKey].start_time) {
      // _curKey ends on the group's last note: with starts 0, 0 and 0.5, groupStart is 0 and
      // _curKey becomes 1.
      ++_curKey;
      co_await engine::NextFrame{};
      LightNote(_curKey);
    }

    // A lit key turns normal once pressed, so the group is complete when none is lit. Playing
    // along, it is missed once the next group is to light.
    _isPressed = false;
    int litIn = CoreAudio::octaveID;
    const float missedAt = due + PlayAlongWindow(groupStart, _curKey + 1);
    while (isPlay && !_isPressed) {
      if (practice.playAlong && engine::Time::time() >= missedAt) break;
      if (CoreAudio::octaveID != litIn) {
        litIn = CoreAudio::octaveID;
        RefoldGroup(groupStart);
      }
      // Assumed pressed until a lit key proves otherwise. A group with nothing in _pushKeys, such
      // as one with only band notes, is therefore complete at once.
      _isPressed = true;
      for (const engine::Ref<engine::Image>& key : _pushKeys) {
        if (!key) continue;
        // With wrongKeysPlay off the keyboard ignores clicks, so the group's own keys have to be
        // opened here; they are set back once the group ends.
        coreAudio->SetClickable(coreAudio->KeyIndexOf(&key->sceneObject()), true);
        if (IsLit(*key)) _isPressed = false;
      }
      co_await engine::NextFrame{};
    }
    if (practice.playAlong && isPlay) {
      if (!_isPressed) PutOutLitKeys();
      // The offset is negative when the group was finished early: due at 10.0 and done at 9.8
      // gives -0.2. A stopped song reports nothing.
      onGroupTimed.Invoke({.missed = !_isPressed, .offset = engine::Time::time() - due});
    }
    for (const engine::Ref<engine::Image>& key : _pushKeys) {
      if (key)
        coreAudio->SetClickable(coreAudio->KeyIndexOf(&key->sceneObject()), practice.wrongKeysPlay);
    }
    for (std::int32_t i = groupStart; i <= _curKey && i < count; ++i) {
      songNote().Invoke(CoreAudio::SlotFor(trainingKeys.KeyOf(i), trainingKeys.OctaveOf(i)), false);
    }
    ++_curKey;
    if (const int first = LoopTurn(_curKey); first >= 0) {
      // The time left from the last group to the loop's end, plus the time from the loop's start
      // to its first note. For a loop from 1 to 3 with its last note at 2.5 and its first at 1.25,
      // that is 0.5 + 0.25 = 0.75.
      _turnGap = practice.loopEnd - notes[_curKey - 1].start_time + notes[first].start_time -
                 practice.loopStart;
      _curKey = first;
      ++practice.loopPasses;
    }
  }
  UntintAutoKeys();
  // RemovePlayerSong keeps currentId in step with the list, so this still names the song that was
  // played.
  if (currentId >= 0 && currentId < static_cast<int>(Exg::ListOfMidiFile.size())) {
    onTrainingFinished.Invoke(Exg::ListOfMidiFile[currentId]);
  }
  co_await engine::NextFrame{};
}

}  // namespace pianino
