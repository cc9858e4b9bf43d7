#include "app/options.h"

#include <charconv>
#include <functional>
#include <map>
#include <set>

namespace pianino {

namespace {

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = ParseNumber<int>(text.substr(0, x));
  const auto height = ParseNumber<int>(text.substr(x + 1));
  if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  return std::pair{*width, *height};
}

// A flag with a value: stores it, or says what it should have been.
using Setter = std::function<std::optional<std::string>(Options&, std::string_view)>;

std::optional<std::string> Positive(std::string_view value, int& into, const char* what) {
  const auto number = ParseNumber<int>(value);
  if (!number || *number <= 0) return std::string("wants ") + what;
  into = *number;
  return std::nullopt;
}

const std::map<std::string_view, Setter>& ValueFlags() {
  static const std::map<std::string_view, Setter> flags{
      {"--screen",
       [](Options& o, std::string_view v) -> std::optional<std::string> {
         const auto size = ParseSize(v);
         if (!size) return "wants WIDTHxHEIGHT in pixels, such as 1920x1080";
         std::tie(o.screenWidth, o.screenHeight) = *size;
         return std::nullopt;
       }},
      {"--script",
       [](Options& o, std::string_view v) -> std::optional<std::string> {
         o.script = std::string(v);
         return std::nullopt;
       }},
      {"--frames",
       [](Options& o, std::string_view v) -> std::optional<std::string> {
         const auto n = ParseNumber<int>(v);
         if (!n || *n < 0) return "wants a number of frames";
         o.frames = *n;
         return std::nullopt;
       }},
      {"--audio-out",
       [](Options& o, std::string_view v) -> std::optional<std::string> {
         o.audioOut = v;
         return std::nullopt;
       }},
      {"--audio-rate",
       [](Options& o, std::string_view v) {
         return Positive(v, o.audioRate, "frames per second");
       }},
      {"--audio-buffer",
       [](Options& o, std::string_view v) {
         return Positive(v, o.audioBuffer, "frames per block");
       }},
      {"--data-dir",
       [](Options& o, std::string_view v) -> std::optional<std::string> {
         o.dataDir = v;
         return std::nullopt;
       }},
      {"--app-data",
       [](Options& o, std::string_view v) -> std::optional<std::string> {
         o.appData = v;
         return std::nullopt;
       }},
      {"--language",
       [](Options& o, std::string_view v) -> std::optional<std::string> {
         o.language = v;
         return std::nullopt;
       }},
      {"--region",
       [](Options& o, std::string_view v) -> std::optional<std::string> {
         if (v.size() != 2) return "wants a two-letter region code, such as US";
         o.region = v;
         return std::nullopt;
       }},
      {"--seed",
       [](Options& o, std::string_view v) -> std::optional<std::string> {
         const auto n = ParseNumber<std::uint32_t>(v);
         if (!n) return "wants a whole number from 0 to 4294967295";
         o.seed = *n;
         return std::nullopt;
       }},
      {"--scene",
       [](Options& o, std::string_view v) -> std::optional<std::string> {
         o.scene = v;
         return std::nullopt;
       }},
  };
  return flags;
}

constexpr std::string_view kHeadlessOnly[] = {"--screen", "--script", "--frames", "--audio-out",
                                              "--fast"};

}  // namespace

std::variant<Options, std::string> ParseOptions(std::span<const std::string_view> arguments) {
  Options options;
  std::set<std::string_view> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view flag = arguments[i];
    if (flag == "--help" || flag == "-h") {
      options.help = true;
      continue;
    }
    if (flag == "--headless") {
      options.headless = true;
      continue;
    }
    if (flag == "--fast") {
      options.fast = true;
      given.insert(flag);
      continue;
    }
    const auto setter = ValueFlags().find(flag);
    if (setter == ValueFlags().end()) return "unknown flag " + std::string(flag);
    if (i + 1 == arguments.size()) return std::string(flag) + " needs a value";
    given.insert(setter->first);
    if (auto problem = setter->second(options, arguments[++i])) {
      return std::string(flag) + " " + *problem + ", not " + std::string(arguments[i]);
    }
  }
  if (!options.headless) {
    for (std::string_view flag : kHeadlessOnly) {
      if (given.contains(flag)) return std::string(flag) + " works only with --headless";
    }
  }
  return options;
}

std::string Usage() {
  return R"(usage: pianino [--headless] [flags]

  --help                 show this text
  --headless             run without a window: offscreen drawing, offline audio, a fixed
                         1/60 s clock, frames in step with real time
  --fast                 headless: run frames back to back, as fast as they go
  --screen WxH           headless screen size in pixels (default 1920x1080)
  --script FILE|-        headless commands to carry out, one a line; - reads standard input
  --frames N             headless: run N frames (before the script, if any)
  --audio-out FILE.wav   headless: write everything the mixer played to FILE.wav
  --audio-rate HZ        mixing rate (default 48000)
  --audio-buffer N       sound-card block in frames (default 256)
  --data-dir DIR         private data folder (settings, recordings)
  --app-data DIR         read-only data folder (configuration files)
  --language NAME        system language, such as English or Russian
  --region CC            two-letter region code, such as US
  --seed N               seed for every random choice
  --scene NAME|INDEX     start in this scene instead of scene 0
)";
}

}  // namespace pianino
