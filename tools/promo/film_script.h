#pragma once
// A headless script that films the app: the lines of a feature's demonstration, where the
// pseudo-command "film N" stands for N frames with a screenshot every few of them. Time in the
// script passes only through "frames N" and "film N", so that the first picture's frame, and with
// it where the clip's sound starts in the run's audio, is known.

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace promo {

struct FilmScript {
  std::string text;                             // for pianino --script
  std::vector<std::filesystem::path> pictures;  // the screenshots it takes, in order
  int firstPictureFrame = 0;                    // frames run before the first screenshot
};

// `framesPerPicture` frames of 1/60 s between screenshots (a film's length is rounded to a whole
// number of them); the pictures go into `folder`. Gives what is wrong with a line ("wait", a film
// shorter than one picture) instead of a script.
std::variant<FilmScript, std::string> MakeFilmScript(const std::vector<std::string>& lines,
                                                     const std::filesystem::path& folder,
                                                     int framesPerPicture);

}  // namespace promo
