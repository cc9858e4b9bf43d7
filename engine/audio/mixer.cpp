/*
 * Mixes playing voices into stereo blocks, with control split between a main thread and an audio
 * thread joined by two queues. Main-thread calls turn into commands; Render applies those waiting
 * in order, sums the voices, applies the pause gain and the limiter, then runs the taps. A voice
 * travels as a raw pointer: Play gives it up to the command queue, the audio thread holds it while
 * it sounds, and Retire sends it back for Collect to free. An odd render_sequence_ marks a block
 * in progress, which lets RemoveTap free a tap without a lock.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/audio/internal/voice_render.h"
#include "engine/core/main_thread.h"
#include "engine/platform/log.h"

namespace engine {

namespace {
// Commands waiting for the audio thread; the queue grows (on the main thread) if the device
// stalls, so a command is never dropped.
constexpr std::size_t kCommandCapacity = 1024;
}  // namespace

// The fade is at least one frame long: 48000 Hz gives 192 frames, but a rate of 100 would round
// 0.4 down to 0. pause is kept by reference, so it must stay alive for as long as blocks are
// rendered.
Mixer::Mixer(int sampleRate, const std::atomic<bool>& pause)
    : sample_rate_(sampleRate),
      fade_frames_(std::max(1, static_cast<int>(std::lround(sampleRate * kFadeSeconds)))),
      pause_(pause),
      commands_(kCommandCapacity),
      // Room for every voice that can exist, so handing one back never fails or allocates.
      finished_(kMaxVoices),
      limiter_(sampleRate) {}

// Each voice is in one of three places, a waiting command, voices_ or finished_, so emptying all
// three frees each once. Commands other than Play carry a null voice, which delete ignores.
// Rendering must have stopped, because this reads the audio thread's end of commands_.
Mixer::~Mixer() {
  Command command;
  while (commands_.try_dequeue(command)) delete command.voice;
  for (int i = 0; i < active_voices_; ++i) delete voices_[i];
  Collect();
}

void Mixer::Send(const Command& command) {
  Collect();
  commands_.enqueue(command);
  // Taking the lock orders the command before a waiter's look at the queue, or after its wait
  // began.
  { const std::lock_guard lock(wake_mutex_); }
  wake_.notify_one();
}

std::shared_ptr<const VoiceStatus> Mixer::Play(PlayRequest request) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (request.clip == nullptr || request.clip->frames <= 0) {
    Log::Error("Mixer.Play: there is no clip to play");
    return nullptr;
  }
  Collect();
  if (voice_count_ >= kMaxVoices) {
    Log::Error("Mixer.Play: " + std::to_string(kMaxVoices) +
               " voices are already playing; stop some before starting more");
    return nullptr;
  }
  auto voice = std::make_unique<internal::Voice>();
  // Clip frames per output frame in 32.32: 44100 Hz into 48000 gives 0.91875 * 2^32, rounded to
  // 3946001203. Equal rates give exactly kOneFrame, which MixVoice tests for to skip
  // interpolation.
  voice->step = static_cast<std::uint64_t>(std::llround(
      static_cast<double>(request.clip->frequency) * internal::kOneFrame / sample_rate_));
  voice->clip = std::move(request.clip);
  voice->status = std::make_shared<VoiceStatus>();
  voice->source = request.source;
  voice->primary = request.primary;
  voice->scale = request.scale;
  // Value and target are set together, so the voice begins at its gain with no glide.
  voice->gain.value = voice->gain.target = request.volume * request.scale;
  // Copied while the unique_ptr still holds the voice; release() below empties it.
  std::shared_ptr<const VoiceStatus> status = voice->status;
  ++voice_count_;
  Send({.kind = CommandKind::Play, .source = request.source, .voice = voice.release()});
  return status;
}

void Mixer::SetVolume(SourceId source, float volume) {
  PIANINO_ASSERT_MAIN_THREAD();
  Send({.kind = CommandKind::SetVolume, .source = source, .volume = volume});
}

void Mixer::Stop(SourceId source) {
  PIANINO_ASSERT_MAIN_THREAD();
  Send({.kind = CommandKind::Stop, .source = source});
}

AudioTapToken Mixer::AddTap(AudioTap tap, bool needsSilence) {
  PIANINO_ASSERT_MAIN_THREAD();
  // taps_ can stand in for the audio thread's slot count: a tap leaves the map only after its
  // RemoveTap is queued, and commands apply in order, so tap_slots_ has a free slot when this
  // AddTap arrives.
  if (taps_.size() >= kMaxTaps) {
    Log::Error("Mixer.AddTap: " + std::to_string(kMaxTaps) +
               " output taps are already registered; remove one first");
    return 0;
  }
  const AudioTapToken token = next_tap_token_++;
  auto& stored = taps_[token] = std::make_unique<AudioTap>(std::move(tap));
  Send({.kind = CommandKind::AddTap,
        .tap_token = token,
        .tap = stored.get(),
        .needsSilence = needsSilence});
  return token;
}

void Mixer::RemoveTap(AudioTapToken token) {
  PIANINO_ASSERT_MAIN_THREAD();
  const auto found = taps_.find(token);
  if (found == taps_.end()) return;
  Send({.kind = CommandKind::RemoveTap, .tap_token = token});
  // Pairs with the fence in Render: either that block began after the command was queued and
  // takes it before any tap runs, or it is seen in progress here and waited for.
  std::atomic_thread_fence(std::memory_order_seq_cst);
  const std::uint64_t sequence = render_sequence_.load(std::memory_order_acquire);
  // Waits for the number to change, not to become even. If 7 is seen, 8 or anything later will do,
  // since block 9 takes the removal before running its taps; waiting for an even value could miss
  // the gap between blocks.
  if (sequence % 2 == 1) {
    while (render_sequence_.load(std::memory_order_acquire) == sequence) std::this_thread::yield();
  }
  taps_.erase(found);
}

// The only place voice_count_ goes down, so a voice counts from Play until it is freed here,
// including its time in either queue. That is what lets one limit bound both voices_ and
// finished_.
void Mixer::Collect() {
  PIANINO_ASSERT_MAIN_THREAD();
  internal::Voice* voice = nullptr;
  while (finished_.try_dequeue(voice)) {
    delete voice;
    --voice_count_;
  }
}

void Mixer::Apply(const Command& command) {
  switch (command.kind) {
    case CommandKind::Play:
      // Runs before the new voice is stored, so it cannot fade itself. One-shots of the same
      // source play on.
      if (command.voice->primary) {
        for (int i = 0; i < active_voices_; ++i) {
          internal::Voice& other = *voices_[i];
          if (other.source == command.source && other.primary && !other.stopping) {
            other.stopping = true;
            other.gain.GlideTo(0.0f, fade_frames_);
          }
        }
      }
      voices_[active_voices_++] = command.voice;  // voice_count_ keeps this within kMaxVoices
      break;
    case CommandKind::SetVolume:
      for (int i = 0; i < active_voices_; ++i) {
        internal::Voice& voice = *voices_[i];
        // A stopping voice is left alone, as a new target would lift it out of its fade and it
        // might never fall silent and end.
        if (voice.source == command.source && !voice.stopping) {
          voice.gain.GlideTo(command.volume * voice.scale, fade_frames_);
        }
      }
      break;
    case CommandKind::Stop:
      for (int i = 0; i < active_voices_; ++i) {
        internal::Voice& voice = *voices_[i];
        if (voice.source == command.source && !voice.stopping) {
          voice.stopping = true;
          voice.gain.GlideTo(0.0f, fade_frames_);
        }
      }
      break;
    case CommandKind::AddTap:
      tap_slots_[active_taps_++] = {command.tap_token, command.tap, command.needsSilence};
      taps_needing_silence_ += command.needsSilence;
      break;
    case CommandKind::RemoveTap: {
      const auto end = tap_slots_ + active_taps_;
      const auto found = std::find_if(
          tap_slots_, end, [&](const TapSlot& slot) { return slot.token == command.tap_token; });
      if (found == end) break;
      // Read before the copy below overwrites this slot. The later taps shift down one place,
      // which keeps their calling order.
      taps_needing_silence_ -= found->needsSilence;
      std::copy(found + 1, end, found);
      --active_taps_;
      break;
    }
  }
}

// Marks the voice ended before queueing it, because the main thread may free it as soon as it is
// in finished_. The last voice takes over the slot, so voice order is not kept and MixVoices must
// look at the same index again.
void Mixer::Retire(int slot) {
  internal::Voice* voice = voices_[slot];
  voice->status->ended.store(true, std::memory_order_release);
  voices_[slot] = voices_[--active_voices_];
  // Cannot fail: the queue has room for every voice there can be.
  finished_.try_enqueue(voice);
}

void Mixer::MixVoices(float* out, int frames) {
  for (int i = 0; i < active_voices_;) {
    internal::Voice& voice = *voices_[i];
    if (i + 1 < active_voices_) internal::PrefetchClipBlock(*voices_[i + 1], frames);
    const bool ended = internal::MixVoice(voice, out, frames);
    // Stored before Retire, after which the voice may no longer be touched.
    voice.status->frame.store(static_cast<std::int64_t>(voice.position >> internal::kFractionBits),
                              std::memory_order_relaxed);
    if (ended) {
      Retire(i);
    } else {
      ++i;
    }
  }
}

void Mixer::ApplyMasterGain(float* out, int frames) {
  // With 192 glide frames left and a block of 256, frames 0 to 191 get their own gain and 192 to
  // 255 share the settled one.
  const int glide = std::min(frames, master_.framesLeft);
  for (int frame = 0; frame < glide; ++frame) {
    const float gain = master_.At(frame);
    out[2 * frame] *= gain;
    out[2 * frame + 1] *= gain;
  }
  master_.Advance(glide);
  if (master_.value != 1.0f) {
    for (int i = 2 * glide; i < 2 * frames; ++i) out[i] *= master_.value;
  }
}

void Mixer::RunTaps(float* out, int frames) {
  for (int i = 0; i < active_taps_; ++i) {
    // A throwing tap is counted and the next one still runs, on whatever the block then holds.
    try {
      (*tap_slots_[i].tap)(out, frames * kChannels, kChannels);
    } catch (...) {
      tap_failures_.fetch_add(1, std::memory_order_relaxed);
    }
  }
}

void Mixer::Render(float* out, int frames) {
  render_sequence_.fetch_add(1, std::memory_order_acq_rel);
  std::atomic_thread_fence(std::memory_order_seq_cst);

  Command command;
  while (commands_.try_dequeue(command)) Apply(command);

  const float wanted = pause_.load(std::memory_order_relaxed) ? 0.0f : 1.0f;
  // Compares the target, not the current value, so a glide under way is not restarted at every
  // block.
  if (master_.target != wanted) master_.GlideTo(wanted, fade_frames_);

  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
  // Nothing sounding and the limiter at rest: the silence just written is the block, and only
  // the master's glide moves on (an idle window mixes this, block after block).
  if (active_voices_ == 0 && limiter_.resting()) {
    master_.Advance(frames);
  } else if (!master_.silent()) {
    // Skipped while the master is silent, so positions do not advance and a paused voice resumes
    // where it stopped.
    MixVoices(out, frames);
    ApplyMasterGain(out, frames);
    limiter_.Process(out, frames);
  }

  RunTaps(out, frames);
  // Makes the number even again; the release pairs with RemoveTap's acquire, so the taps' last use
  // comes before the erase.
  render_sequence_.fetch_add(1, std::memory_order_release);
}

// A voice muted by volume 0 still counts as active, since its position only moves on while blocks
// are rendered.
bool Mixer::quiet() const {
  return active_voices_ == 0 && taps_needing_silence_ == 0 && limiter_.resting() &&
         !master_.gliding();
}

void Mixer::WaitForCommand(const std::atomic<bool>& stop) {
  std::unique_lock lock(wake_mutex_);
  // peek leaves the command in the queue for the next Render to apply.
  wake_.wait(lock,
             [&] { return stop.load(std::memory_order_acquire) || commands_.peek() != nullptr; });
}

// The caller sets its stop flag first; passing through the lock keeps the notification from
// falling between the waiter's check and its sleep.
void Mixer::WakeWaiter() {
  { const std::lock_guard lock(wake_mutex_); }
  wake_.notify_all();
}

}  // namespace engine
