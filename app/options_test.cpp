/*
 * Feeds argument lists to ParseOptions and checks which alternative comes back: Options with its
 * fields filled in, or the error text. The tests go through Parse, and four of them loop over
 * cases, with SCOPED_TRACE telling which one failed. Each call parses from scratch, so a case has
 * to carry the flags it depends on, such as --headless. Accepted input comes first; the last test
 * holds the refusals with their wording.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace pianino {
namespace {

// Lets a test write its arguments as a braced list, which the vector turns into the span
// ParseOptions takes. The vector holds views, so their text must live until the call returns; the
// result owns its strings and paths and can be kept.
std::variant<Options, std::string> Parse(std::vector<std::string_view> arguments) {
  return ParseOptions(arguments);
}

TEST(OptionsTest, ReadsEveryFlag) {
  // -h stands in the middle on purpose of coverage: flags after it, such as --audio-rate, are
  // still read, so asking for help does not end the parse.
  const auto parsed = Parse(
      {"--headless",  "--screen",       "800x600",   "--script",   "-",         "--frames",
       "5",           "--audio-out",    "a.wav",     "--data-dir", "d",         "--app-data",
       "r",           "--language",     "Russian",   "--region",   "RU",        "--seed",
       "42",          "--scene",        "UiGallery", "--fast",     "-h",        "--audio-rate",
       "44100",       "--audio-buffer", "512",       "--licenses", "--version", "--simulate-ads",
       "--safe-area", "44,21,712,579"});
  // The streamed text is evaluated only when the assertion fails, which is when the variant holds
  // the error; on success this std::get would throw.
  ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
  const Options& o = std::get<Options>(parsed);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.screenWidth, 800);
  EXPECT_EQ(o.screenHeight, 600);
  EXPECT_EQ(o.script, "-");
  EXPECT_EQ(o.frames, 5);
  EXPECT_EQ(o.audioOut, "a.wav");
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.appData, "r");
  EXPECT_EQ(o.language, "Russian");
  EXPECT_EQ(o.region, "RU");
  EXPECT_EQ(o.seed, 42u);
  // The name UiGallery is stored as its build index; the lookup by number is checked at the end of
  // this test.
  EXPECT_EQ(o.scene, 100);
  EXPECT_TRUE(o.fast);
  EXPECT_TRUE(o.help);
  EXPECT_TRUE(o.licenses);
  EXPECT_TRUE(o.version);
  EXPECT_EQ(o.audioRate, 44100);
  EXPECT_EQ(o.audioBuffer, 512);
  EXPECT_TRUE(o.simulateAds);
  // The rectangle has to fit the 800x600 of --screen: 44 + 712 = 756 is inside, and 21 + 579 = 600
  // ends exactly on the top edge, which is accepted.
  EXPECT_EQ(o.safeArea, (engine::Rect{44, 21, 712, 579}));
  EXPECT_FALSE(std::get<Options>(Parse({})).safeArea) << "the whole screen unless asked";
  EXPECT_FALSE(std::get<Options>(Parse({})).simulateAds) << "no ad content unless asked";
  // Parsed apart from the long list above, because --realtime-audio is refused together with
  // --audio-out.
  const auto realtime = Parse({"--headless", "--realtime-audio"});
  ASSERT_TRUE(std::holds_alternative<Options>(realtime)) << std::get<std::string>(realtime);
  EXPECT_TRUE(std::get<Options>(realtime).realtimeAudio);
  EXPECT_FALSE(std::get<Options>(Parse({"--headless"})).realtimeAudio) << "offline by default";
  const auto byIndex = Parse({"--scene", "1"});
  ASSERT_TRUE(std::holds_alternative<Options>(byIndex));
  EXPECT_EQ(std::get<Options>(byIndex).scene, 1);
}

TEST(OptionsTest, ImportTakesEveryFileGivenInTheWindowOrHeadless) {
  using Files = std::vector<std::filesystem::path>;
  struct Case {
    std::vector<std::string_view> arguments;
    Files imported, opened;  // by --import, and as plain arguments
  };
  // Order and duplicates are kept, so a.mid given twice is listed twice. --import takes just the
  // one word after it: in the fourth row b.mid is imported while a.mid and c d.mid count as plain
  // arguments. The 1 after --scene is that flag's value, not a file.
  const Case cases[] = {
      {{}, {}, {}},
      {{"--import", "song.mid"}, {"song.mid"}, {}},
      {{"--import", "a.mid", "--import", "b b.mid", "--import", "a.mid"},
       {"a.mid", "b b.mid", "a.mid"},
       {}},
      {{"a.mid", "--import", "b.mid", "c d.mid"}, {"b.mid"}, {"a.mid", "c d.mid"}},
      {{"--scene", "1", "a.mid"}, {}, {"a.mid"}},
  };
  for (const Case& c : cases) {
    for (const bool headless : {false, true}) {
      std::vector<std::string_view> arguments = c.arguments;
      if (headless) arguments.push_back("--headless");
      // The count includes the flag just added, so the row with two imports' worth of words reads
      // "2 window" and then "3 headless".
      SCOPED_TRACE(std::to_string(arguments.size()) + (headless ? " headless" : " window"));
      const auto parsed = Parse(arguments);
      ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
      EXPECT_EQ(std::get<Options>(parsed).importFiles, c.imported);
      EXPECT_EQ(std::get<Options>(parsed).openFiles, c.opened);
    }
  }
}

TEST(OptionsTest, LanguageByNameOrByItsIsoCode) {
  // A code ends up as the language's name. Case does not matter, a hyphen or an underscore may
  // separate the parts, and a region that makes no difference is dropped, as in pt-BR. Chinese
  // depends on the second part: bare zh is simplified, TW or Hant traditional.
  const std::pair<const char*, const char*> cases[] = {
      {"German", "German"},
      {"ru", "Russian"},
      {"de", "German"},
      {"ja", "Japanese"},
      {"ar", "Arabic"},
      {"cs", "Czech"},
      {"zh-TW", "ChineseTraditional"},
      {"zh_Hant", "ChineseTraditional"},
      {"zh", "ChineseSimplified"},
      {"zh-CN", "ChineseSimplified"},
      {"pt-BR", "Portuguese"},
      {"RU", "Russian"},
  };
  for (const auto& [given, language] : cases) {
    SCOPED_TRACE(given);
    const auto parsed = Parse({"--language", given});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<Options>(parsed).language, language);
  }
}

// Both bounds are inclusive; their neighbours 15 and 16385 are among the refusals below.
TEST(OptionsTest, AnAudioBufferAtEitherBoundIsTaken) {
  for (const int frames : {kMinAudioBuffer, kMaxAudioBuffer}) {
    SCOPED_TRACE(frames);
    const std::string value = std::to_string(frames);
    const auto parsed = Parse({"--audio-buffer", value});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<Options>(parsed).audioBuffer, frames);
  }
}

TEST(OptionsTest, RejectsWhatItCannotUseWithAMessageNamingTheFlag) {
  struct Case {
    std::vector<std::string_view> arguments;
    const char* error;
  };
  // Messages are compared whole, so a change to a bound, an example or the list of scenes has to
  // be repeated here. For the area past the screen, no --screen is given and the default 1920x1080
  // applies: 63 + 1017 = 1080 just fits, but 132 + 2076 = 2208 is wider than 1920.
  const Case cases[] = {
      {{"--bogus"}, "unknown flag --bogus"},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--headless", "--screen", "800"},
       "--screen wants WIDTHxHEIGHT in pixels, such as 1920x1080, not 800"},
      {{"--headless", "--seed", "-1"}, "--seed wants a whole number from 0 to 4294967295, not -1"},
      {{"--region", "USA"}, "--region wants a two-letter region code, such as US, not USA"},
      {{"--language", "Klingon"},
       "--language wants a language name or code, such as English, German, ja or zh-TW, not "
       "Klingon"},
      {{"--language", "xx"},
       "--language wants a language name or code, such as English, German, ja or zh-TW, not xx"},
      {{"--language", "hi"},  // a code the device knows, of a language the app has no name for
       "--language wants a language name or code, such as English, German, ja or zh-TW, not hi"},
      {{"--frames", "3"}, "--frames works only with --headless"},
      {{"--fast"}, "--fast works only with --headless"},
      {{"--realtime-audio"}, "--realtime-audio works only with --headless"},
      {{"--headless", "--realtime-audio", "--audio-out", "a.wav"},
       "--audio-out works only without --realtime-audio"},
      {{"--audio-rate", "0"}, "--audio-rate wants frames per second, not 0"},
      {{"--audio-buffer", "15"}, "--audio-buffer wants frames per block from 16 to 16384, not 15"},
      {{"--audio-buffer", "16385"},
       "--audio-buffer wants frames per block from 16 to 16384, not 16385"},
      {{"--audio-buffer", "100000000"},
       "--audio-buffer wants frames per block from 16 to 16384, not 100000000"},
      {{"--safe-area", "0,0,100"},
       "--safe-area wants X,Y,WIDTH,HEIGHT in pixels, such as 132,63,2076,1017, not 0,0,100"},
      {{"--safe-area", "0,0,100,0"},
       "--safe-area wants X,Y,WIDTH,HEIGHT in pixels, such as 132,63,2076,1017, not 0,0,100,0"},
      {{"--safe-area", "-1,0,100,100"},
       "--safe-area wants X,Y,WIDTH,HEIGHT in pixels, such as 132,63,2076,1017, not -1,0,100,100"},
      {{"--safe-area", "1,2,3,4,5"},
       "--safe-area wants X,Y,WIDTH,HEIGHT in pixels, such as 132,63,2076,1017, not 1,2,3,4,5"},
      {{"--headless", "--safe-area", "132,63,2076,1017"},
       "--safe-area reaches past the 1920x1080 screen"},
      {{"--scene", "Nowhere"},
       "--scene wants one of the scenes 0 SceneCustomCode, 1 SceneInstrument, 100 UiGallery, "
       "not Nowhere"},
      {{"--scene", "7"},
       "--scene wants one of the scenes 0 SceneCustomCode, 1 SceneInstrument, 100 UiGallery, "
       "not 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const auto parsed = Parse(c.arguments);
    // Stops the test if the arguments were accepted, since reading the message from Options would
    // throw.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
}

}  // namespace
}  // namespace pianino
