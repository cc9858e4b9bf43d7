/*
 * Checks the script generator by its exact output and by its refusals. The first test compares the
 * whole text, so the order of screenshots, frames and copied lines matters as well as the counts.
 * The second feeds in scripts that cannot be timed or that film nothing.
 */
#include "tools/promo/film_script.h"

#include <gtest/gtest.h>

namespace promo {
namespace {

TEST(FilmScriptTest, FilmsAPictureEveryFewFramesAndKnowsTheFrameOfTheFirst) {
  auto made = MakeFilmScript({"frames 2", "click songs_open", "frames 3", "film 12",
                              "click \"parentMidiFiles/Ode to Joy\"", "film 6"},
                             "/shots", 4);
  ASSERT_TRUE(std::holds_alternative<FilmScript>(made)) << std::get<std::string>(made);
  const FilmScript& script = std::get<FilmScript>(made);
  // 2 + 3 frames; the click between them adds none.
  EXPECT_EQ(script.firstPictureFrame, 5);
  ASSERT_EQ(script.pictures.size(), 5u);  // 12 frames and 6, a picture every 4 (6 rounds up)
  // Numbering starts at 0 and runs on across film lines, so the fifth picture is 0004.
  EXPECT_EQ(script.pictures[4], "/shots/picture_0004.png");
  EXPECT_EQ(script.text,
            "frames 2\nclick songs_open\nframes 3\n"
            "screenshot \"/shots/picture_0000.png\"\nframes 4\n"
            "screenshot \"/shots/picture_0001.png\"\nframes 4\n"
            "screenshot \"/shots/picture_0002.png\"\nframes 4\n"
            "click \"parentMidiFiles/Ode to Joy\"\n"
            "screenshot \"/shots/picture_0003.png\"\nframes 4\n"
            "screenshot \"/shots/picture_0004.png\"\nframes 4\n"
            "quit\n");
}

TEST(FilmScriptTest, RefusesWhatWouldLoseTheFrameCount) {
  // Each case breaks one rule. With 4 frames per picture "film 1" rounds to (1 + 2) / 4 = 0
  // pictures, and the last case is valid line by line but has no film line.
  const struct {
    std::vector<std::string> lines;
    const char* problem;
  } cases[] = {
      {{"wait 0.3", "film 8"}, "use frames N"},
      {{"frames x", "film 8"}, "wants a number of frames"},
      {{"film 0.5"}, "wants a number of frames"},
      {{"film 1"}, "films no picture"},
      {{"click songs_open"}, "films nothing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.front());
    auto made = MakeFilmScript(c.lines, "/shots", 4);
    ASSERT_TRUE(std::holds_alternative<std::string>(made));
    // Matches a fragment, as the messages about a single line also quote that line.
    EXPECT_NE(std::get<std::string>(made).find(c.problem), std::string::npos)
        << std::get<std::string>(made);
  }
}

}  // namespace
}  // namespace promo
