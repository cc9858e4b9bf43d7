/*
 * Plays a Mixer through SDL's audio callback. Open starts the audio subsystem and opens a device,
 * which SDL leaves paused; Start attaches the mixer and lets callbacks run, and Stop pauses and
 * detaches it. Each callback passes through Callback to Fill on SDL's thread, so mixer_ and
 * last_callback_ are changed elsewhere only under the device lock.
 */
#include "engine/audio/sdl_device.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// SDL's own words name the driver and what it lacked.
Error SdlFailure() {
  return {Error::Category::Io, SDL_GetError()};
}

}  // namespace

Result<SdlAudioSubsystem> SdlAudioSubsystem::Start() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SdlFailure();
  return SdlAudioSubsystem();
}

SdlAudioSubsystem::~SdlAudioSubsystem() {
  // A moved-from object has started_ false, so each successful start is matched by one quit.
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioDeviceHandle::~SdlAudioDeviceHandle() {
  if (id_ != 0) SDL_CloseAudioDevice(id_);
}

Result<std::unique_ptr<SdlAudioDevice>> SdlAudioDevice::Open(const Settings& settings) {
  Result<SdlAudioSubsystem> subsystem = SdlAudioSubsystem::Start();
  if (!subsystem) return subsystem.error();
  auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(subsystem).value()));
  SDL_AudioSpec wanted{};
  wanted.freq = settings.sampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = Mixer::kChannels;
  // Clamped before narrowing to 16 bits: 100000 becomes 32768 rather than wrapping to 34464.
  wanted.samples = static_cast<Uint16>(std::clamp(settings.bufferFrames, 16, 32768));
  wanted.callback = &SdlAudioDevice::Callback;
  // SDL keeps this raw address, so the object must stay where it is while the device is open.
  wanted.userdata = device.get();
  SDL_AudioSpec obtained{};
  device->device_ = SdlAudioDeviceHandle(SDL_OpenAudioDevice(
      settings.output.empty() ? nullptr : settings.output.c_str(), 0, &wanted, &obtained,
      (settings.exactRate ? 0 : SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) |
          SDL_AUDIO_ALLOW_SAMPLES_CHANGE));
  // The error text is read before the early return destroys the device and its subsystem.
  if (device->device_.get() == 0) return SdlFailure();
  device->output_ = settings.output;
  device->sample_rate_ = obtained.freq;
  device->buffer_frames_ = obtained.samples;
  return device;
}

void SdlAudioDevice::Start(Mixer& mixer) {
  SDL_LockAudioDevice(device_.get());
  mixer_ = &mixer;
  last_callback_ = {};  // the time spent paused is no underrun
  SDL_UnlockAudioDevice(device_.get());
  SDL_PauseAudioDevice(device_.get(), 0);
}

void SdlAudioDevice::Stop() {
  SDL_PauseAudioDevice(device_.get(), 1);
  // Taking the lock waits for a callback in progress.
  SDL_LockAudioDevice(device_.get());
  mixer_ = nullptr;
  SDL_UnlockAudioDevice(device_.get());
}

bool SdlAudioDevice::lost() const {
  // A paused device reports SDL_AUDIO_PAUSED, so Stop alone doesn't make it lost.
  return SDL_GetAudioDeviceStatus(device_.get()) == SDL_AUDIO_STOPPED;
}

std::vector<std::string> SdlAudioDevice::outputs() const {
  std::vector<std::string> names;
  // SDL gives -1 when it can't list the outputs; the loop then doesn't run and the list is empty.
  const int count = SDL_GetNumAudioDevices(0);
  for (int i = 0; i < count; ++i) {
    if (const char* name = SDL_GetAudioDeviceName(i, 0)) names.emplace_back(name);
  }
  return names;
}

void SdlAudioDevice::Callback(void* user, Uint8* stream, int bytes) {
  static_cast<SdlAudioDevice*>(user)->Fill(
      reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * Mixer::kChannels));
}

void SdlAudioDevice::Fill(float* out, int frames) {
  const auto now = std::chrono::steady_clock::now();
  // A callback is due every block; one that comes more than a whole block late means the
  // hardware ran dry in between.
  const std::chrono::duration<double> block(static_cast<double>(frames) / sample_rate_);
  // The zero time point marks the first callback since Start, which has no predecessor to measure
  // from. With 256 frames at 48000 Hz a block lasts 5.3 ms, so a gap above 10.7 ms counts.
  if (last_callback_ != std::chrono::steady_clock::time_point{} &&
      now - last_callback_ > 2 * block) {
    underruns_.fetch_add(1, std::memory_order_relaxed);
  }
  last_callback_ = now;
  if (mixer_ == nullptr) {
    // SDL plays whatever the buffer holds, so it is filled with silence when no mixer is attached.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * Mixer::kChannels, 0.0f);
    return;
  }
  mixer_->Render(out, frames);
}

}  // namespace engine
