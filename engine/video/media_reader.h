#pragma once
// MediaReader: one clip file opened with FFmpeg, read by one thread at a time (the player's
// decoding thread); a page has no FFmpeg, and opens none yet. Pictures come out as RGBA surfaces at
// the clip's own size, the audio track as interleaved stereo float at the rate asked for.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/audio/clip.h"
#include "engine/base/result.h"
#ifndef __EMSCRIPTEN__
#include "engine/video/internal/av_handles.h"
#endif

namespace engine {

struct SurfaceFreer {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceFreer>;

struct VideoFrame {
  SurfaceHandle pixels;  // SDL_PIXELFORMAT_RGBA32
  double time = 0.0;     // seconds from the start of the clip
};

struct MediaInfo {
  int width = 0, height = 0;  // pixels
  double frameRate = 0.0;     // pictures per second, as the file states it
  double duration = 0.0;      // seconds; 0 when the file does not say
  bool hasAudio = false;
};

class MediaReader {
 public:
  // Errors name the file and what is wrong with it.
  static Result<std::unique_ptr<MediaReader>> Open(const std::filesystem::path& file);

  const MediaInfo& info() const { return info_; }

  // The whole audio track (the clips are seconds long, and the mixer plays clips held in
  // memory). Reads the file through, so that a file cut short is found before anything plays,
  // and rewinds it.
  Result<ClipSamples> DecodeAudio(int rate);
  // The next picture, or none at the end of the clip.
  Result<std::optional<VideoFrame>> NextFrame();
  // Back to the first picture.
  Result<void> Rewind();

 private:
#ifndef __EMSCRIPTEN__
  struct Track {
    int index = -1;
    AVStream* stream = nullptr;
    internal::CodecHandle codec;
    bool draining = false;  // the file is read through; the decoder gives what it holds
  };

  MediaReader(std::filesystem::path file, internal::InputHandle input) noexcept;
  Result<bool> OpenTrack(AVMediaType type, Track& track);
  // The next decoded frame of the track into frame_; false at its end.
  Result<bool> Receive(Track& track);
  double Seconds(const Track& track, std::int64_t timestamp) const;
  Error Broken(const std::string& what) const;
  Result<VideoFrame> Convert();

  std::filesystem::path file_;
  internal::InputHandle input_;
  MediaInfo info_;
  Track video_, audio_;
  internal::FrameHandle frame_;
  internal::PacketHandle packet_;
  internal::ScalerHandle scaler_;
  std::int64_t origin_ = 0;  // AV_TIME_BASE units, the file's start time
  double read_end_ = 0.0;    // seconds, the furthest end of a packet read since the start
#else
  // A page has no FFmpeg: no file opens (web/media_reader.cpp).
  MediaInfo info_;
#endif
};

}  // namespace engine
