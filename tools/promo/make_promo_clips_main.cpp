// make_promo_clips: films the app's songs, chords and recordings features headless and writes
// one short clip of each, for the cross-promotion window.
//
//   make_promo_clips <pianino> <output folder>
//
// Each feature runs as pianino --headless --fast --scene 1 with a script of screenshots
// (features.h); its screenshots and mixed sound become <output folder>/<feature>.mkv. Prints each
// clip's length and size.
#include <SDL.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <variant>

#include "tools/promo/clip_assembly.h"
#include "tools/promo/features.h"
#include "tools/promo/film_script.h"
#include "tools/promo/headless_run.h"

namespace {

constexpr int kFramesPerPicture = 4;  // 15 pictures per second from the run's 60 frames
constexpr const char* kScreen = "960x540";
constexpr const char* kSeed = "7";

engine::Result<void> Film(const std::filesystem::path& program, const promo::Feature& feature,
                          const std::filesystem::path& work, const std::filesystem::path& clip) {
  std::filesystem::create_directories(work / "data");
  auto made = promo::MakeFilmScript(feature.lines, work, kFramesPerPicture);
  if (const auto* problem = std::get_if<std::string>(&made)) {
    return engine::Error{engine::Error::Category::Internal, feature.name + ": " + *problem};
  }
  const promo::FilmScript& script = std::get<promo::FilmScript>(made);
  std::ofstream(work / "script.txt") << script.text;
  const std::filesystem::path sound = work / "sound.wav";
  engine::Result<void> ran =
      promo::RunToEnd(program,
                      {"--headless", "--fast", "--scene", "1", "--screen", kScreen, "--seed", kSeed,
                       "--data-dir", (work / "data").string(), "--audio-out", sound.string(),
                       "--script", (work / "script.txt").string()},
                      work / "run.log");
  if (!ran) return ran;
  return promo::AssembleClip({.pictures = script.pictures,
                              .sound = sound,
                              .firstPictureFrame = script.firstPictureFrame,
                              .framesPerPicture = kFramesPerPicture},
                             clip);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <pianino> <output folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path program = argv[1], output = argv[2];
  std::string pattern = std::filesystem::temp_directory_path() / "pianino-promo-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("cannot make a working folder");
    return 1;
  }
  const std::filesystem::path work = pattern;
  std::filesystem::create_directories(output);
  int failures = 0;
  for (const promo::Feature& feature : promo::Features()) {
    const std::filesystem::path clip = output / (feature.name + ".mkv");
    engine::Result<void> filmed = Film(program, feature, work / feature.name, clip);
    if (!filmed) {
      std::fprintf(stderr, "%s: %s\n", feature.name.c_str(), filmed.error().message.c_str());
      ++failures;
      continue;
    }
    std::printf("%s: %ju bytes\n", clip.string().c_str(),
                static_cast<std::uintmax_t>(std::filesystem::file_size(clip)));
  }
  // The working folder stays when something failed, for its run logs.
  if (failures == 0) std::filesystem::remove_all(work);
  return failures == 0 ? 0 : 1;
}
