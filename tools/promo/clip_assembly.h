#pragma once
// Puts a filmed run together: its screenshots as the pictures, and the stretch of the run's
// mixed sound that played while they were taken.

#include <filesystem>
#include <vector>

#include "engine/base/result.h"

namespace promo {

struct ClipPlan {
  std::vector<std::filesystem::path> pictures;  // PNG screenshots, one per picture
  std::filesystem::path sound;                  // WAV of everything the run mixed, from frame 0
  int firstPictureFrame = 0;                    // the run's frame (1/60 s) of the first picture
  int framesPerPicture = 4;                     // run frames between pictures
  int width = 320, height = 180;                // of the clip; the screenshots are scaled
  int quality = 6;                              // MPEG-4 quantiser, 2..31
};

// Writes the clip to `file`; errors name the screenshot or sound file at fault.
engine::Result<void> AssembleClip(const ClipPlan& plan, const std::filesystem::path& file);

}  // namespace promo
