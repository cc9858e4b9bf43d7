/*
 * Lays out a fresh set of bars on each Update and paints that set in Draw. Training bars come
 * straight from the song's notes, while free-play bars come from trail_, a ring filled both by
 * polling the key pictures and by the keyboard's onNote event. Both layouts take their columns
 * from KeyColumn and put bars in through Add, which clips them, and BlackOnTop then settles the
 * drawing order. Draw and DescribeOwn only read that result, so they show the state of the latest
 * Update.
 */
#include "practice/note_view.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/appearance.h"
#include "engine/ui/ui_rect.h"
#include "instrument/exg.h"
#include "practice/song_clock.h"

namespace pianino {

namespace {

constexpr float kBlackWidthShare = 0.7f;  // of the black key's own width, so neighbours show
constexpr float kWhiteWidthShare = 0.8f;

// The key must not be negative, because -2 % 12 is -2 and would index before the table; LayTrail
// therefore tests the sign before asking about an edge code.
bool IsBlack(int key) {
  return CoreAudio::name_notes[key % 12].ends_with('#');
}

}  // namespace

void NoteView::Update() {
  // Zeroed ahead of the early returns, so that a view without a rect, keyboard or height draws
  // nothing instead of the previous frame's bars.
  barCount_ = 0;
  const auto* rect = sceneObject().GetComponent<engine::UiRect>();
  if (rect == nullptr || !coreAudio) return;
  const engine::Rect view = rect->screenRect();
  if (view.height <= 0) return;
  // Both run during training too: held_ stays in step with the pictures, and a key already down
  // when free play begins is not recorded as a new press.
  ListenForNotes();
  WatchKeys(engine::Time::time());
  if (CoreAudio::typePlaying == CoreAudio::kTrainingRuns) {
    LaySong(view);
  } else {
    LayTrail(view);
  }
  BlackOnTop();
}

void NoteView::LaySong(const engine::Rect& view) {
  if (!coreMidi || !coreMidi->isPlay) return;
  const std::vector<Staff>& notes = Exg::midi_list;
  const int count = static_cast<int>(notes.size());
  const int current = coreMidi->_curKey;
  if (current < 0 || current >= count) return;

  // Lit keys wait at the keyboard; before they light, the bars close the gap as the spacing
  // runs out.
  songClock_ = SongClock(*coreMidi);

  const float pixelsPerSecond = view.height / lookAheadSeconds;
  const float line = view.yMax();
  // Starts before the current note because a long earlier note may still be sounding; with current
  // at 40 the scan begins at 8. The break below needs the notes in order of start time.
  for (int i = std::max(0, current - kBackScan); i < count && barCount_ < kMaxBars; ++i) {
    const Staff& note = notes[i];
    if (note.start_time > songClock_ + lookAheadSeconds) break;
    if (note.channel == kBandChannel) continue;  // heard, not played
    const float end = note.start_time + note.duration;
    if (end <= songClock_) continue;
    float x = 0, width = 0;
    const int key = coreMidi->KeyOfNote(i);
    if (!KeyColumn(key, view, x, width)) continue;
    // A note that has begun keeps its bottom on the key line while its top goes on falling, so the
    // bar shrinks. At 100 pixels per second, a half-second note due in 1 s spans 150 to 100 pixels
    // above the line; 0.2 s after its start it spans 30 to 0.
    const float bottom = line - std::max(0.0f, note.start_time - songClock_) * pixelsPerSecond;
    const float top = line - (end - songClock_) * pixelsPerSecond;
    const engine::Color color = note.channel == kRightHandChannel  ? melodyColor
                                : note.channel == kLeftHandChannel ? accompanimentColor
                                                                   : otherColor;
    // Written before Add, at the index Add would use; if Add drops the bar, the count stays put
    // and the next bar overwrites the flag.
    black_[barCount_] = IsBlack(key);
    Add(x, width, top, bottom, view, color);
  }
}

// Also called by ListenForNotes when the keyboard changes. The handler captures this, so it must
// not stay subscribed; clearing listened_ lets the next Update subscribe again.
void NoteView::OnDisable() {
  if (CoreAudio* keyboard = listened_.get()) keyboard->onNote.Remove(note_token_);
  listened_ = nullptr;
}

void NoteView::ListenForNotes() {
  if (listened_ == coreAudio) return;
  OnDisable();
  listened_ = coreAudio;
  note_token_ = coreAudio->onNote.Add([this](int slot, int velocity) { OnNote(slot, velocity); });
}

void NoteView::OnNote(int slot, int velocity) {
  // Counts from the first shown key. If that is slot 0 and 24 keys show, slot -15 belongs to the
  // lower edge and slot 24 to the upper.
  const int key = slot - CoreAudio::SlotFor(0, CoreAudio::octaveID);
  if (key >= 0 && key < CoreAudio::kKeyCount) return;  // its picture tells
  const std::int8_t edge = key < 0 ? kBelowKeys : kAboveKeys;
  const float now = engine::Time::time();
  if (velocity > 0) {
    Remember(edge, static_cast<std::int8_t>(slot), now);
    return;
  }
  // All notes beyond one side share an edge code, so the slot is needed to end the right one.
  for (Played& played : trail_) {
    if (played.key == edge && played.slot == slot && played.releasedAt < 0) played.releasedAt = now;
  }
}

void NoteView::Remember(std::int8_t key, std::int8_t slot, float now) {
  // When the ring is full this replaces the oldest entry, even one still held; the -1 marks the
  // new entry as held.
  trail_[trailNext_] = {key, slot, now, -1};
  trailNext_ = (trailNext_ + 1) % kMaxTrail;
}

void NoteView::WatchKeys(float now) {
  for (int key = 0; key < CoreAudio::kKeyCount; ++key) {
    const bool pressed = KeyShowsPressed(key);
    if (pressed && !held_[key]) {
      Remember(static_cast<std::int8_t>(key), 0, now);
    } else if (!pressed && held_[key]) {
      for (Played& played : trail_) {
        if (played.key == key && played.releasedAt < 0) played.releasedAt = now;
      }
    }
    held_[key] = pressed;
  }
}

void NoteView::LayTrail(const engine::Rect& view) {
  const float now = engine::Time::time();
  const float pixelsPerSecond = view.height / trailSeconds;
  const float line = view.yMax();
  for (const Played& played : trail_) {
    if (played.key == kNoKey) continue;
    // A held key counts as released now, which pins its bar's bottom to the key line while the top
    // rises. At 200 pixels per second, a key pressed 1 s ago and released 0.4 s ago spans 200 to
    // 80 pixels above the line.
    const float released = played.releasedAt < 0 ? now : played.releasedAt;
    const float bottom = line - (now - released) * pixelsPerSecond;
    if (bottom <= view.y) continue;  // risen out of sight
    float x = 0, width = 0;
    if (!KeyColumn(played.key, view, x, width)) continue;
    engine::Color color = trailColor;
    // Fades with the bottom's height: opaque while held, half as strong once the bottom is midway
    // up.
    color.a *= std::clamp((bottom - view.y) / view.height, 0.0f, 1.0f);
    black_[barCount_] = played.key >= 0 && IsBlack(played.key);
    Add(x, width, line - (now - played.pressedAt) * pixelsPerSecond, bottom, view, color);
  }
}

bool NoteView::KeyShowsPressed(int key) const {
  if (key >= static_cast<int>(coreAudio->btn_pianoKeys.size())) return false;
  const engine::Image* picture = coreAudio->btn_pianoKeys[key].get();
  if (picture == nullptr || !picture->sprite) return false;
  const auto& sprites = coreAudio->spritesKey;
  return picture->sprite == sprites[CoreAudio::kBlackPressed] ||
         picture->sprite == sprites[CoreAudio::kWhitePressed];
}

bool NoteView::KeyColumn(int key, const engine::Rect& view, float& x, float& width) const {
  // Edge codes are negative, so they must be handled before the range check that rejects negative
  // keys.
  if (key == kBelowKeys || key == kAboveKeys) {
    width = view.width * kEdgeShare;
    x = key == kBelowKeys ? view.x : view.xMax() - width;
    return true;
  }
  if (key < 0 || key >= static_cast<int>(coreAudio->btn_pianoKeys.size())) return false;
  const engine::Image* picture = coreAudio->btn_pianoKeys[key].get();
  if (picture == nullptr) return false;
  const auto* rect = picture->sceneObject().GetComponent<engine::UiRect>();
  if (rect == nullptr) return false;
  const engine::Rect column = rect->screenRect();
  const float share = IsBlack(key) ? kBlackWidthShare : kWhiteWidthShare;
  width = column.width * share;
  // Centres the narrowed bar: a white key 80 wide at x 160 gives a bar 64 wide at 168.
  x = column.x + (column.width - width) / 2;
  return true;
}

void NoteView::Add(float x, float width, float top, float bottom, const engine::Rect& view,
                   engine::Color color) {
  top = std::max(top, view.y);
  bottom = std::min(bottom, view.yMax());
  // Drops slivers under one pixel, including bars wholly outside the view, whose clipped height is
  // zero or less.
  if (bottom - top < 1 || barCount_ >= kMaxBars) return;
  bars_[barCount_++] = {x, top, width, bottom - top, color};
}

void NoteView::BlackOnTop() {
  int at = 0;
  // Two passes keep the laying order within each colour: flags black, white, black give the order
  // 1, 0, 2.
  for (bool black : {false, true}) {
    for (int i = 0; i < barCount_; ++i) {
      if (black_[i] == black) laid_[at++] = bars_[i];
    }
  }
  // Unused entries cleared, so that they tell the canvas nothing new.
  std::fill(laid_.begin() + barCount_, laid_.end(), Bar{});
  bars_ = laid_;
}

void NoteView::Draw(const engine::DrawContext& context) {
  SDL_Renderer* renderer = context.renderer;
  // The fade lives in the alpha, which has no effect on the fill unless blending is on.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  for (int i = 0; i < barCount_; ++i) {
    const Bar& bar = bars_[i];
    engine::Color drawn = bar.color * color * tint();
    drawn.a *= context.alpha;
    const SDL_FRect box{bar.x, bar.y, bar.width, bar.height};
    SDL_SetRenderDrawColor(renderer, engine::Color::Byte(drawn.r), engine::Color::Byte(drawn.g),
                           engine::Color::Byte(drawn.b), engine::Color::Byte(drawn.a));
    SDL_RenderFillRectF(renderer, &box);
    // A darker edge keeps neighbouring bars of one colour apart.
    SDL_SetRenderDrawColor(renderer, engine::Color::Byte(drawn.r * 0.5f),
                           engine::Color::Byte(drawn.g * 0.5f), engine::Color::Byte(drawn.b * 0.5f),
                           engine::Color::Byte(drawn.a));
    SDL_RenderDrawRectF(renderer, &box);
  }
}

void NoteView::DescribeOwn(engine::Appearance& look) const {
  // The whole array, used or not, so that the description keeps one size and its buffer never
  // grows after the first frame.
  look.Add(barCount_);
  look.Add(bars_);
}

}  // namespace pianino
