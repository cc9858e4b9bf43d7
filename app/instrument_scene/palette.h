#pragma once
// The instrument screen's colours and spacing, shared by its parts so that they read as one
// screen.

#include "engine/ui/color.h"

namespace pianino::palette {

using engine::Color;

constexpr Color kPanelFace = Color::Rgb(40, 45, 54);    // the panels behind their lists
constexpr Color kControlFace = Color::Rgb(64, 71, 84);  // tabs and side buttons at rest
constexpr Color kPaper = Color::Rgb(226, 230, 238);     // rows and buttons that carry dark text
constexpr Color kAccent = Color::Rgb(240, 178, 60);     // what is open or chosen
constexpr Color kAlert = Color::Rgb(176, 28, 40);       // what is playing, chain markers
constexpr Color kInk = Color::Rgb(28, 31, 37);          // dark text
constexpr Color kLightInk = Color::Rgb(230, 233, 240);  // light text
constexpr Color kRing = Color::Rgb(200, 204, 212);      // outlines
constexpr float kInset = 16;                            // canvas units round a panel and its list

}  // namespace pianino::palette
