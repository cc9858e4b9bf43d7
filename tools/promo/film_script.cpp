/*
 * Translates a demonstration into a plain headless script while counting the frames that pass.
 * Lines go through in order: waits are refused, frame counts are copied and added up, film lines
 * unfold into screenshot and frame pairs, and the rest is copied as taking no time. The running
 * count at the first screenshot is what later aligns the sound with the pictures.
 */
#include "tools/promo/film_script.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

namespace promo {
namespace {

// The frame count after `command ` on a line that starts with it (-1 when it is not a count), or
// none for a line of another command.
std::optional<int> FrameCount(std::string_view line, std::string_view command) {
  // The trailing space belongs to the match, so a longer word that merely begins with the command
  // does not count.
  if (line.substr(0, command.size() + 1) != std::string(command) + " ") return std::nullopt;
  std::string_view rest = line.substr(command.size() + 1);
  int value = -1;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  // The number must use up the whole line: for "0.5" parsing stops at the point, which gives -1.
  if (error != std::errc() || end != rest.data() + rest.size() || value < 0) return -1;
  return value;
}

}  // namespace

std::variant<FilmScript, std::string> MakeFilmScript(const std::vector<std::string>& lines,
                                                     const std::filesystem::path& folder,
                                                     int framesPerPicture) {
  FilmScript script;
  int frame = 0;
  for (const std::string& line : lines) {
    if (line.rfind("wait", 0) == 0) {
      return "\"" + line + "\": use frames N or film N, which count frames exactly";
    }
    if (std::optional<int> frames = FrameCount(line, "frames")) {
      if (*frames < 0) return "\"" + line + "\": wants a number of frames";
      frame += *frames;
      script.text += line + "\n";
      continue;
    }
    std::optional<int> filmed = FrameCount(line, "film");
    if (!filmed) {
      script.text += line + "\n";
      continue;
    }
    // Rounds to the nearest picture, halves up: with 4 frames per picture, 12 gives 3, 6 gives 2
    // and 1 gives 0.
    const int pictures = (*filmed + framesPerPicture / 2) / framesPerPicture;
    // Tested before the zero case, since -1 can round to no pictures too and would get the wrong
    // message.
    if (*filmed < 0) return "\"" + line + "\": wants a number of frames";
    if (pictures == 0) return "\"" + line + "\": films no picture";
    for (int i = 0; i < pictures; ++i) {
      // Taken before this picture's own frames are added, so it counts just what ran earlier.
      if (script.pictures.empty()) script.firstPictureFrame = frame;
      char name[32];
      std::snprintf(name, sizeof name, "picture_%04zu.png", script.pictures.size());
      script.pictures.push_back(folder / name);
      script.text += "screenshot \"" + script.pictures.back().string() + "\"\n";
      script.text += "frames " + std::to_string(framesPerPicture) + "\n";
      // Must match the "frames" line written above, or the count drifts from the run.
      frame += framesPerPicture;
    }
  }
  if (script.pictures.empty()) return "the script films nothing: add a line film N";
  script.text += "quit\n";
  return script;
}

}  // namespace promo
