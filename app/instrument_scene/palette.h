#pragma once
// The instrument screen's colours and spacing, shared by its parts so that they read as one
// screen. The key pictures paint their own.

#include "engine/ui/color.h"

namespace pianino::palette {

using engine::Color;

// The bands, dark to light from the keys up.
constexpr Color kBackdrop = Color::Rgb(16, 17, 20);    // the keyboard band and what is around it
constexpr Color kAreaFace = Color::Rgb(30, 34, 41);    // the panel area while no panel is open
constexpr Color kPanelFace = Color::Rgb(40, 45, 54);   // the top bar, the panels behind lists
constexpr Color kWindowFace = Color::Rgb(48, 54, 66);  // notices and windows over the panels
constexpr Color kFelt = Color::Rgb(110, 22, 30);       // the strip above the keys

constexpr Color kControlFace = Color::Rgb(64, 71, 84);     // tabs, arrows and side buttons at rest
constexpr Color kPaper = Color::Rgb(226, 230, 238);        // rows and buttons that carry dark text
constexpr Color kAccent = Color::Rgb(240, 178, 60);        // what is open or chosen
constexpr Color kHighlight = Color::Rgb(64, 92, 138);      // the recording being played
constexpr Color kUnlitRow = Color::Rgb(255, 255, 255, 0);  // the others: clear, as record_state
constexpr Color kAlert = Color::Rgb(176, 28, 40);          // what is playing, chain markers
constexpr Color kRecordRed = Color::Rgb(222, 48, 52);      // the record button's mark and arc
constexpr Color kStopRed = Color::Rgb(200, 40, 48);        // a playing recording's stop mark

constexpr Color kInk = Color::Rgb(28, 31, 37);          // dark text, the record button's face
constexpr Color kIconInk = Color::Rgb(58, 64, 78);      // marks and labels on paper at rest
constexpr Color kQuietInk = Color::Rgb(170, 178, 192);  // secondary light text
constexpr Color kLightInk = Color::Rgb(230, 233, 240);  // light text
constexpr Color kRing = Color::Rgb(200, 204, 212);      // outlines

constexpr float kInset = 16;  // canvas units round a panel and its list

}  // namespace pianino::palette
