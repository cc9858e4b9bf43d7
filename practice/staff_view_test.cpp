// The staff view over known bars, frame by frame: heads at their pitch's line or space on the
// staff of their register, ledger lines, sharps, one stem per chord, bar lines every bar of the
// header, the lit group highlighted and the played one greyed as the score scrolls; and the
// picture it paints.
#include "practice/staff_view.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/storage/settings_store.h"
#include "engine/ui/builders.h"
#include "instrument/core_audio.h"
#include "practice/practice_options.h"
#include "practice/testing/practice_scene.h"

namespace pianino {
namespace {

using testing::PracticeScene;

// A staff view 1100 x 440 pixels at the screen's top left: 20 pixels a line space.
constexpr float kWidth = 1100, kHeight = 440, kSpace = kHeight / 22;
// Each staff's lowest line, from the view's top: 3 spaces of room, the treble staff, a gap of
// 5, the bass staff.
constexpr float kTrebleBottom = 7 * kSpace, kBassBottom = 16 * kSpace;

// Two bars of 4/4 at 120 (a bar is 2 s) in keyboard octave 1, all on the bass staff: C3 with
// E3, F#2, C2, B3, then D3 opening the second bar.
constexpr const char* kLowBar =
    "480 0 120 4\n"
    "0 On ch=2 n=48 v=90\n"
    "0 On ch=2 n=52 v=90\n"
    "480 Off ch=2 n=48 v=0\n"
    "480 Off ch=2 n=52 v=0\n"
    "480 On ch=2 n=42 v=90\n"
    "960 Off ch=2 n=42 v=0\n"
    "960 On ch=2 n=36 v=90\n"
    "1440 Off ch=2 n=36 v=0\n"
    "1440 On ch=2 n=59 v=90\n"
    "1920 Off ch=2 n=59 v=0\n"
    "1920 On ch=2 n=50 v=90\n"
    "2400 Off ch=2 n=50 v=0\n";

// The same rhythm in octave 2, on the treble staff: C5, A5, E4, C#4.
constexpr const char* kHighBar =
    "480 0 120 4\n"
    "0 On ch=1 n=72 v=90\n"
    "480 Off ch=1 n=72 v=0\n"
    "480 On ch=1 n=81 v=90\n"
    "960 Off ch=1 n=81 v=0\n"
    "960 On ch=1 n=64 v=90\n"
    "1440 Off ch=1 n=64 v=0\n"
    "1440 On ch=1 n=61 v=90\n"
    "1920 Off ch=1 n=61 v=0\n";

struct StaffScene {
  explicit StaffScene(const char* song) : practice({{"song", song}}) {
    engine::SceneObject* canvas = engine::ui::MakeCanvas("staff_canvas");
    engine::UiRect* area = engine::ui::MakeRect("staff_view", *canvas);
    area->SetAnchors({0, 1 - kHeight / 1080}, {kWidth / 1920, 1});
    staff = area->sceneObject().AddComponent<StaffView>();
    staff->takesPointer = false;
    staff->coreMidi = practice.songs.midi;
    practice.Tick();
    practice.songs.StartSong(0);
    practice.Ticks(2);
  }

