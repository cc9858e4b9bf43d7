/*
 * Tests the colour tag parser, the line layout and the Text component. The parser and layout tests
 * call their functions directly and look at the returned spans or surface pixels. The TextTest
 * cases run a whole engine instead: labels are placed on a canvas, Tick runs the draw phase, and
 * the render count, picture size or frame pixels are then checked. Sizes are compared with one
 * another or with the box, so no exact font metrics are written down.
 */
#include <gtest/gtest.h>

#include "engine/ui/internal/text_layout.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/testing/ui_scene.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// A closing tag returns to the enclosing colour, as the nested case shows with red, green, red. A
// tag with an unknown colour, without its partner or without an opening stays in the text letter
// for letter, in the base colour.
TEST(RichTextTest, ColourTagsColourTheirStretchAndTyposStayVisible) {
  const Color base = Color::White();
  const Color red = Color::Rgb(255, 0, 0);
  const Color green = Color::Rgb(0, 255, 0);
  struct Case {
    const char* text;
    std::vector<StyledSpan> expected;
  };
  const Case cases[] = {
      {"plain", {{"plain", base}}},
      {"a <color=#ff0000>b</color> c", {{"a ", base}, {"b", red}, {" c", base}}},
      {"<color=red>r<color=#00ff00>g</color>r</color>", {{"r", red}, {"g", green}, {"r", red}}},
      {"<color=\"red\">q</color>", {{"q", red}}},
      {"<color=#ff000080>half</color>", {{"half", Color::Rgb(255, 0, 0, 128)}}},
      {"<color=nonsense>x</color>", {{"<color=nonsense>x</color>", base}}},
      {"<color=red>unclosed", {{"<color=red>unclosed", base}}},
      {"stray</color>", {{"stray</color>", base}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseRichText(c.text, base), c.expected);
  }
}

TEST(TextLayoutTest, LinesBreakAtLineBreaksSpacesAndBetweenCjkCharacters) {
  // Gives the surface's height in pixels, not a number of lines, and 0 when there is no surface.
  // The checks below therefore use multiples of the height of a single line.
  const auto height = [](const char* text, int wrap) {
    SDL_Surface* surface = internal::RenderText({{text, Color::White()}}, {20, wrap});
    const int lines = surface == nullptr ? 0 : surface->h;
    SDL_FreeSurface(surface);
    return lines;
  };
  const int line = height("A", 0);
  ASSERT_GT(line, 0);
  EXPECT_EQ(height("one\ntwo", 0), 2 * line);
  EXPECT_EQ(height("one two three four", 0), line);
  // At 45 pixels no two of these words share a line, so four words make four lines.
  EXPECT_EQ(height("one two three four", 45), 4 * line);
  // Eight characters without a space: the expected four lines hold two characters each, so the
  // breaks must fall between characters.
  EXPECT_EQ(height("钢琴钢琴钢琴钢琴", 50), 4 * line);
  EXPECT_EQ(height("", 0), 0);
}

TEST(TextLayoutTest, RightToLeftLinesStackApartAndStartAtTheRight) {
  // A long Arabic line over a short one, left aligned.
  SDL_Surface* surface = internal::RenderText({{"مرحبا بكم في البيانو\nأهلا", Color::White()}},
                                              {24, 0, internal::HorizontalAlign::Left});
  ASSERT_NE(surface, nullptr);
  // The pitch is in bytes and a pixel takes four, hence the division; the top byte of the pixel is
  // its alpha.
  const auto inked = [&](int x, int y) {
    return (static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] >> 24) > 0;
  };
  // Bands of rows with ink: two lines that do not touch.
  int bands = 0;
  bool previous = false;
  // Counts the changes from an empty row to an inked one: empty, ink, ink, empty, ink makes two
  // bands. Lines that touched or overlapped would merge into one.
  for (int y = 0; y < surface->h; ++y) {
    bool row = false;
    for (int x = 0; x < surface->w && !row; ++x) row = inked(x, y);
    if (row && !previous) ++bands;
    previous = row;
  }
  EXPECT_EQ(bands, 2);
  // The short line's ink lies in the right half.
  int leftmost = surface->w;
  // With two stacked lines, the lower half of the surface belongs to the second, short one.
  for (int y = surface->h / 2; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      if (inked(x, y)) leftmost = std::min(leftmost, x);
    }
  }
  // Left alignment was asked for, yet a right-to-left line is expected to start at the right edge.
  EXPECT_GT(leftmost, surface->w / 2);
  SDL_FreeSurface(surface);
}

