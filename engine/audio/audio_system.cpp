#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <chrono>
#include <future>
#include <string>

#include "engine/audio/null_device.h"
#include "engine/platform/log.h"
#include "engine/platform/start_timeline.h"

namespace engine {

std::atomic<bool> AudioListener::pause{false};

namespace {
std::unique_ptr<AudioSystem> running;
constexpr int kDefaultSampleRate = 48000;

using OpenedDevice = Result<std::unique_ptr<SdlAudioDevice>>;
struct BackgroundOpen {
  SdlAudioDevice::Settings settings;
  std::future<OpenedDevice> device;
};
BackgroundOpen background;  // main thread; device invalid when none is under way
}  // namespace

int AudioSettings::outputSampleRate() {
  AudioSystem* system = AudioSystem::current();
  return system == nullptr ? kDefaultSampleRate : system->mixer().sampleRate();
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(std::move(device)), mixer_(device_->sampleRate(), AudioListener::pause) {
  device_->Start(mixer_);
}

AudioSystem::~AudioSystem() {
  device_->Stop();
}

AudioSystem& AudioSystem::Start(std::unique_ptr<AudioDevice> device) {
  Shutdown();
  running.reset(new AudioSystem(std::move(device)));
  return *running;
}

AudioSystem& AudioSystem::StartOpened(OpenedDevice opened,
                                      const SdlAudioDevice::Settings& settings) {
  if (!opened) {
    Log::Warning("no audio device could be opened (" + opened.error().message +
                 "); running silent. Set SDL_AUDIODRIVER to choose another audio driver.");
    return Start(std::make_unique<NullAudioDevice>(settings.sampleRate, settings.bufferFrames));
  }
  return Start(std::move(opened).value());
}

AudioSystem& AudioSystem::StartDevice(const SdlAudioDevice::Settings& settings) {
  const StartPhase phase("audio device");
  return StartOpened(SdlAudioDevice::Open(settings), settings);
}

void AudioSystem::StartDeviceInBackground(const SdlAudioDevice::Settings& settings) {
  Shutdown();
  background.settings = settings;
  background.device = std::async(std::launch::async, [settings] {
    const StartPhase phase("audio device (worker)");
    auto opened = SdlAudioDevice::Open(settings);
    // SDL keeps per-thread data (its error text) for a thread it did not make until told.
    SDL_TLSCleanup();
    return opened;
  });
}

bool AudioSystem::opening() {
  return background.device.valid() &&
         background.device.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

OfflineAudioDevice& AudioSystem::StartOffline(const std::filesystem::path& wavPath,
                                              int sampleRate) {
  auto device = std::make_unique<OfflineAudioDevice>(sampleRate, wavPath);
  OfflineAudioDevice& offline = *device;
  Start(std::move(device));
  return offline;
}

void AudioSystem::Shutdown() {
  running.reset();
  // A device still opening is closed as soon as it is open: its result is dropped on purpose.
  if (background.device.valid()) (void)background.device.get();
}

AudioSystem* AudioSystem::current() {
  if (background.device.valid()) {
    const StartPhase phase("audio device wait");
    StartOpened(background.device.get(), background.settings);
  }
  return running.get();
}

void AudioSystem::Update() {
  mixer_.Collect();
  const long underruns = device_->underruns();
  if (underruns > reported_underruns_) {
    Log::Warning(
        "audio: " + std::to_string(underruns - reported_underruns_) + " underrun(s) on the " +
        device_->name() + " device (" + std::to_string(underruns) + " in all, blocks of " +
        std::to_string(device_->bufferFrames()) + " frames); a larger audio buffer avoids them");
    reported_underruns_ = underruns;
  }
  const long failures = mixer_.tapFailures();
  if (failures > reported_tap_failures_) {
    Log::Error("audio: an output tap threw " + std::to_string(failures - reported_tap_failures_) +
               " time(s); its block was passed on as it was");
    reported_tap_failures_ = failures;
  }
}

}  // namespace engine
