#pragma once
// Mixer: sums the playing voices into the device's blocks and feeds the output taps.
//
// Two sides, two threads:
// - The main thread (one thread, the one that runs the frame loop) starts voices, changes
//   volumes, stops sources and registers taps. Every call goes to the audio thread at once
//   through a lock-free queue, so a voice started by an input event sounds in the next block the
//   device asks for, not at the next frame.
// - The audio thread (whichever thread the device renders on) calls Render. Render never
//   allocates, frees, waits or locks; finished voices go back to the main thread through a second
//   queue and are freed there, in Collect (every main-thread call collects first).
//
// Output is interleaved stereo float at sampleRate(). Clips at other rates are resampled with
// linear interpolation; mono clips feed both channels. Every gain change (volume, stop, pause)
// glides over kFadeSeconds instead of jumping; a voice starts at full gain, attack untouched.
// The sum then goes through the master limiter (internal/master_limiter.h), so that chords stay
// below full scale; the taps and the device get the same limited signal.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/audio/internal/master_limiter.h"
#include "engine/audio/internal/voice.h"
#include "engine/base/spsc_queue.h"

namespace engine {

// Called on the audio thread with each mixed block: `samples` interleaved values (frames *
// channels), after mixing, before the device gets them. A tap that writes into `data` changes
// what later taps and the device get. It may take a lock of its own; it must not call the mixer.
using AudioTap = std::function<void(float* data, int samples, int channels)>;
using AudioTapToken = std::uint64_t;  // 0 is never handed out

class Mixer {
 public:
  static constexpr int kChannels = 2;
  static constexpr int kMaxVoices = 256;         // voices sounding or fading at once
  static constexpr int kMaxTaps = 16;            // taps registered at once
  static constexpr double kFadeSeconds = 0.004;  // length of every gain glide

  // `pause` is read at every block: while it is set the output fades to silence and voices hold
  // their place; clearing it fades them back in where they were.
  Mixer(int sampleRate, const std::atomic<bool>& pause);
  // Main thread, once the device has stopped rendering.
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int sampleRate() const { return sample_rate_; }

  // ---- Main thread ----

  struct PlayRequest {
    std::shared_ptr<const ClipSamples> clip;
    SourceId source = 0;
    float volume = 1.0f;   // the source's volume, 0..1
    float scale = 1.0f;    // a one-shot's own volume scale
    bool primary = false;  // replaces (fades out) the source's previous primary voice
  };
  // Gives the voice's status, or null (with an error in the log) when there is no clip or
  // kMaxVoices are already playing.
  std::shared_ptr<const VoiceStatus> Play(PlayRequest request);
  // Applies from the next block, gliding; 0 fades the source's voices out but keeps them going.
  void SetVolume(SourceId source, float volume);
  // Fades out every voice of the source; they end once silent.
  void Stop(SourceId source);

  // Taps are called in the order they were added. Gives 0 (and logs) when kMaxTaps are in use.
  // A tap that only listens for sound (`needsSilence` false) lets a quiet mixer stop rendering;
  // one that keeps time by the blocks (a recorder) gets every block, silent or not.
  AudioTapToken AddTap(AudioTap tap, bool needsSilence = true);
  // Once this returns, the tap is not running and will not be called again: it waits for the
  // block in progress, if any, to end. Never call it from a tap.
  void RemoveTap(AudioTapToken token);

  // Frees the voices the audio thread has finished with.
  void Collect();
  // Voices started and not yet collected.
  int voiceCount() const { return voice_count_; }
  // Times a tap has thrown so far (the audio thread cannot log; the owner reports these).
  long tapFailures() const { return tap_failures_.load(std::memory_order_relaxed); }
  // Blocks rendered so far; any thread.
  std::uint64_t blocksRendered() const {
    return render_sequence_.load(std::memory_order_relaxed) / 2;
  }

  // ---- Audio thread ----

  // Fills `out` with `frames` interleaved stereo frames, limited, then runs the taps on it.
  void Render(float* out, int frames);
  // After a Render: every block until the next command would be silence that no tap needs (no
  // voice, no tap that needs silence, the limiter and master gain at rest).
  bool quiet() const;
  // Returns once a command is queued (a voice, a tap...) or `stop` is set and WakeWaiter called,
  // so that a device that keeps its own pace can sleep while quiet and render the next block at
  // once.
  void WaitForCommand(const std::atomic<bool>& stop);
  // Any thread: a WaitForCommand under way looks at its `stop` again.
  void WakeWaiter();

 private:
  enum class CommandKind : std::uint8_t { Play, SetVolume, Stop, AddTap, RemoveTap };
  struct Command {
    CommandKind kind;
    SourceId source = 0;
    float volume = 0.0f;
    internal::Voice* voice = nullptr;  // Play
    AudioTapToken tap_token = 0;       // AddTap, RemoveTap
    const AudioTap* tap = nullptr;     // AddTap
    bool needsSilence = true;          // AddTap
  };
  struct TapSlot {
    AudioTapToken token;
    const AudioTap* tap;
    bool needsSilence;
  };

  void Send(const Command& command);
  void Apply(const Command& command);
  void MixVoices(float* out, int frames);
  void ApplyMasterGain(float* out, int frames);
  void RunTaps(float* out, int frames);
  void Retire(int slot);

  const int sample_rate_;
  const int fade_frames_;
  const std::atomic<bool>& pause_;

  SpscQueue<Command> commands_;
  SpscQueue<internal::Voice*> finished_;
  // Odd while a block is being rendered; RemoveTap watches it.
  std::atomic<std::uint64_t> render_sequence_{0};
  std::atomic<long> tap_failures_{0};
  // Send notifies the audio thread through them when it waits in WaitForCommand.
  std::mutex wake_mutex_;
  std::condition_variable wake_;

  // Main thread.
  int voice_count_ = 0;
  AudioTapToken next_tap_token_ = 1;
  std::unordered_map<AudioTapToken, std::unique_ptr<AudioTap>> taps_;

  // Audio thread.
  internal::Voice* voices_[kMaxVoices] = {};
  int active_voices_ = 0;
  TapSlot tap_slots_[kMaxTaps] = {};
  int active_taps_ = 0;
  int taps_needing_silence_ = 0;
  internal::GainRamp master_;
  internal::MasterLimiter limiter_;
};

}  // namespace engine
