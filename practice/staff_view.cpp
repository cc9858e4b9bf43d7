#include "practice/staff_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/scene_object.h"
#include "engine/ui/appearance.h"
#include "engine/ui/ui_rect.h"
#include "instrument/core_audio.h"
#include "instrument/exg.h"
#include "practice/song_clock.h"

namespace pianino {

namespace {

// Staff geometry in line spaces, from the view's top: room above the treble staff for its
// highest note (B5, two ledger spaces up), a gap between the staves wide enough for middle C's
// ledger line from either side, and room below the bass staff for C2, five ledger lines down.
constexpr float kSpacesHigh = 22;
constexpr float kTrebleTop = 3;
constexpr float kStaffHeight = 4;
constexpr float kStaffGap = 5;

// The lines' steps: E4 G4 B4 D5 F5 and G2 B2 D3 F3 A3, each staff's middle line and the lines
// the clefs curl round (G4, F3).
constexpr int kTrebleBottomStep = 37, kTrebleTopStep = 45, kTrebleMiddle = 41, kGLine = 39;
constexpr int kBassBottomStep = 25, kBassTopStep = 33, kBassMiddle = 29, kFLine = 31;

constexpr float kHeadRadiusX = 0.62f, kHeadRadiusY = 0.46f;  // line spaces
constexpr float kStemLength = 3.5f;
constexpr float kClefLeft = 1.0f, kClefWidth = 4.0f;
constexpr int kChordMax = 16;  // heads of one hand's chord; more are left out

// The clefs as pen strokes in line spaces, y up, about the line each names.
constexpr float kTrebleClef[][2] = {{0.15f, -0.1f}, {0.4f, 0.2f},    {0.25f, 0.5f},  {-0.2f, 0.5f},
                                    {-0.55f, 0.1f}, {-0.45f, -0.5f}, {0.1f, -0.75f}, {0.6f, -0.45f},
                                    {0.75f, 0.2f},  {0.45f, 0.95f},  {-0.05f, 1.6f}, {-0.2f, 2.4f},
                                    {0.0f, 3.2f},   {0.25f, 3.55f},  {0.35f, 3.0f},  {0.1f, 2.3f},
                                    {-0.15f, 1.5f}, {0.0f, 0.4f},    {0.15f, -1.0f}, {0.2f, -1.8f},
                                    {0.0f, -2.25f}, {-0.35f, -2.2f}, {-0.4f, -1.85f}};
constexpr float kBassClef[][2] = {{-0.45f, 0.0f}, {-0.35f, 0.45f}, {0.0f, 0.75f}, {0.45f, 0.65f},
                                  {0.7f, 0.15f},  {0.6f, -0.55f},  {0.2f, -1.2f}, {-0.5f, -1.8f}};
constexpr float kBassDots[][2] = {{1.1f, 0.5f}, {1.1f, -0.5f}};

constexpr int kLetterOf[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};  // C C# D D# E F F# G ...

bool IsSharp(int pitch) {
  return CoreAudio::name_notes[pitch % 12].ends_with('#');
}

}  // namespace

int StaffView::StepOf(int pitch) {
  return pitch / 12 * 7 + kLetterOf[pitch % 12];
}

float StaffView::StepY(int step) const {
  if (step >= StepOf(kMiddleC)) return trebleBottom_ - (step - kTrebleBottomStep) * space_ / 2;
  return bassBottom_ - (step - kBassBottomStep) * space_ / 2;
}

float StaffView::TimeX(float seconds) const {
  return litX_ + (seconds - clock_) * pixelsPerSecond_;
}

void StaffView::Update() {
  // Entries past the count cleared, so that they tell the canvas nothing new.
  std::fill(strokes_.begin(), strokes_.begin() + strokeCount_, Stroke{});
  std::fill(heads_.begin(), heads_.begin() + headCount_, Head{});
  strokeCount_ = headCount_ = 0;
  const auto* rect = sceneObject().GetComponent<engine::UiRect>();
  if (rect == nullptr) return;
  view_ = rect->screenRect();
  if (view_.height <= 0 || view_.width <= 0) return;

  space_ = view_.height / kSpacesHigh;
  trebleBottom_ = view_.y + (kTrebleTop + kStaffHeight) * space_;
  bassBottom_ = trebleBottom_ + (kStaffGap + kStaffHeight) * space_;
  left_ = view_.x + kClefLeft * space_;
  scoreLeft_ = left_ + kClefWidth * space_;
  scoreRight_ = view_.xMax() - space_;
  litX_ = scoreLeft_ + playedShare * (scoreRight_ - scoreLeft_);
  barSeconds_ = Exg::acc > 0 && Exg::bpm > 0
                    ? static_cast<float>(Exg::acc) * 60.0f / static_cast<float>(Exg::bpm)
                    : 0.0f;
  const float seconds =
      barSeconds_ > 0 ? static_cast<float>(barsInView) * barSeconds_ : secondsInView;
  pixelsPerSecond_ = (scoreRight_ - litX_) / std::max(seconds, 0.1f);

  const bool training =
      coreMidi && coreMidi->isPlay && CoreAudio::typePlaying == CoreAudio::kTrainingRuns;
  clock_ = training ? SongClock(*coreMidi) : 0;
  LayStaves();
  if (!training) return;
  if (barSeconds_ > 0) LayBars();
  LayNotes();
}

void StaffView::LayStaves() {
  const float line = std::max(1.5f, 0.1f * space_);
  for (int step : {kTrebleBottomStep, kBassBottomStep}) {
    for (int i = 0; i < 5; ++i) {
      const float y = StepY(step + 2 * i);
      AddStroke(left_, y, scoreRight_, y, line, inkColor);
    }
  }
  // The system's line joins the staves.
  AddStroke(left_, StepY(kTrebleTopStep), left_, StepY(kBassBottomStep), 2 * line, inkColor);
  const float clefX = left_ + 2 * space_;
  LayClef(kTrebleClef, static_cast<int>(std::size(kTrebleClef)), clefX, StepY(kGLine));
  const float fLine = StepY(kFLine);
  LayClef(kBassClef, static_cast<int>(std::size(kBassClef)), clefX, fLine);
  for (const auto& dot : kBassDots) {
    const float x = clefX + dot[0] * space_, y = fLine - dot[1] * space_;
    AddStroke(x - 0.14f * space_, y, x + 0.14f * space_, y, 0.3f * space_, inkColor);
  }
}

void StaffView::LayClef(const float (*points)[2], int count, float originX, float originY) {
  const float pen = std::max(1.5f, 0.2f * space_);
  for (int i = 1; i < count; ++i) {
    AddStroke(originX + points[i - 1][0] * space_, originY - points[i - 1][1] * space_,
              originX + points[i][0] * space_, originY - points[i][1] * space_, pen, inkColor);
  }
  // The first point is where the pen starts: a blob, as a clef's curl ends.
  const float x = originX + points[0][0] * space_, y = originY - points[0][1] * space_;
  AddStroke(x - 0.12f * space_, y, x + 0.12f * space_, y, 0.35f * space_, inkColor);
}

void StaffView::LayBars() {
  const float bar = barSeconds_;
  const float from = clock_ - (litX_ - scoreLeft_) / pixelsPerSecond_;
  const float to = clock_ + (scoreRight_ - litX_) / pixelsPerSecond_;
  const float line = std::max(1.5f, 0.12f * space_);
  // A bar line stands just before its bar's first heads (and sharps).
  const float before = 2.6f * space_;
  // The first bar needs no line before it.
  for (float k = std::max(1.0f, std::ceil(from / bar)); k * bar <= to; ++k) {
    const float x = TimeX(k * bar) - before;
    if (x <= scoreLeft_ || x >= scoreRight_) continue;
    AddStroke(x, StepY(kTrebleTopStep), x, StepY(kBassBottomStep), line, inkColor);
  }
}

void StaffView::LayNotes() {
  const std::vector<Staff>& notes = Exg::midi_list;
  const int count = static_cast<int>(notes.size());
  const int current = coreMidi->_curKey;
  if (current < 0 || current >= count) return;
  const float litTime = notes[current].start_time;
  const bool lit = !coreMidi->_pushKeys.empty();
  // A head needs its sharp's room after the clefs.
  const float first = scoreLeft_ + 2 * space_;
  const float from = clock_ - (litX_ - first) / pixelsPerSecond_;
  // From the first bar in view, so that its accidentals are known before its heads show.
  const float start = barSeconds_ > 0 ? std::floor(from / barSeconds_) * barSeconds_ : from;
  int i = static_cast<int>(
      std::lower_bound(notes.begin(), notes.end(), start,
                       [](const Staff& note, float at) { return note.start_time < at; }) -
      notes.begin());
  std::array<int, kChordMax> treble{}, bass{};
  float barOf = -1;
  while (i < count && headCount_ < kMaxNotes) {
    const float at = notes[i].start_time;
    // Without bars an accidental holds for its own group only.
    const float bar = barSeconds_ > 0 ? std::floor(at / barSeconds_) : at;
    if (bar != barOf) sharpened_.fill(false);
    barOf = bar;
    int end = i;
    int trebleCount = 0, bassCount = 0;
    for (; end < count && notes[end].start_time == at; ++end) {
      if (notes[end].channel == kBandChannel) continue;  // heard, not played
      const int pitch = PitchOf(end);
      if (pitch < 0) continue;
      if (pitch >= kMiddleC) {
        if (trebleCount < kChordMax) treble[trebleCount++] = pitch;
      } else if (bassCount < kChordMax) {
        bass[bassCount++] = pitch;
      }
    }
    i = end;
    const float x = TimeX(at);
    if (x > scoreRight_) break;
    const bool shown = x >= first;
    const engine::Color color = at < litTime           ? playedColor
                                : at == litTime && lit ? litColor
                                                       : inkColor;
    LayChord(treble.data(), trebleCount, x, true, shown, color);
    LayChord(bass.data(), bassCount, x, false, shown, color);
  }
}

StaffView::Accidental StaffView::AccidentalFor(int pitch) {
  const int step = StepOf(pitch);
  const bool sharp = IsSharp(pitch);
  if (step < 0 || step >= kSteps || sharpened_[step] == sharp) return Accidental::kNone;
  sharpened_[step] = sharp;
  return sharp ? Accidental::kSharp : Accidental::kNatural;
}

void StaffView::LayAccidental(Accidental sign, float x, float y, engine::Color color) {
  if (sign == Accidental::kNone) return;
  const float s = space_, line = std::max(1.5f, 0.1f * space_), bar = 0.22f * s;
  if (sign == Accidental::kSharp) {
    AddStroke(x - 0.2f * s, y - 1.0f * s, x - 0.2f * s, y + 1.1f * s, line, color);
    AddStroke(x + 0.2f * s, y - 1.1f * s, x + 0.2f * s, y + 1.0f * s, line, color);
    AddStroke(x - 0.45f * s, y - 0.2f * s, x + 0.45f * s, y - 0.45f * s, bar, color);
    AddStroke(x - 0.45f * s, y + 0.45f * s, x + 0.45f * s, y + 0.2f * s, bar, color);
    return;
  }
  // A natural: the left stroke rises above the head, the right one falls below it.
  AddStroke(x - 0.25f * s, y - 1.2f * s, x - 0.25f * s, y + 0.45f * s, line, color);
  AddStroke(x + 0.25f * s, y - 0.45f * s, x + 0.25f * s, y + 1.2f * s, line, color);
  AddStroke(x - 0.25f * s, y - 0.2f * s, x + 0.25f * s, y - 0.4f * s, bar, color);
  AddStroke(x - 0.25f * s, y + 0.4f * s, x + 0.25f * s, y + 0.2f * s, bar, color);
}

void StaffView::LayChord(const int* pitches, int count, float x, bool treble, bool shown,
                         engine::Color color) {
  if (!shown) {
    for (int i = 0; i < count; ++i) AccidentalFor(pitches[i]);
    return;
  }
  if (count <= 0) return;
  std::array<int, kChordMax> steps{};
  for (int i = 0; i < count; ++i) steps[i] = StepOf(pitches[i]);
  std::array<int, kChordMax> order{};
  for (int i = 0; i < count; ++i) order[i] = i;
  std::sort(order.begin(), order.begin() + count,
            [&](int a, int b) { return steps[a] < steps[b]; });
  const int low = steps[order[0]], high = steps[order[count - 1]];
  const float line = std::max(1.5f, 0.1f * space_);
  const float rx = kHeadRadiusX * space_;

  // Ledger lines for the chord's farthest heads, which cover the ones between.
  const int bottom = treble ? kTrebleBottomStep : kBassBottomStep;
  const int top = treble ? kTrebleTopStep : kBassTopStep;
  const float ledgerHalf = rx + 0.4f * space_;
  for (int step = bottom - 2; step >= low; step -= 2) {
    AddStroke(x - ledgerHalf, StepY(step), x + ledgerHalf, StepY(step), line, color);
  }
  for (int step = top + 2; step <= high; step += 2) {
    AddStroke(x - ledgerHalf, StepY(step), x + ledgerHalf, StepY(step), line, color);
  }

  // Heads, a second's upper one beside its neighbour so both show; a sharp before a black key's
  // note, and a natural before a white one's after a sharp on its line in the bar.
  int previous = -100;
  bool previousAside = false;
  for (int n = 0; n < count && headCount_ < kMaxNotes; ++n) {
    const int index = order[n];
    const int step = steps[index];
    const bool aside = step - previous == 1 && !previousAside;
    const float y = StepY(step);
    const float headX = aside ? x + 2 * rx : x;
    heads_[headCount_++] = {headX, y, pitches[index], color};
    LayAccidental(AccidentalFor(pitches[index]), x - rx - 1.1f * space_, y, color);
    previous = step;
    previousAside = aside;
  }

  // One stem for the chord, away from the staff's middle line on the side with more room.
  const int middle = treble ? kTrebleMiddle : kBassMiddle;
  const bool up = low + high < 2 * middle;
  const float stemWidth = std::max(1.5f, 0.12f * space_);
  if (up) {
    const float sx = x + rx - stemWidth / 2;
    AddStroke(sx, StepY(low), sx, StepY(high) - kStemLength * space_, stemWidth, color);
  } else {
    const float sx = x - rx + stemWidth / 2;
    AddStroke(sx, StepY(high), sx, StepY(low) + kStemLength * space_, stemWidth, color);
  }
}

int StaffView::PitchOf(int index) const {
  const int key = coreMidi->KeyOfNote(index);
  if (key < 0) return -1;
  int octave = coreMidi->trainingKeys.OctaveOf(index);
  if (octave < 1) octave = CoreAudio::octaveID;
  return kMiddleC - 24 + CoreAudio::SlotFor(key, octave);  // slot 0 sounds C2
}

void StaffView::AddStroke(float x0, float y0, float x1, float y1, float width,
                          engine::Color color) {
  if (strokeCount_ >= kMaxStrokes) return;
  strokes_[strokeCount_++] = {x0, y0, x1, y1, width, color};
}

void StaffView::PutTriangles(const engine::DrawContext& context) {
  const engine::Color own = DrawColor(context);
  int at = 0;
  const auto vertex = [&](float x, float y, engine::Color c) {
    const engine::Color drawn = c * own;
    vertices_[at++] = {{x, y},
                       {engine::Color::Byte(drawn.r), engine::Color::Byte(drawn.g),
                        engine::Color::Byte(drawn.b), engine::Color::Byte(drawn.a)},
                       {0, 0}};
  };
  const auto quad = [&](float x0, float y0, float x1, float y1, float nx, float ny,
                        engine::Color c) {
    vertex(x0 + nx, y0 + ny, c);
    vertex(x0 - nx, y0 - ny, c);
    vertex(x1 + nx, y1 + ny, c);
    vertex(x1 + nx, y1 + ny, c);
    vertex(x0 - nx, y0 - ny, c);
    vertex(x1 - nx, y1 - ny, c);
  };
  // Upright and level strokes (nearly all of them) are filled as boxes, which the renderer does
  // far faster than triangles.
  for (int i = 0; i < strokeCount_; ++i) {
    const Stroke& s = strokes_[i];
    const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const float length = std::hypot(dx, dy);
    if (length < 1e-3f) continue;
    const float half = s.width / 2;
    if (dx == 0 || dy == 0) {
      const engine::Color drawn = s.color * own;
      SDL_SetRenderDrawColor(context.renderer, engine::Color::Byte(drawn.r),
                             engine::Color::Byte(drawn.g), engine::Color::Byte(drawn.b),
                             engine::Color::Byte(drawn.a));
      const SDL_FRect box{std::min(s.x0, s.x1) - (dx == 0 ? half : 0),
                          std::min(s.y0, s.y1) - (dy == 0 ? half : 0),
                          dx == 0 ? s.width : std::abs(dx), dy == 0 ? s.width : std::abs(dy)};
      SDL_RenderFillRectF(context.renderer, &box);
      continue;
    }
    quad(s.x0, s.y0, s.x1, s.y1, -dy / length * half, dx / length * half, s.color);
  }
  const float rx = kHeadRadiusX * space_, ry = kHeadRadiusY * space_;
  // Heads lean a little, as engraved ones do.
  constexpr float kLean = -0.35f;
  const float cosLean = std::cos(kLean), sinLean = std::sin(kLean);
  for (int i = 0; i < headCount_; ++i) {
    const Head& h = heads_[i];
    float px = h.x + rx * cosLean, py = h.y + rx * sinLean;
    for (int side = 1; side <= kHeadSides; ++side) {
      const float angle = 2 * std::numbers::pi_v<float> * side / kHeadSides;
      const float ex = rx * std::cos(angle), ey = ry * std::sin(angle);
      const float qx = h.x + ex * cosLean - ey * sinLean, qy = h.y + ex * sinLean + ey * cosLean;
      vertex(h.x, h.y, h.color);
      vertex(px, py, h.color);
      vertex(qx, qy, h.color);
      px = qx;
      py = qy;
    }
  }
  SDL_RenderGeometry(context.renderer, nullptr, vertices_.data(), at, nullptr, 0);
}

void StaffView::Draw(const engine::DrawContext& context) {
  // An opaque sheet is copied, not blended: at a whole screen's width that is most of a frame.
  const engine::Color paper = paperColor * DrawColor(context);
  SDL_SetRenderDrawColor(context.renderer, engine::Color::Byte(paper.r),
                         engine::Color::Byte(paper.g), engine::Color::Byte(paper.b),
                         engine::Color::Byte(paper.a));
  SDL_SetRenderDrawBlendMode(context.renderer,
                             paper.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_FRect sheet{view_.x, view_.y, view_.width, view_.height};
  SDL_RenderFillRectF(context.renderer, &sheet);
  SDL_SetRenderDrawBlendMode(context.renderer, SDL_BLENDMODE_BLEND);
  PutTriangles(context);
}

void StaffView::DescribeOwn(engine::Appearance& look) const {
  // The whole arrays, used or not, so that the description keeps one size and its buffer never
  // grows after the first frame.
  look.Add(strokeCount_);
  look.Add(headCount_);
  look.Add(strokes_);
  look.Add(heads_);
  look.Add(space_);
}

}  // namespace pianino
