#pragma once
// VideoClip: a video file the players play (Matroska, MP4, WebM: whatever FFmpeg reads), with
// one picture track and at most one audio track. Opening is left to the player, off the main
// thread.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct VideoClip {
  std::string name;
  std::filesystem::path file;

  // The clip takes the file's name without its extension.
  static std::shared_ptr<VideoClip> FromFile(std::filesystem::path file) {
    auto clip = std::make_shared<VideoClip>();
    clip->name = file.stem().string();
    clip->file = std::move(file);
    return clip;
  }
};

}  // namespace engine