// Labels on a 320x200 canvas drawn by a hidden window's software renderer, which outlives the
// textures the labels own.
class TextTest : public ::testing::Test {
 protected:
  // A member of its own, so that its destructor runs at the point in the fixture's teardown that
  // the member order sets.
  struct HiddenWindow {
    HiddenWindow() {
      SDL_InitSubSystem(SDL_INIT_VIDEO);
      window = SDL_CreateWindow("text", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
      // A failed window leaves the renderer null, which SetUp turns into a test failure carrying
      // SDL's message.
      renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    }
    ~HiddenWindow() {
      SDL_DestroyRenderer(renderer);
      SDL_DestroyWindow(window);
    }
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
  };

  TextTest() : ui(window_.renderer, 320, 200), canvas(SceneObject::Create("canvas")) {
    canvas->AddComponent<UiRect>();
    canvas->AddComponent<Canvas>();
  }
  // Checked here because a fatal assertion cannot be used in a constructor, while in SetUp it
  // keeps the test body from running.
  void SetUp() override { ASSERT_NE(window_.renderer, nullptr) << SDL_GetError(); }
  // Runs before the fixture's members are destroyed, so the shutdown happens while the user
  // interface and the renderer still exist.
  void TearDown() override { engine.Shutdown(); }

  // A label of `size` canvas units in the middle of the canvas.
  Text* Label(const char* name, const char* words, Point size) {
    SceneObject* object = SceneObject::Create(name, &canvas->node());
    object->AddComponent<UiRect>()->Place({0.5f, 0.5f}, size);
    auto* text = object->AddComponent<Text>();
    text->text = words;
    return text;
  }

  // The order matters both ways: ui registers with the current engine and draws with the window's
  // renderer, so both must be made first, and destruction in reverse removes ui, then the engine,
  // then the window.
  HiddenWindow window_;
  Engine engine;
  UiSystem ui;
  SceneObject* canvas;
};

TEST_F(TextTest, AnUnchangedLabelIsNotRenderedAgain) {
  Text* text = Label("label", "Пианино", {320, 200});
  // The first tick renders the picture; the other two must find it by its key.
  for (int i = 0; i < 3; ++i) engine.Tick();
  EXPECT_EQ(text->renderCount(), 1);
  text->SetTint({1, 1, 1, 0.5f});  // a button state: drawn differently, not re-rendered
  engine.Tick();
  EXPECT_EQ(text->renderCount(), 1);
  text->text = "钢琴";
  engine.Tick();
  EXPECT_EQ(text->renderCount(), 2);

  // Something was drawn: some pixel of the frame is no longer the black background.
  SDL_Surface* frame = ui.ReadFrame();
  ASSERT_NE(frame, nullptr);
  const auto* pixels = static_cast<const Uint32*>(frame->pixels);
  bool inked = false;
  // The mask drops the alpha byte, since the background is opaque black and only the colour bytes
  // tell it from ink.
  for (int i = 0; i < frame->w * frame->h; ++i) inked = inked || (pixels[i] & 0xFFFFFF) != 0;
  EXPECT_TRUE(inked);
  SDL_FreeSurface(frame);
}

TEST_F(TextTest, ShrinkToFitLowersTheFontUntilTheTextFitsItsBox) {
  // Wrapping is off so that a long word can be made to fit only by lowering the font.
  const auto label = [&](const char* name, bool shrink, const char* words) {
    Text* text = Label(name, words, {120, 60});
    text->wrap = false;
    text->shrinkToFit = shrink;
    return text;
  };
  Text* fixed = label("fixed", false, "Enregistrements");
  Text* shrunk = label("shrunk", true, "Enregistrements");
  Text* short_ = label("short", true, "OK");
  Text* plain = label("plain", false, "OK");
  engine.Tick();
  EXPECT_GT(fixed->renderedWidth(), 120) << "the case needs a text too wide for its box";
  EXPECT_LE(shrunk->renderedWidth(), 120);
  // A lower bound as well, since a font reduced far too much would also pass the check against
  // 120.
  EXPECT_GT(shrunk->renderedWidth(), 80) << "only as small as it must be";
  EXPECT_EQ(short_->renderedWidth(), plain->renderedWidth()) << "never larger";
}

}  // namespace
}  // namespace engine
