#pragma once
// AudioSystem: the one mixer of the process and the device it plays on.
//
// The app starts it with the sound card, the headless driver and the tests with the offline
// device (see offline_device.h for the driver's three calls). Sources find it through current();
// with no system started they play nothing. Main thread only, except AudioListener::pause.
//
// Each frame the app calls AudioSystem::current()->Update(); at exit AudioSystem::Shutdown().
// Opening the sound card can take a tenth of a second (a driver that finds no card is slow to
// say so), so the app opens it in the background; the system starts with it at the first call
// that needs it (current(), the output rate), which waits only if the open is not done yet.

#include <atomic>
#include <filesystem>
#include <memory>

#include "engine/audio/device.h"
#include "engine/audio/mixer.h"
#include "engine/audio/offline_device.h"
#include "engine/audio/sdl_device.h"

namespace engine {

struct AudioListener {
  // The global pause, from any thread: while set the output fades to silence within a few
  // milliseconds and every voice holds its place; clearing it continues them. Default false.
  static std::atomic<bool> pause;
};

struct AudioSettings {
  // Frames per second of the mixed output: the running device's rate, else 48000.
  static int outputSampleRate();
};

class AudioSystem {
 public:
  // The sound card. When none can be opened, says so in the log once and runs silent on a
  // null device instead, so that everything else behaves as with sound.
  static AudioSystem& StartDevice(const SdlAudioDevice::Settings& settings = {});
  // StartDevice with the card opened on a worker thread. Main thread, after SDL's video has
  // started if it is used (SDL's start-up is not safe on two threads at once).
  static void StartDeviceInBackground(const SdlAudioDevice::Settings& settings = {});
  // The background open is still under way: current() would wait for it.
  static bool opening();
  // The offline device, pulled by the caller; an empty path writes no file.
  static OfflineAudioDevice& StartOffline(const std::filesystem::path& wavPath = {},
                                          int sampleRate = 48000);
  // Any device (the tests' threaded ones). A running system is shut down first.
  static AudioSystem& Start(std::unique_ptr<AudioDevice> device);
  // Stops the device, frees every voice and completes the offline device's file.
  static void Shutdown();
  // The running system, or null; the one being opened in the background once it is open.
  static AudioSystem* current();

  Mixer& mixer() { return mixer_; }
  AudioDevice& device() { return *device_; }

  // Once per frame: frees the voices that ended and reports new underruns and failing taps.
  void Update();

  ~AudioSystem();

 private:
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  static AudioSystem& StartOpened(Result<std::unique_ptr<SdlAudioDevice>> opened,
                                  const SdlAudioDevice::Settings& settings);

  std::unique_ptr<AudioDevice> device_;
  Mixer mixer_;
  long reported_underruns_ = 0;
  long reported_tap_failures_ = 0;
};

}  // namespace engine
