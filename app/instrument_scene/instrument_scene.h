#pragma once
// The instrument screen, build index 1, assembled in code. BuildInstrumentScene makes the canvas
// in three bands and hands them to one builder per part of the screen; a new part is one
// builder here and one call in BuildInstrumentScene. Main thread only.

#include "engine/core/scene_object.h"

namespace pianino {

inline constexpr int kInstrumentSceneIndex = 1;
inline constexpr const char* kInstrumentSceneName = "SceneInstrument";

// The bands of the screen, top to bottom. Nothing may cover the keyboard band.
struct InstrumentScreen {
  engine::SceneObject* canvas = nullptr;
  engine::SceneObject* topBar = nullptr;     // controls in a row: effect, octave, recorder, tabs
  engine::SceneObject* panelArea = nullptr;  // where the songs, chords and recordings panels show
  engine::SceneObject* keyboardArea = nullptr;  // the 24 keys across the full width
};

void BuildInstrumentScene();

// The keys, player_main, the effect and octave steppers in the top bar, the keyboard's
// components and the analytics bridge.
void BuildKeyboardView(const InstrumentScreen& screen);

// The record button and its time label in the top bar, the saving notice, the recorder's object.
void BuildRecorderView(const InstrumentScreen& screen);

// The songs panel with its list of rows over the panel area, and CoreMidi linked to the keyboard.
void BuildSongsView(const InstrumentScreen& screen);

// The recordings panel over the panel area: core_record on records_panel, its list of rows,
// newest first, and the notice shown while none is listed.
void BuildRecordsView(const InstrumentScreen& screen);

// The chords panel over the panel area, and core_chord linked to the keyboard and the songs.
void BuildChordsView(const InstrumentScreen& screen);

// core_panel sliding the three panels in one at a time from their tabs in the top bar, the chord
// chains' explanation, and the screen's tuning. After the three panels' views.
void BuildPanelsView(const InstrumentScreen& screen);

}  // namespace pianino
