#pragma once
// The instrument screen, build index 1, assembled in code. BuildInstrumentScene makes the canvas
// in three bands and hands them to one builder per part of the screen. Each builder returns what
// a later one needs of it, so the order of the calls in BuildInstrumentScene is the order in
// which the parts depend on each other. Main thread only.

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace pianino {

class CoreAudio;
class CoreMidi;
class core_chord;

inline constexpr int kInstrumentSceneIndex = 1;
inline constexpr const char* kInstrumentSceneName = "SceneInstrument";

// The bands of the screen, top to bottom. Nothing may cover the keyboard band.
struct InstrumentScreen {
  engine::SceneObject* canvas = nullptr;
  engine::UiRect* topBar = nullptr;     // controls in a row: effect, octave, recorder, tabs, help
  engine::UiRect* panelArea = nullptr;  // where the songs, chords and recordings panels show
  engine::UiRect* keyboardArea = nullptr;  // the 24 keys across the full width
  engine::UiRect* safeArea = nullptr;      // the safe area the bands keep in; draws nothing
};

// A control of the top bar, which the bar's layout places: its rectangle and, where it has one,
// the caption that shrinks when the bar is narrow.
struct BarControl {
  engine::UiRect* rect = nullptr;
  engine::Text* caption = nullptr;
};

// A panel's two tabs, which share one place in the bar.
struct Tabs {
  BarControl open;
  BarControl close;
};

struct KeyboardView {
  CoreAudio* keyboard = nullptr;
  BarControl effect;  // the stepper; its caption the effect's name
  BarControl octave;  // the stepper; its caption the octave's number
};

struct RecorderView {
  BarControl button;
  BarControl time;  // the elapsed time beside the button
};

// Each panel is placed by its rectangle, which the panels view slides.
struct SongsView {
  engine::UiRect* panel = nullptr;
  CoreMidi* songs = nullptr;
  engine::UiRect* options = nullptr;  // the strip under the list for the practice options
};

struct RecordsView {
  engine::UiRect* panel = nullptr;
};

struct ChordsView {
  engine::UiRect* panel = nullptr;
  core_chord* chords = nullptr;
};

struct PanelsView {
  Tabs songs;
  Tabs chords;
  Tabs records;
};

void BuildInstrumentScene();

// The keys, player_main, the effect and octave steppers in the top bar, the keyboard's
// components and the analytics bridge.
KeyboardView BuildKeyboardView(const InstrumentScreen& screen);

// The record button and its time label in the top bar, the saving notice, the recorder's object.
RecorderView BuildRecorderView(const InstrumentScreen& screen);

// The songs panel with its list of rows over the panel area, and CoreMidi linked to the keyboard.
SongsView BuildSongsView(const InstrumentScreen& screen, const KeyboardView& keyboard);

// The recordings panel over the panel area: core_record on records_panel, its list of rows,
// newest first, and the notice shown while none is listed.
RecordsView BuildRecordsView(const InstrumentScreen& screen);

// The chords panel over the panel area with the chord chains' explanation, and core_chord linked
// to the keyboard and the songs.
ChordsView BuildChordsView(const InstrumentScreen& screen, const KeyboardView& keyboard,
                           const SongsView& songs);

// core_panel sliding the three panels in one at a time from their tabs in the top bar, and the
// screen's tuning.
PanelsView BuildPanelsView(const InstrumentScreen& screen, const SongsView& songs,
                           const RecordsView& records, const ChordsView& chords);

// The practice tools: the note view over the panel area (under the panels), the Songs tab's
// status, and their options in the songs panel's strip.
void BuildPracticeView(const InstrumentScreen& screen, const KeyboardView& keyboard,
                       const SongsView& songs, const PanelsView& panels);

// The senders of what players open and play: the panels' open tabs, the song rows, a finished
// song.
void BuildAnalyticsView(const SongsView& songs, const PanelsView& panels);

// The interstitial marks on the places where a player has stopped playing: the panels' close
// tabs, the record button once a recording is saved, a training song finished.
void PlaceInterstitialMarks(const RecorderView& recorder, const SongsView& songs,
                            const PanelsView& panels);

// The build setting that holds the address of the project's pages, which the help window
// links to.
inline constexpr const char* kProjectPagesSetting = "project_pages";

// The MIDI devices window over the whole screen, hidden, and the "MIDI" button in the top bar
// that opens it.
BarControl BuildMidiView(const InstrumentScreen& screen);
// Settings key of the sound output chosen in the devices window: SDL's name of it, "" for the
// system's default.
inline constexpr const char* kAudioOutputKey = "audio_output";

// The help window over the whole screen, hidden, and the "?" in the top bar that opens it.
BarControl BuildHelpView(const InstrumentScreen& screen, const KeyboardView& keyboard);

// Lays the top bar's controls out in one row that fits the bar, keeps the bands' edges together
// and inside the safe area when the screen's tuning narrows some of them, and picks the canvas
// for the screen's shape; all follow the screen's size.
void BuildScreenFit(const InstrumentScreen& screen, const KeyboardView& keyboard,
                    const RecorderView& recorder, const PanelsView& panels, const BarControl& midi,
                    const BarControl& help);

}  // namespace pianino
