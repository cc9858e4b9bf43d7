#pragma once
// NoteView: the song drawn as bars over the panel area. While a song trains, its next notes fall
// towards the keys they belong to (both octaves side by side, as the keyboard shows them), each
// bar as long as its note and coloured by its channel; the bars stand still at the keys while the
// training waits for the lit group, and move on through the spacing after it is complete. In free
// play the keys just played rise away from the keyboard as a short trail, and the notes a MIDI
// keyboard plays beyond the shown keys rise at the view's left or right edge.
//
// It only reads the training player's state and the key pictures, so the training behaves the
// same with or without it. Bars live in fixed arrays: a frame allocates nothing.
//
// Main thread only.

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/color.h"
#include "engine/ui/graphic.h"
#include "instrument/core_audio.h"
#include "instrument/core_midi.h"

namespace pianino {

class NoteView : public engine::Graphic {
 public:
  static constexpr int kMaxBars = 256;  // bars of the song drawn at once; later notes wait
  static constexpr int kMaxTrail = 64;  // keys of the free-play trail at once
  static constexpr int kBackScan = 32;  // notes before the current one whose tails may show

  // Set in the scene.
  engine::Ref<CoreMidi> coreMidi;
  engine::Ref<CoreAudio> coreAudio;
  float lookAheadSeconds = 3.0f;  // song seconds between the top of the view and the keys
  float trailSeconds = 1.5f;      // how long a played key takes to rise out of the view
  engine::Color melodyColor = engine::Color::Rgb(96, 186, 255);         // channel 1
  engine::Color accompanimentColor = engine::Color::Rgb(255, 170, 70);  // channel 2
  engine::Color otherColor = engine::Color::Rgb(170, 178, 192);         // any other channel
  engine::Color trailColor = engine::Color::Rgb(140, 230, 160);

  // A bar as drawn, in screen pixels, y down; floats only, so the canvas can compare frames.
  struct Bar {
    float x = 0, y = 0, width = 0, height = 0;
    engine::Color color = engine::Color::Clear();
  };

  // What the last Update laid out: the bars of white keys first, so black ones draw over them.
  int barCount() const { return barCount_; }
  const Bar& bar(int index) const { return bars_[index]; }
  // The song's time at the keys: where the training stands, in song seconds.
  float songClock() const { return songClock_; }

  static constexpr float kEdgeShare = 0.012f;  // of the view's width: the edges' marks

  void Update() override;
  void OnDisable() override;
  void Draw(const engine::DrawContext& context) override;

 private:
  static constexpr std::int8_t kNoKey = -1, kBelowKeys = -2, kAboveKeys = -3;
  struct Played {
    std::int8_t key = kNoKey;              // a shown key, or kBelowKeys / kAboveKeys for an edge
    std::int8_t slot = 0;                  // an edge's note, as CoreAudio::onNote gives it
    float pressedAt = 0, releasedAt = -1;  // game time; -1 while still held
  };

  void DescribeOwn(engine::Appearance& look) const override;
  void LaySong(const engine::Rect& view);
  void LayTrail(const engine::Rect& view);
  // Follows the key pictures, so that any pointer (touch, mouse, computer key) leaves a trail.
  void WatchKeys(float now);
  // The notes beyond the shown keys have no picture to follow: the keyboard tells of them.
  void ListenForNotes();
  void OnNote(int slot, int velocity);
  void Remember(std::int8_t key, std::int8_t slot, float now);
  bool KeyShowsPressed(int key) const;
  // The key's column on the screen (an edge's for kBelowKeys / kAboveKeys), or nothing when the
  // keyboard has no such key.
  bool KeyColumn(int key, const engine::Rect& view, float& x, float& width) const;
  void Add(float x, float width, float top, float bottom, const engine::Rect& view,
           engine::Color color);
  // Black keys' bars after the white ones'.
  void BlackOnTop();

  std::array<Bar, kMaxBars> bars_{};
  std::array<bool, kMaxBars> black_{};
  std::array<Bar, kMaxBars> laid_{};  // the bars in drawing order, made in BlackOnTop
  int barCount_ = 0;
  float songClock_ = 0;
  std::array<Played, kMaxTrail> trail_{};
  int trailNext_ = 0;  // the ring's oldest entry, replaced next
  std::array<bool, CoreAudio::kKeyCount> held_{};
  engine::Ref<CoreAudio> listened_;  // the keyboard whose onNote it follows
  engine::EventToken note_token_ = 0;
};

}  // namespace pianino
