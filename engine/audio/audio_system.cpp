#include "engine/audio/audio_system.h"

#include <string>

#include "engine/audio/null_device.h"
#include "engine/platform/log.h"

namespace engine {

std::atomic<bool> AudioListener::pause{false};

namespace {
std::unique_ptr<AudioSystem> running;
constexpr int kDefaultSampleRate = 48000;
}  // namespace

int AudioSettings::outputSampleRate() {
  return running == nullptr ? kDefaultSampleRate : running->mixer().sampleRate();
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

AudioSystem& AudioSystem::StartDevice(const SdlAudioDevice::Settings& settings) {
  std::string error;
  std::unique_ptr<AudioDevice> device = SdlAudioDevice::Open(settings, error);
  if (device == nullptr) {
    Log::Warning("no audio device could be opened (" + error +
                 "); running silent. Set SDL_AUDIODRIVER to choose another audio driver.");
    device = std::make_unique<NullAudioDevice>(settings.sampleRate, settings.bufferFrames);
  }
  return Start(std::move(device));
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
}

AudioSystem* AudioSystem::current() {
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
