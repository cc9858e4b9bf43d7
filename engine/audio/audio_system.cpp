/*
 * Holds the one running AudioSystem and swaps the device under its mixer while the game goes on. A
 * start either takes a device at once or leaves a future in `background`, which current() later
 * turns into the running system. A lost or newly chosen output goes through StandIn, which
 * installs a null device and starts an OutputReconnect; Update polls that each frame and installs
 * the device it yields. The mixer, with its voices and taps, outlives these swaps, so its rate
 * stays fixed.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <string>

#include "engine/audio/null_device.h"
#include "engine/core/main_thread.h"
#include "engine/platform/log.h"
#include "engine/platform/start_timeline.h"

namespace engine {

std::atomic<bool> AudioSystem::paused{false};

namespace {
std::unique_ptr<AudioSystem> running;
constexpr int kDefaultSampleRate = 48000;

using OpenedDevice = Result<std::unique_ptr<SdlAudioDevice>>;
struct BackgroundOpen {
  SdlAudioDevice::Settings settings;
  std::future<OpenedDevice> device;
};
BackgroundOpen background;  // main thread; device invalid when none is under way

// On a worker thread: the output named, else the system's default.
OpenedDevice OpenOnWorker(const SdlAudioDevice::Settings& settings) {
  auto opened = SdlAudioDevice::Open(settings);
  // With an empty name the default has just been tried, so there is nothing to fall back to. When
  // both attempts fail, the error returned is the fallback's.
  if (!opened && !settings.output.empty()) {
    SdlAudioDevice::Settings fallback = settings;
    fallback.output.clear();
    opened = SdlAudioDevice::Open(fallback);
  }
  // SDL keeps per-thread data (its error text) for a thread it did not make until told.
  SDL_TLSCleanup();
  return opened;
}

// An output opened again, at the rate the mixer already runs at.
AudioReconnection SdlReconnection(SdlAudioDevice::Settings settings, int mixerRate) {
  settings.sampleRate = mixerRate;
  // The mixer keeps the rate it was built with: one running at 44100 needs a 44100 device even if
  // the card would rather give 48000.
  settings.exactRate = true;
  return {[settings](const std::string& output) -> Result<std::unique_ptr<AudioDevice>> {
    SdlAudioDevice::Settings chosen = settings;
    chosen.output = output;
    // This falls back to the default as well, so a successful reconnection does not mean the
    // chosen output is playing. FollowChosenOutput compares the names afterwards.
    OpenedDevice opened = OpenOnWorker(chosen);
    if (!opened) return opened.error();
    return std::unique_ptr<AudioDevice>(std::move(opened).value());
  }};
}

std::string OutputName(const std::string& output) {
  return output.empty() ? "the system's default" : "\"" + output + "\"";
}
}  // namespace

// Asking for the rate goes through current(), so it can wait for a background open and start the
// system.
int AudioSystem::outputRate() {
  AudioSystem* system = AudioSystem::current();
  return system == nullptr ? kDefaultSampleRate : system->mixer().sampleRate();
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(std::move(device)),
      mixer_(device_->sampleRate(), AudioSystem::paused),
      asked_buffer_frames_(device_->bufferFrames()) {
  // Started only in the body, once the mixer is built, because the device may ask it for a block
  // right away.
  device_->Start(mixer_);
}

AudioSystem::~AudioSystem() {
  // The mixer is declared after the device and so is destroyed first; a device still running would
  // render through a dead mixer.
  device_->Stop();
}

AudioSystem& AudioSystem::Start(std::unique_ptr<AudioDevice> device,
                                AudioReconnection reconnection) {
  PIANINO_ASSERT_MAIN_THREAD();
  Shutdown();
  running.reset(new AudioSystem(std::move(device)));
  running->reconnection_ = std::move(reconnection);
  return *running;
}

AudioSystem& AudioSystem::StartOpened(OpenedDevice opened,
                                      const SdlAudioDevice::Settings& settings) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (!opened) {
    Log::Warning("sound output lost: no audio device could be opened (" + opened.error().message +
                 "); reconnecting. Set SDL_AUDIODRIVER to choose another audio driver.");
    AudioSystem& system =
        Start(std::make_unique<NullAudioDevice>(settings.sampleRate, settings.bufferFrames),
              SdlReconnection(settings, settings.sampleRate));
    // Both fields must be set before StandIn, which copies the chosen output into its reconnection
    // attempts.
    system.chosen_output_ = settings.output;
    system.asked_buffer_frames_ = settings.bufferFrames;
    // A null device is already playing here; StandIn is called for the reconnection it starts.
    system.StandIn();
    return system;
  }
  // Read into a local first: the order in which arguments are evaluated is unspecified, and the
  // move in the next call empties `opened`.
  const int rate = opened.value()->sampleRate();
  AudioSystem& system = Start(std::move(opened).value(), SdlReconnection(settings, rate));
  system.chosen_output_ = settings.output;
  system.asked_buffer_frames_ = settings.bufferFrames;
  system.TellWhereItPlays();
  return system;
}

AudioSystem& AudioSystem::StartDevice(const SdlAudioDevice::Settings& settings) {
  const StartPhase phase("audio device");
  return StartOpened(SdlAudioDevice::Open(settings), settings);
}

void AudioSystem::StartDeviceInBackground(const SdlAudioDevice::Settings& settings) {
  PIANINO_ASSERT_MAIN_THREAD();
  Shutdown();
  background.settings = settings;
#ifdef __EMSCRIPTEN__
  // A page's audio context belongs to its main thread, where SDL opens it: a worker that tries
  // fails. It opens at once, without the browser's permission to sound (that comes with a touch).
  std::promise<OpenedDevice> opened;
  {
    const StartPhase phase("audio device");
    opened.set_value(OpenOnWorker(settings));
  }
  // The future is ready at once here, so current() and opening() need no separate path for the
  // web.
  background.device = opened.get_future();
#else
  background.device = std::async(std::launch::async, [settings] {
    const StartPhase phase("audio device (worker)");
    return OpenOnWorker(settings);
  });
#endif
}

bool AudioSystem::opening() {
  // A zero wait only polls. Once the open is done this is false, though the result stays in
  // `background` until current() takes it.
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
  PIANINO_ASSERT_MAIN_THREAD();
  running.reset();
  // A device still opening is closed as soon as it is open: its result is dropped on purpose.
  if (background.device.valid()) (void)background.device.get();
}

AudioSystem* AudioSystem::current() {
  if (background.device.valid()) {
    const StartPhase phase("audio device wait");
    // get() empties the future before StartOpened runs, so the Shutdown inside Start finds no open
    // to wait for and later calls skip this branch.
    StartOpened(background.device.get(), background.settings);
  }
  return running.get();
}

void AudioSystem::Update() {
  PIANINO_ASSERT_MAIN_THREAD();
  mixer_.Collect();
  FollowLostOutput();
  FollowChosenOutput();
  // Read after the two follow steps, since either may have swapped the device and zeroed the
  // reported count. Totals of 3 and then 4 are logged as 3 new and then 1 new.
  const long underruns = device_->underruns();
  if (underruns > reported_underruns_) {
    Log::Warning(
        "audio: " + std::to_string(underruns - reported_underruns_) + " underrun(s) on the " +
        device_->name() + " device (" + std::to_string(underruns) + " in all, blocks of " +
        std::to_string(device_->bufferFrames()) + " frames); a larger audio buffer avoids them");
    reported_underruns_ = underruns;
  }
  // Replace leaves this count alone, because the mixer and its total survive a device swap.
  const long failures = mixer_.tapFailures();
  if (failures > reported_tap_failures_) {
    Log::Error("audio: an output tap threw " + std::to_string(failures - reported_tap_failures_) +
               " time(s); its block was passed on as it was");
    reported_tap_failures_ = failures;
  }
}

void AudioSystem::FollowLostOutput() {
  if (!reconnection_.open) return;
  if (!reconnect_ && device_->lost()) {
    Log::Warning(std::string("sound output lost: the ") + device_->name() +
                 " device went away; reconnecting");
    StandIn();
  }
  if (!reconnect_) return;
  std::unique_ptr<AudioDevice> back = reconnect_->Poll(std::chrono::steady_clock::now());
  if (back == nullptr) return;
  reconnect_.reset();
  Replace(std::move(back));
  TellWhereItPlays();
}

void AudioSystem::FollowChosenOutput() {
  // In the usual case the device is on the chosen output and this ends here, before the clock is
  // read or the outputs are listed.
  if (!reconnection_.open || reconnect_ || device_->output() == chosen_output_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < next_output_look_) return;
  next_output_look_ = now + reconnection_.interval;
  const std::vector<std::string> listed = device_->outputs();
  if (std::find(listed.begin(), listed.end(), chosen_output_) != listed.end()) StandIn();
}

void AudioSystem::ChooseOutput(const std::string& output) {
  PIANINO_ASSERT_MAIN_THREAD();
  chosen_output_ = output;
  // Without a way to open devices only the choice is recorded, and the sound stays where it is.
  if (reconnection_.open) StandIn();
}

void AudioSystem::TellWhereItPlays() const {
  if (device_->output() != chosen_output_) {
    Log::Warning("sound output " + OutputName(chosen_output_) + " is not there; playing on " +
                 OutputName(device_->output()) + " until it is");
  }
  Log::Info(std::string("sound output: the ") + device_->name() + " device on " +
            OutputName(device_->output()) + ", blocks of " +
            std::to_string(device_->bufferFrames()) + " frames (" +
            std::to_string(asked_buffer_frames_) + " asked)");
}

void AudioSystem::StandIn() {
  Replace(std::make_unique<NullAudioDevice>(mixer_.sampleRate(), device_->bufferFrames()));
  // A new OutputReconnect replaces one already trying, so a device opened for an earlier choice is
  // not picked up. The opener and the name are copied because attempts run on a worker while
  // chosen_output_ may change.
  reconnect_ = std::make_unique<OutputReconnect>(
      [open = reconnection_.open, output = chosen_output_] { return open(output); },
      reconnection_.interval);
}

void AudioSystem::Replace(std::unique_ptr<AudioDevice> device) {
  // The old device stops before the new one starts, so two devices do not pull from the mixer at
  // once.
  device_->Stop();
  // A lost SDL device closes here, and SDL's audio subsystem with it, so that the next attempt
  // starts the driver afresh: a driver whose sound server went away stays broken otherwise.
  device_ = std::move(device);
  // The count belongs to the device: keeping 7 from the old one would hide the first 7 underruns
  // of the new.
  reported_underruns_ = 0;
  device_->Start(mixer_);
}

}  // namespace engine