  std::vector<StaffView::Head> Heads() const {
    std::vector<StaffView::Head> heads;
    for (int i = 0; i < staff->headCount(); ++i) heads.push_back(staff->head(i));
    return heads;
  }
  const StaffView::Head* HeadOf(int pitch) const {
    for (int i = 0; i < staff->headCount(); ++i) {
      if (staff->head(i).pitch == pitch) return &staff->head(i);
    }
    return nullptr;
  }
  // Horizontal strokes about a head's width long at height y near x: ledger lines.
  int LedgersAt(float x, float y) const {
    int count = 0;
    for (int i = 0; i < staff->strokeCount(); ++i) {
      const StaffView::Stroke& s = staff->stroke(i);
      const bool level = s.y0 == s.y1 && std::abs(s.y0 - y) < 0.5f;
      if (level && s.x1 - s.x0 < 3 * kSpace && s.x0 < x && x < s.x1) ++count;
    }
    return count;
  }
  int LedgersBetween(float x, float from, float to) const {
    int count = 0;
    for (float y = from; y <= to + 0.1f; y += kSpace) count += LedgersAt(x, y);
    return count;
  }
  // Vertical strokes from the treble staff's top line to the bass staff's lowest: bar lines and
  // the system's line at the left.
  std::vector<float> SystemLines() const {
    std::vector<float> xs;
    for (int i = 0; i < staff->strokeCount(); ++i) {
      const StaffView::Stroke& s = staff->stroke(i);
      if (s.x0 == s.x1 && std::abs(s.y0 - (kTrebleBottom - 4 * kSpace)) < 0.5f &&
          std::abs(s.y1 - kBassBottom) < 0.5f) {
        xs.push_back(s.x0);
      }
    }
    return xs;
  }
  // The sign before the head at (x, y): '#', 'n' (a natural, whose left stroke stops soon under
  // the head) or ' ' for none. A sign's strokes are short: stems and bar lines are not.
  char SignBefore(float x, float y) const {
    bool slanted = false, shortLeftStroke = false;
    for (int i = 0; i < staff->strokeCount(); ++i) {
      const StaffView::Stroke& s = staff->stroke(i);
      const float left = std::min(s.x0, s.x1), right = std::max(s.x0, s.x1);
      const float top = std::min(s.y0, s.y1), bottom = std::max(s.y0, s.y1);
      if (left <= x - 3 * kSpace || right >= x - kSpace / 2) continue;
      if (top > y + kSpace || bottom < y - kSpace || bottom - top > 2.5f * kSpace) continue;
      if (s.y0 != s.y1 && s.x0 != s.x1) slanted = true;
      if (s.x0 == s.x1 && bottom < y + 0.8f * kSpace) shortLeftStroke = true;
    }
    if (!slanted) return ' ';
    return shortLeftStroke ? 'n' : '#';
  }

