#pragma once
// The command line of pianino: what each flag means, parsed into Options.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/ui/geometry.h"

namespace pianino {

// The sound-card block --audio-buffer accepts, in frames.
inline constexpr int kMinAudioBuffer = 16;
inline constexpr int kMaxAudioBuffer = 16384;

// A page mixes on the browser's main thread, where blocks of 256 frames underrun a dozen times
// in 20 s and blocks of 1024 about once.
#ifdef __EMSCRIPTEN__
inline constexpr int kDefaultAudioBuffer = 1024;
#else
inline constexpr int kDefaultAudioBuffer = 256;
#endif

struct Options {
  bool help = false;
  bool licenses = false;
  bool version = false;
  bool headless = false;
  bool fast = false;       // headless: frames back to back instead of in step with real time
  int screenWidth = 1920;  // pixels, headless only
  int screenHeight = 1080;
  // Pixels from the lower-left corner that no notch covers; the whole screen when not given.
  std::optional<engine::Rect> safeArea;
  std::optional<std::string> script;      // a file, or "-" for standard input
  std::optional<int> frames;              // frames to run before the script
  std::filesystem::path audioOut;         // WAV of everything mixed, headless only
  bool realtimeAudio = false;             // headless: the null device's own paced thread mixes
  int audioRate = 48000;                  // frames per second
  int audioBuffer = kDefaultAudioBuffer;  // frames per device block: window, --realtime-audio
  bool startupReport = false;             // window only
  std::filesystem::path dataDir;          // private data folder; empty: the default
  std::filesystem::path appData;          // read-only data folder; empty: the one shipped
  std::string language;                   // overrides the locale's
  std::string region;
  std::optional<std::uint32_t> seed;
  int scene = 0;  // build index of the first scene
  // Standard MIDI Files to add to the songs at start, in the order given.
  std::vector<std::filesystem::path> importFiles;
  bool simulateAds = false;  // the desktop ad plugin acts as a cooperative ad network
};

// Options, or a one-line error naming the flag and what it wants. Everything a flag names that
// can be checked without opening anything (a scene's name) is checked here.
std::variant<Options, std::string> ParseOptions(std::span<const std::string_view> arguments);
// The flags, one a line with what each does.
std::string Usage();

}  // namespace pianino
