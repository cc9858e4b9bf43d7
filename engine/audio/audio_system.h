#pragma once
// AudioSystem: the one mixer of the process and the device it plays on.
//
// The app starts it with the sound card, the headless driver and the tests with the offline
// device (see offline_device.h for the driver's three calls). Sources find it through current();
// with no system started they play nothing. Main thread only, except AudioSystem::paused.
//
// Each frame the app calls AudioSystem::current()->Update(); at exit AudioSystem::Shutdown().
// Opening the sound card can take a tenth of a second (a driver that finds no card is slow to
// say so), so the app opens it in the background; the system starts with it at the first call
// that needs it (current(), the output rate), which waits only if the open is not done yet.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/device.h"
#include "engine/audio/mixer.h"
#include "engine/audio/offline_device.h"
#include "engine/audio/output_reconnect.h"
#include "engine/audio/sdl_device.h"

namespace engine {

// How a lost output comes back: `open` gives a device at the mixer's rate on the output named
// ("" for the system's default), tried every `interval` while the output is lost. Without
// `open`, a lost output stays lost and no other output can be chosen.
struct AudioReconnection {
  std::function<Result<std::unique_ptr<AudioDevice>>(const std::string& output)> open;
  std::chrono::steady_clock::duration interval = std::chrono::seconds(1);
};

class AudioSystem {
 public:
  // The sound card. When none can be opened, or the one open goes away (unplugged, the sound
  // server restarted), says so in the log once and runs silent on a null device, so that
  // everything else (voices, taps, a take being recorded) goes on in real time; meanwhile it
  // tries the chosen output again every second and plays on it once it opens. A chosen output
  // that is not there gives way to the system's default until it is listed again.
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
  static AudioSystem& Start(std::unique_ptr<AudioDevice> device,
                            AudioReconnection reconnection = {});
  // Stops the device, frees every voice and completes the offline device's file.
  static void Shutdown();
  // The running system, or null; the one being opened in the background once it is open.
  static AudioSystem* current();

  // The global pause, from any thread: while set the output fades to silence within a few
  // milliseconds and every voice holds its place; clearing it continues them. Default false.
  static std::atomic<bool> paused;
  // Frames per second of the mixed output: the running device's rate, else 48000.
  static int outputRate();

  Mixer& mixer() { return mixer_; }
  AudioDevice& device() { return *device_; }

  // Once per frame: frees the voices that ended, reports new underruns and failing taps, and
  // follows a lost output until it is back.
  void Update();
  // The output is lost and being tried again.
  bool reconnecting() const { return reconnect_ != nullptr; }
  // An attempt to open the output is running on its worker now.
  bool reconnectAttemptUnderWay() const { return reconnect_ != nullptr && reconnect_->trying(); }

  // The output the player chose, "" for the system's default; the device may play on the
  // default instead while the chosen one is not there.
  const std::string& chosenOutput() const { return chosen_output_; }
  // Moves the sound onto `output` within a few frames, through the same path as a lost one.
  void ChooseOutput(const std::string& output);
  // Frames per block asked for; device().bufferFrames() is what the device gave.
  int askedBufferFrames() const { return asked_buffer_frames_; }

  ~AudioSystem();

 private:
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  static AudioSystem& StartOpened(Result<std::unique_ptr<SdlAudioDevice>> opened,
                                  const SdlAudioDevice::Settings& settings);
  void FollowLostOutput();
  // Goes back to the chosen output once it is listed again.
  void FollowChosenOutput();
  // In the log: the device and output played on, and whether the chosen one gave way.
  void TellWhereItPlays() const;
  // Plays on a null device in real time and starts trying `reconnection_` again.
  void StandIn();
  void Replace(std::unique_ptr<AudioDevice> device);

  std::unique_ptr<AudioDevice> device_;
  Mixer mixer_;
  AudioReconnection reconnection_;
  std::unique_ptr<OutputReconnect> reconnect_;  // while the output is lost
  std::string chosen_output_;
  int asked_buffer_frames_;
  std::chrono::steady_clock::time_point next_output_look_{};
  long reported_underruns_ = 0;
  long reported_tap_failures_ = 0;
};

}  // namespace engine