  PracticeScene practice;
  StaffView* staff = nullptr;
};

// A head expected: where it lies, the ledger lines between it and its staff, its sign.
struct HeadCase {
  int pitch;
  float y;  // the head's centre
  int ledgers;
  char sign;  // as SignBefore gives it
};

template <std::size_t N>
void ExpectHeads(const StaffScene& scene, const HeadCase (&cases)[N], float staffBottom) {
  for (const HeadCase& c : cases) {
    SCOPED_TRACE(c.pitch);
    const StaffView::Head* head = scene.HeadOf(c.pitch);
    ASSERT_NE(head, nullptr);
    EXPECT_FLOAT_EQ(head->y, c.y);
    const float beyond = c.y > staffBottom ? staffBottom + kSpace : staffBottom - 5 * kSpace;
    EXPECT_EQ(scene.LedgersBetween(head->x, std::min(beyond, c.y), std::max(beyond, c.y)),
              c.ledgers);
    EXPECT_EQ(scene.SignBefore(head->x, head->y), c.sign);
  }
}

TEST(StaffViewTest, AKnownBarsHeadsLedgersSharpsAndBarLines) {
  StaffScene scene(kLowBar);
  StaffView& staff = *scene.staff;
  ASSERT_FLOAT_EQ(staff.space(), kSpace);
  const HeadCase cases[] = {
      {48, kBassBottom - 1.5f * kSpace, 0, ' '},  // C3, the second space
      {52, kBassBottom - 2.5f * kSpace, 0, ' '},  // E3, the third space
      {42, kBassBottom + 0.5f * kSpace, 0, '#'},  // F#2, just under the staff
      {36, kBassBottom + 2.0f * kSpace, 2, ' '},  // C2, on the second ledger line down
      {59, kBassBottom - 4.5f * kSpace, 0, ' '},  // B3, just over the staff
      {50, kBassBottom - 2.0f * kSpace, 0, ' '},  // D3, the middle line
  };
  ExpectHeads(scene, cases, kBassBottom);
  float previousX = 0;
  for (int pitch : {48, 42, 36, 59, 50}) {
    SCOPED_TRACE(pitch);
    EXPECT_GT(scene.HeadOf(pitch)->x, previousX) << "later notes to the right";
    previousX = scene.HeadOf(pitch)->x;
  }
  EXPECT_FLOAT_EQ(scene.HeadOf(48)->x, staff.LitX()) << "the lit group stands at its line";
  EXPECT_FLOAT_EQ(scene.HeadOf(50)->x - scene.HeadOf(48)->x,
                  4 * (scene.HeadOf(42)->x - scene.HeadOf(48)->x))
      << "spaced by time: the second bar's first note is four eighths after the first";

  // The system's line, then the second bar's just before its first head and the third's a bar
  // later, at the view's right; the first bar has none.
  const std::vector<float> lines = scene.SystemLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_FLOAT_EQ(lines[2] - lines[1], scene.HeadOf(50)->x - scene.HeadOf(48)->x);
  EXPECT_LT(lines[0], scene.HeadOf(48)->x - 4 * kSpace);
  EXPECT_GT(lines[1], scene.HeadOf(59)->x);
  EXPECT_LT(lines[1], scene.HeadOf(50)->x - 2 * kSpace);

  // The chord of C3 and E3 shares one stem, down from E3 past C3, as a chord about the middle
  // line has it.
  int stems = 0;
  for (int i = 0; i < staff.strokeCount(); ++i) {
    const StaffView::Stroke& s = staff.stroke(i);
    if (s.x0 == s.x1 && std::abs(s.x0 - scene.HeadOf(48)->x) < kSpace && s.y0 < s.y1) {
      ++stems;
      EXPECT_FLOAT_EQ(s.y0, scene.HeadOf(52)->y);
      EXPECT_FLOAT_EQ(s.y1, scene.HeadOf(48)->y + 3.5f * kSpace);
    }
  }
  EXPECT_EQ(stems, 1);
}

TEST(StaffViewTest, TheLitGroupIsHighlightedAndTheScoreScrollsAsGroupsAreDone) {
  StaffScene scene(kLowBar);
  StaffView& staff = *scene.staff;
  ASSERT_NE(scene.practice.songs.TickUntil([&] { return scene.practice.songs.IsLit(12); }), -1);
  scene.practice.Tick();
  EXPECT_EQ(scene.HeadOf(48)->color, staff.litColor);
  EXPECT_EQ(scene.HeadOf(52)->color, staff.litColor);
  EXPECT_EQ(scene.HeadOf(42)->color, staff.inkColor);
  const float before = scene.HeadOf(42)->x;

  scene.practice.Ticks(60);
  EXPECT_FLOAT_EQ(scene.HeadOf(42)->x, before) << "nothing moves while the group waits";

  ASSERT_TRUE(scene.practice.songs.PressKey(12));
  ASSERT_TRUE(scene.practice.songs.PressKey(16));
  ASSERT_NE(scene.practice.songs.TickUntil([&] { return scene.practice.songs.IsLit(6); }), -1);
  scene.practice.Tick();
  EXPECT_FLOAT_EQ(scene.HeadOf(42)->x, staff.LitX()) << "the next group has come to the line";
  EXPECT_EQ(scene.HeadOf(42)->color, staff.litColor);
  EXPECT_EQ(scene.HeadOf(48)->color, staff.playedColor) << "the group played, greyed";
  EXPECT_LT(scene.HeadOf(48)->x, staff.LitX());
}

TEST(StaffViewTest, InTheUpperOctaveTheNotesLieOnTheTrebleStaff) {
  StaffScene scene(kHighBar);
  ASSERT_EQ(CoreAudio::octaveID, 2) << "the song moves the keyboard up";
  const HeadCase cases[] = {
      {72, kTrebleBottom - 2.5f * kSpace, 0, ' '},  // C5, the third space
      {81, kTrebleBottom - 5.0f * kSpace, 1, ' '},  // A5, on the first ledger line up
      {64, kTrebleBottom, 0, ' '},                  // E4, the lowest line
      {61, kTrebleBottom + 1.0f * kSpace, 1, '#'},  // C#4, on middle C's ledger line
  };
  ExpectHeads(scene, cases, kTrebleBottom);
}

// F#3 twice, F3, then in the next bar F3 and F#3: a sign holds for the rest of its bar.
constexpr const char* kAccidentals =
    "480 0 120 4\n"
    "0 On ch=2 n=54 v=90\n"
    "480 Off ch=2 n=54 v=0\n"
    "480 On ch=2 n=54 v=90\n"
    "960 Off ch=2 n=54 v=0\n"
    "960 On ch=2 n=53 v=90\n"
    "1440 Off ch=2 n=53 v=0\n"
    "1920 On ch=2 n=53 v=90\n"
    "2400 Off ch=2 n=53 v=0\n"
    "2400 On ch=2 n=54 v=90\n"
    "2880 Off ch=2 n=54 v=0\n";

TEST(StaffViewTest, ASharpHoldsForItsBarAndANaturalUndoesIt) {
  StaffScene scene(kAccidentals);
  ASSERT_EQ(scene.staff->headCount(), 5);
  const char* signs = "# n #";  // F#3, F#3, F3 | F3, F#3
  for (int i = 0; i < scene.staff->headCount(); ++i) {
    SCOPED_TRACE(i);
    const StaffView::Head& head = scene.staff->head(i);
    EXPECT_FLOAT_EQ(head.y, kBassBottom - 3.0f * kSpace) << "all on F3's line";
    EXPECT_EQ(scene.SignBefore(head.x, head.y), signs[i]);
  }
}

TEST(StaffViewTest, InFreePlayOnlyTheEmptyStavesShow) {
  PracticeScene practice({{"song", kLowBar}});
  engine::SceneObject* canvas = engine::ui::MakeCanvas("staff_canvas");
  engine::UiRect* area = engine::ui::MakeRect("staff_view", *canvas);
  area->SetAnchors({0, 1 - kHeight / 1080}, {kWidth / 1920, 1});
  auto* staff = area->sceneObject().AddComponent<StaffView>();
  staff->coreMidi = practice.songs.midi;
  practice.Ticks(3);
  EXPECT_EQ(staff->headCount(), 0);
  EXPECT_GE(staff->strokeCount(), 10) << "the ten lines and the clefs";
}

// The picture: the lit chord's heads in the highlight, a staff line in ink, the paper between.
TEST(StaffViewTest, PaintsTheKnownBar) {
  StaffScene scene(kLowBar);
  ASSERT_NE(scene.practice.songs.TickUntil([&] { return scene.practice.songs.IsLit(12); }), -1);
  scene.practice.Tick();
  StaffView& staff = *scene.staff;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(kWidth), static_cast<int>(kHeight), 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  engine::DrawContext context;
  context.renderer = renderer;
  context.screenRect = {0, 0, kWidth, kHeight};
  staff.Draw(context);
  SDL_RenderPresent(renderer);

  const auto pixel = [&](float x, float y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                      static_cast<int>(y) * surface->pitch + static_cast<int>(x) * 4;
    return engine::Color::Rgb(row[0], row[1], row[2]);
  };
  const auto near = [](engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f &&
           std::abs(a.b - b.b) < 0.05f;
  };
  const engine::Color opaque = [](engine::Color c) {
    c.a = 1;
    return c;
  }(staff.litColor);
  for (int pitch : {48, 52}) {
    SCOPED_TRACE(pitch);
    const StaffView::Head* head = scene.HeadOf(pitch);
    EXPECT_TRUE(near(pixel(head->x, head->y), opaque));
  }
  const float lineX = (staff.LitX() + scene.HeadOf(42)->x) / 2;
  EXPECT_TRUE(near(pixel(lineX, kBassBottom), staff.inkColor)) << "the bass staff's lowest line";
  EXPECT_TRUE(near(pixel(lineX, kBassBottom - 0.5f * kSpace), staff.paperColor)) << "a space";
  EXPECT_TRUE(near(pixel(kWidth / 2, kHeight - 2), staff.paperColor)) << "under the staves";
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// The choice of notes rides on the falling notes' old switch, so a stored "on" still means them.
TEST(StaffViewTest, TheNotesChoiceIsKeptInTwoSwitches) {
  engine::SettingsStore::OpenInMemory();
  EXPECT_EQ(PracticeOptions::NoteDisplay(), PracticeOptions::kNoNotes) << "off at first";
  PracticeOptions::SetSwitch(PracticeOptions::NOTE_VIEW, true);  // kept by an earlier release
  EXPECT_EQ(PracticeOptions::NoteDisplay(), PracticeOptions::kFallingNotes);
  struct Case {
    int shown;
    bool falling, staff;
  } cases[] = {{PracticeOptions::kStaffNotes, false, true},
               {PracticeOptions::kNoNotes, false, false},
               {PracticeOptions::kFallingNotes, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    PracticeOptions::SetNoteDisplay(c.shown);
    EXPECT_EQ(PracticeOptions::NoteDisplay(), c.shown);
    EXPECT_EQ(PracticeOptions::Switch(PracticeOptions::NOTE_VIEW), c.falling);
    EXPECT_EQ(PracticeOptions::Switch(PracticeOptions::STAFF_VIEW), c.staff);
  }
  engine::SettingsStore::Close();
}

}  // namespace
}  // namespace pianino
