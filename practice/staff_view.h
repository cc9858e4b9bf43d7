#pragma once
// StaffView: the training song's next bars as sheet music over the panel area, on a grand staff
// (treble clef above middle C, bass clef below). Each note is a head at its pitch as the keyboard
// sounds it in its octave position, with ledger lines, a sharp before a black key's note (a
// natural after one, each holding for the rest of its bar) and one stem per hand's chord; bar lines
// fall every bar of the header's beats at its tempo. The score scrolls left as the player completes
// groups: the lit group stands at a fixed line, highlighted, the played ones greyed before it.
//
// It only reads the training player's state, so the training behaves the same with or without
// it. Strokes and heads live in fixed arrays: a frame allocates nothing.
//
// Main thread only.

#include <SDL.h>

#include <array>

#include "engine/core/component.h"
#include "engine/ui/color.h"
#include "engine/ui/graphic.h"
#include "instrument/core_midi.h"

namespace pianino {

class StaffView : public engine::Graphic {
 public:
  static constexpr int kMaxNotes = 160;     // heads drawn at once; later notes wait
  static constexpr int kMaxStrokes = 1536;  // lines, stems, ledgers, sharps, bar lines, clefs
  static constexpr int kMiddleC = 60;       // the pitch from which notes go on the treble staff

  // Set in the scene.
  engine::Ref<CoreMidi> coreMidi;
  int barsInView = 2;          // bars after the lit group's line
  float secondsInView = 4.0f;  // the same for a song whose header gives no bar
  float playedShare = 0.18f;   // of the score's width, before the lit group's line
  engine::Color paperColor = engine::Color::Rgb(240, 236, 226);
  engine::Color inkColor = engine::Color::Rgb(28, 31, 37);
  engine::Color litColor = engine::Color::Rgb(214, 112, 16);
  engine::Color playedColor = engine::Color::Rgb(160, 160, 160, 200);

  // A straight stroke as drawn, in screen pixels, y down: from (x0, y0) to (x1, y1), `width`
  // thick. Floats only, so the canvas can compare frames.
  struct Stroke {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, width = 0;
    engine::Color color = engine::Color::Clear();
  };
  // A note's head: an ellipse about (x, y).
  struct Head {
    float x = 0, y = 0;
    int pitch = 0;  // the keyboard's note, 36 (C2) .. 83 (B5)
    engine::Color color = engine::Color::Clear();
  };

  // What the last Update laid out.
  int headCount() const { return headCount_; }
  const Head& head(int index) const { return heads_[index]; }
  int strokeCount() const { return strokeCount_; }
  const Stroke& stroke(int index) const { return strokes_[index]; }
  // Pixels between two lines of a staff.
  float space() const { return space_; }
  // The screen height of a staff position: steps are diatonic (C D E F G A B), a sharp on its
  // letter's; 0 for C-1.
  float StepY(int step) const;
  static int StepOf(int pitch);
  // The x of the lit group's line and of song time `seconds`.
  float LitX() const { return litX_; }
  float TimeX(float seconds) const;

  void Update() override;
  void Draw(const engine::DrawContext& context) override;

 private:
  void DescribeOwn(engine::Appearance& look) const override;
  void LayStaves();
  void LayClef(const float (*points)[2], int count, float originX, float originY);
  // A line at each bar's start in view.
  void LayBars();
  void LayNotes();
  // A group's notes on one staff: heads, ledgers, sharps and the stem they share.
  // A chord left of the view (`shown` false) only tells the bar its accidentals.
  void LayChord(const int* pitches, int count, float x, bool treble, bool shown,
                engine::Color color);
  enum class Accidental { kNone, kSharp, kNatural };
  // The sign `pitch` needs after what its line carried earlier in the bar, which it then carries.
  Accidental AccidentalFor(int pitch);
  void LayAccidental(Accidental sign, float x, float y, engine::Color color);
  void AddStroke(float x0, float y0, float x1, float y1, float width, engine::Color color);
  // The keyboard's note that note `index` of the song sounds, or -1.
  int PitchOf(int index) const;
  void PutTriangles(const engine::DrawContext& context);

  std::array<Stroke, kMaxStrokes> strokes_{};
  std::array<Head, kMaxNotes> heads_{};
  int strokeCount_ = 0, headCount_ = 0;
  engine::Rect view_;
  float space_ = 0, left_ = 0, litX_ = 0, pixelsPerSecond_ = 0, clock_ = 0;
  float barSeconds_ = 0;                     // 0 when the header gives no bar
  static constexpr int kSteps = 56;          // staff positions of C-1..B6
  std::array<bool, kSteps> sharpened_{};     // lines and spaces with a sharp so far in the bar
  float scoreLeft_ = 0, scoreRight_ = 0;     // where heads may stand: after the clefs, to the edge
  float trebleBottom_ = 0, bassBottom_ = 0;  // y of each staff's lowest line

  static constexpr int kHeadSides = 16;
  static constexpr int kVertexCount = (kMaxStrokes + 1) * 6 + kMaxNotes * kHeadSides * 3;
  std::array<SDL_Vertex, kVertexCount> vertices_{};
};

}  // namespace pianino
