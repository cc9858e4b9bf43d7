/*
 * Turns the command line into an Options value or one message saying what is wrong with it. The
 * table kFlags drives both directions: ParseOptions looks a flag up there and calls its setter,
 * and Usage prints the same rows. Setters check one value at a time and know nothing of other
 * flags; rules that join several flags run after the whole line is read, so the order of flags
 * doesn't matter to them. Parsing stops at the first problem found.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include "app/help.h"
#include "app/scenes.h"
#include "engine/platform/device.h"
#include "localization/system_language.h"

namespace pianino {

namespace {

// Accepts text only if the number uses up all of it: "12" passes, while "12px", "", " 12" and
// "+12" give nothing. A value too large for Number is refused too, not clamped.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Splits at the first x, so "1920x1080" gives 1920 and 1080, while "1920x1080x2" fails because
// "1080x2" is no number. Zero and negative sides are refused.
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = ParseNumber<int>(text.substr(0, x));
  const auto height = ParseNumber<int>(text.substr(x + 1));
  if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  return std::pair{*width, *height};
}

// A language by its name (Russian) or by its ISO code, with or without a region, as a locale
// gives it (ru, zh-TW, pt_BR); Chinese is told apart by its region or script (zh-TW, zh-Hant).
std::optional<std::string> LanguageOf(std::string_view text) {
  // Names are tried first and kept as typed; what follows treats the text as a locale code.
  if (LanguageNamed(text)) return std::string(text);
  std::string locale(text);
  std::replace(locale.begin(), locale.end(), '-', '_');
  // Marks the end of the language part, or of the whole text when there is no underscore. Only
  // that part is lowered: "ZH-TW" becomes "zh_TW", its region left as typed.
  const auto code = locale.begin() + static_cast<long>(std::min(locale.find('_'), locale.size()));
  std::transform(locale.begin(), code, locale.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string language = engine::Device::LanguageOfLocale(locale);
  // The name for Unknown stands for a locale that wasn't recognised, so it is refused here and not
  // passed on as a language.
  if (language == NameOf(SystemLanguage::Unknown) || !LanguageNamed(language)) return std::nullopt;
  return language;
}

// X,Y,W,H in whole pixels: a corner at 0 or more and a size of 1 or more.
std::optional<engine::Rect> ParseArea(std::string_view text) {
  float numbers[4];
  for (int i = 0; i < 4; ++i) {
    // The first three numbers need a comma after them; the fourth takes all that is left, so a
    // fifth number makes it fail to parse.
    const std::size_t end = i < 3 ? text.find(',') : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    const auto number = ParseNumber<int>(text.substr(0, end));
    // The first two numbers are the corner and may be 0; the last two are the size and start at 1.
    if (!number || *number < (i < 2 ? 0 : 1)) return std::nullopt;
    numbers[i] = static_cast<float>(*number);
    // Drops the number and its comma: "132,63,2076,1017" leaves "63,2076,1017". After the last
    // number there is no comma to drop, and the min keeps the count within the text.
    text.remove_prefix(std::min(text.size(), end + 1));
  }
  return engine::Rect{numbers[0], numbers[1], numbers[2], numbers[3]};
}

// Stores a flag's value (empty for a switch), or says what it should have been.
using Problem = std::optional<std::string>;
using Setter = Problem (*)(Options&, std::string_view);

// Writes `into` on success alone, so a refused value leaves the default. `what` completes the
// sentence "wants ...", to which ParseOptions adds the flag's name in front and the value behind.
Problem Positive(std::string_view value, int& into, const char* what) {
  const auto number = ParseNumber<int>(value);
  if (!number || *number <= 0) return std::string("wants ") + what;
  into = *number;
  return std::nullopt;
}

// A block past the upper bound takes minutes to play out (and quitting waits for it); one below
// the lower asks the mixer for more blocks a second than it can give.
Problem AudioBuffer(Options& options, std::string_view value) {
  // The --audio-buffer row of kFlags spells the range out in its help text, so a change to these
  // constants needs the same change there.
  const auto frames = ParseNumber<int>(value);
  if (!frames || *frames < kMinAudioBuffer || *frames > kMaxAudioBuffer) {
    return "wants frames per block from " + std::to_string(kMinAudioBuffer) + " to " +
           std::to_string(kMaxAudioBuffer);
  }
  options.audioBuffer = *frames;
  return std::nullopt;
}

// A switch: given means on.
template <auto member>
Problem TurnOn(Options& options, std::string_view) {
  options.*member = true;
  return std::nullopt;
}

// A flag whose value is kept as it is given.
template <auto member>
Problem Keep(Options& options, std::string_view value) {
  options.*member = value;
  return std::nullopt;
}

// One row of the table. An empty `value` does more than shape the usage text: it tells
// ParseOptions not to take the next argument. `headlessOnly` is checked once all flags are read,
// not by the setter.
struct Flag {
  std::string_view name;
  std::string_view value;  // the value's placeholder in the usage text; empty for a switch
  bool headlessOnly;
  std::string_view help;  // a line break continues it on the next line of the usage text
  Setter set;
};

// The order here is the order of the usage text, and also decides which flag is named when several
// need --headless. A lookup takes the first row with a matching name, so names must be unique.
const Flag kFlags[] = {
    {"--help", "", false, "show this text", &TurnOn<&Options::help>},
    {"--licenses", "", false, "show the licences of what pianino ships, links and draws with",
     &TurnOn<&Options::licenses>},
    {"--version", "", false, "show the version", &TurnOn<&Options::version>},
    {"--headless", "", false,
     "run without a window: offscreen drawing, offline audio, a fixed\n"
     "1/60 s clock, frames in step with real time",
     &TurnOn<&Options::headless>},
    {"--fast", "", true, "headless: run frames back to back, as fast as they go",
     &TurnOn<&Options::fast>},
    {"--screen", "WxH", true, "headless screen size in pixels (default 1920x1080)",
     [](Options& o, std::string_view v) -> Problem {
       const auto size = ParseSize(v);
       if (!size) return "wants WIDTHxHEIGHT in pixels, such as 1920x1080";
       std::tie(o.screenWidth, o.screenHeight) = *size;
       return std::nullopt;
     }},
    {"--safe-area", "X,Y,W,H", false,
     "the part of the screen no notch covers, in pixels from its lower-left\n"
     "corner; in the window it keeps its margins as the window is resized",
     [](Options& o, std::string_view v) -> Problem {
       o.safeArea = ParseArea(v);
       if (!o.safeArea) return "wants X,Y,WIDTH,HEIGHT in pixels, such as 132,63,2076,1017";
       return std::nullopt;
     }},
    {"--script", "FILE|-", true,
     "headless commands to carry out, one a line; - reads standard input", &Keep<&Options::script>},
    {"--frames", "N", true, "headless: run N frames (before the script, if any)",
     [](Options& o, std::string_view v) -> Problem {
       // Unlike the flags that go through Positive, this one accepts 0.
       const auto n = ParseNumber<int>(v);
       if (!n || *n < 0) return "wants a number of frames";
       o.frames = *n;
       return std::nullopt;
     }},
    {"--audio-out", "FILE.wav", true, "headless: write everything the mixer played to FILE.wav",
     &Keep<&Options::audioOut>},
    {"--realtime-audio", "", true,
     "headless: mix on a thread of its own, paced in real time as a sound\n"
     "card, logging the blocks not ready in time (not with --audio-out)",
     &TurnOn<&Options::realtimeAudio>},
    {"--audio-rate", "HZ", false, "mixing rate (default 48000)",
     [](Options& o, std::string_view v) { return Positive(v, o.audioRate, "frames per second"); }},
    {"--audio-buffer", "N", false, "sound-card block in frames, 16 to 16384 (default 256)",
     &AudioBuffer},
    {"--startup-report", "", false,
     "window: at the first shown frame of the instrument screen, print when\n"
     "each phase of the start ran, in seconds since the process began",
     &TurnOn<&Options::startupReport>},
    {"--data-dir", "DIR", false, "private data folder (settings, recordings)",
     &Keep<&Options::dataDir>},
    {"--app-data", "DIR", false, "read-only data folder (configuration files)",
     &Keep<&Options::appData>},
    {"--language", "NAME", false,
     "system language by name or ISO code, such as English, Russian, ru or zh-TW",
     [](Options& o, std::string_view v) -> Problem {
       const std::optional<std::string> language = LanguageOf(v);
       if (!language) {
         return "wants a language name or code, such as English, German, ja or zh-TW";
       }
       o.language = *language;
       return std::nullopt;
     }},
    {"--region", "CC", false, "two-letter region code, such as US",
     [](Options& o, std::string_view v) -> Problem {
       if (v.size() != 2) return "wants a two-letter region code, such as US";
       o.region = v;
       return std::nullopt;
     }},
    {"--seed", "N", false, "seed for every random choice",
     [](Options& o, std::string_view v) -> Problem {
       // Parsed as unsigned 32-bit, so "-1" and 4294967296 are both refused, not wrapped round.
       const auto n = ParseNumber<std::uint32_t>(v);
       if (!n) return "wants a whole number from 0 to 4294967295";
       o.seed = *n;
       return std::nullopt;
     }},
    {"--scene", "NAME|INDEX", false, "start in this scene instead of scene 0",
     [](Options& o, std::string_view v) -> Problem {
       const std::optional<int> index = FindScene(v);
       if (!index) return "wants one of the scenes " + DescribeScenes();
       o.scene = *index;
       return std::nullopt;
     }},
    {"--import", "FILE.mid", false,
     "add a Standard MIDI File to the songs, then start; once per file, and\n"
     "a file imported before replaces its earlier import",
     [](Options& o, std::string_view v) -> Problem {
       // Appends, so the flag can be repeated; the flags that store a single value keep the last
       // one given.
       o.importFiles.emplace_back(v);
       return std::nullopt;
     }},
    {"--simulate-ads", "", false,
     "the ad plugin acts as a cooperative ad network: content always ready,\n"
     "banners shown, a 3 s stand-in for a video ad with the sound paused",
     &TurnOn<&Options::simulateAds>},
};

// Gives a pointer into kFlags, or null for an unknown name. ParseOptions relies on these pointers
// as the identity of a flag, so -h and --help count as the same one.
const Flag* FindFlag(std::string_view name) {
  if (name == "-h") name = "--help";
  const auto* flag = std::find_if(std::begin(kFlags), std::end(kFlags),
                                  [&](const Flag& f) { return f.name == name; });
  return flag == std::end(kFlags) ? nullptr : flag;
}

}  // namespace

// The message comes back without the program's name or the usage text, which main prints around
// it.
std::variant<Options, std::string> ParseOptions(std::span<const std::string_view> arguments) {
  Options options;
  std::set<const Flag*> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view name = arguments[i];
    // Files opened with the program, as a file manager or the desktop entry's %F passes them.
    if (!name.starts_with('-')) {
      // Anything without a leading dash lands here, in the order given, unless a flag before it
      // has taken it as its value.
      options.openFiles.emplace_back(name);
      continue;
    }
    const Flag* flag = FindFlag(name);
    if (flag == nullptr) return "unknown flag " + std::string(name);
    given.insert(flag);
    std::string_view value;
    if (!flag->value.empty()) {
      if (i + 1 == arguments.size()) return std::string(name) + " needs a value";
      // Advancing `i` keeps the value from being read as an argument of its own. It may begin with
      // a dash, which is what lets "--script -" name standard input.
      value = arguments[++i];
    }
    // Builds the full sentence from the setter's part: "--frames -5" gives "--frames wants a
    // number of frames, not -5".
    if (auto problem = flag->set(options, value)) {
      return std::string(name) + " " + *problem + ", not " + std::string(value);
    }
  }
  // Waits for the end of the loop because --screen may come after --safe-area. The area
  // 132,63,2076,1017 reaches 2208 across and 1080 up, so it is refused on the default 1920x1080
  // screen but fits one 2208 wide. Without --headless there is no such fixed size to compare with.
  if (options.headless && options.safeArea &&
      (options.safeArea->xMax() > options.screenWidth ||
       options.safeArea->yMax() > options.screenHeight)) {
    return "--safe-area reaches past the " + std::to_string(options.screenWidth) + "x" +
           std::to_string(options.screenHeight) + " screen";
  }
  if (options.realtimeAudio && !options.audioOut.empty()) {
    return "--audio-out works only without --realtime-audio";
  }
  if (!options.headless) {
    for (const Flag& flag : kFlags) {
      // `given` holds addresses of rows, so the loop must go by reference; a copied row would
      // never be found. "--fast" alone fails here, while "--fast --headless" passes in either
      // order.
      if (flag.headlessOnly && given.contains(&flag)) {
        return std::string(flag.name) + " works only with --headless";
      }
    }
  }
  return options;
}

std::string Usage() {
  std::string text =
      "Usage: pianino [--headless] [flags] [FILE.mid...]\n\n"
      "Each FILE.mid is imported as with --import, and the songs panel opens on the first.\n\n"
      "Options:\n";
  for (const Flag& flag : kFlags) {
    // The head is the flag and its placeholder, as in "--screen WxH"; a switch gets no trailing
    // space.
    const std::string head =
        std::string(flag.name) + (flag.value.empty() ? "" : " ") + std::string(flag.value);
    text += HelpLine(head, flag.help);
  }
  return text;
}

}  // namespace pianino
