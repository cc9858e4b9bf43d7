#pragma once
// DecodeWorker: the thread that reads one clip for a VideoPlayer. It opens the file, decodes the
// audio track whole, then keeps a few pictures decoded ahead of the player, starting the clip
// over (one more lap) at its end when it loops. The player takes what it needs on the main
// thread; the two share only the state below, under one lock.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/video/media_reader.h"

namespace engine::internal {

struct OpenedClip {
  MediaInfo info;
  ClipSamples audio;  // no frames when the clip has no audio track
};

// A picture of lap `lap` (0 for the first time through).
struct LapFrame {
  VideoFrame frame;
  int lap = 0;
};

class DecodeWorker {
 public:
  static constexpr std::size_t kFramesAhead = 4;

  // Starts the thread; `audioRate` is the rate the audio track is converted to.
  DecodeWorker(std::filesystem::path file, int audioRate, bool loop);
  // Stops the thread and waits for it.
  ~DecodeWorker();
  DecodeWorker(const DecodeWorker&) = delete;
  DecodeWorker& operator=(const DecodeWorker&) = delete;

  // ---- Main thread ----

  // The opened clip, or the error that stopped it, handed over once; none while the file is
  // still being opened. With `wait`, waits for the outcome.
  std::optional<Result<OpenedClip>> TakeOpened(bool wait);
  // The latest picture due at `time` of lap `lap`, dropping the due ones before it; none when
  // no new picture is due. With `wait`, first waits until the thread has decoded past that
  // point (or has ended), so that no due picture is missed.
  std::optional<LapFrame> TakeDue(int lap, double time, bool wait);
  // A failure after opening (a picture track that breaks midway), handed over once.
  std::optional<std::string> TakeError();
  // The thread is done: at the end of a clip that does not loop, or failed.
  bool ended() const;

 private:
  void Run(const std::filesystem::path& file, int audioRate);
  void Decode(MediaReader& reader);
  bool Due(const LapFrame& frame, int lap, double time) const;

  const bool loop_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  // Under mutex_.
  std::optional<Result<OpenedClip>> opened_;
  bool opened_taken_ = false;
  std::deque<LapFrame> frames_;
  std::optional<std::string> error_;
  bool ended_ = false;
  bool stopping_ = false;

  std::thread thread_;  // last, so that it starts once the rest is made
};

}  // namespace engine::internal
