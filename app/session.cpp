#include "app/session.h"

#include <chrono>
#include <optional>
#include <random>

#include "app/instrument_scene/imported_song_shown.h"
#include "app/instrument_scene/instrument_scene.h"
#include "app/instrument_scene/key_pictures.h"
#include "app/plugins.h"
#include "app/scenes.h"
#include "app/shipped_data.h"
#include "app/window_fit.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_loading.h"
#include "engine/audio/null_device.h"
#include "engine/core/frames.h"
#include "engine/core/random.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/start_timeline.h"
#include "engine/storage/data_folder_lock.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/resources.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/screen.h"
#include "instrument/core_audio.h"
#include "instrument/midi_devices.h"
#include "instrument/player_songs.h"
#include "instrument/rtmidi_ports.h"
#include "instrument/sample_bank.h"
#include "pianino/build_config.h"
#include "startup/gcc_configs_handler.h"
#include "startup/ril_parse_json_config.h"

namespace pianino {

namespace {

// The window opens in the shape of the screen the layout was drawn for.
constexpr int kShapeWidth = 1920;
constexpr int kShapeHeight = 1080;

void PrepareFolders(const Options& options) {
  const engine::StartPhase phase("folders and settings");
  if (!options.dataDir.empty()) engine::DataFolders::SetPrivateData(options.dataDir);
  const auto settings =
      engine::SettingsStore::Open(engine::DataFolders::privateData() / "settings.db");
  if (!settings) {
    engine::Log::Error(settings.error().message +
                       "; settings are kept in memory only for this run");
  } else if (const auto& moved = *settings) {
    engine::Log::Error("settings store cannot be read (" + moved->why + "); it was moved to " +
                       moved->movedTo.string() + " and a fresh store started");
  }
  if (const std::string& why = engine::SettingsStore::readOnlyBecause(); !why.empty()) {
    engine::Log::Warning("settings store cannot be written (" + why +
                         "); its settings are read and changes are kept for this run only");
  }
  PlayerSongs::AddResourceRoot();
  PlayerSongs::RemoveUnfinishedImport();
  // Before the first scene, so that the song list shows the song; a file that cannot be
  // imported is logged (by Import) and the app starts all the same.
  for (const std::filesystem::path& file : options.importFiles) (void)PlayerSongs::Import(file);
  for (const std::filesystem::path& file : options.openFiles) {
    const auto title = PlayerSongs::Import(file);
    if (title && ImportedSongShown::opened.empty()) ImportedSongShown::opened = *title;
  }
  if (!options.language.empty()) engine::Device::state().language = options.language;
  if (!options.region.empty()) engine::Device::state().region = options.region;
  engine::Device::state().appVersion = pianino::build::kVersion;
  engine::Random::Seed(options.seed ? *options.seed : std::random_device{}());
}

// One instance per data folder: a second would share the first one's settings and recording
// numbers and could take away a take it is saving.
std::optional<engine::Error> LockDataFolder() {
  const std::filesystem::path folder = engine::DataFolders::privateData();
  switch (engine::DataFolderLock::Hold(folder)) {
    case engine::DataFolderLock::Outcome::Held:
      return std::nullopt;
    case engine::DataFolderLock::Outcome::Unavailable:
      engine::Log::Warning("The data folder " + folder.string() +
                           " cannot be locked: another instance would not be told it is in use");
      return std::nullopt;
    case engine::DataFolderLock::Outcome::InUse:
      break;
  }
  const std::optional<long> holder = engine::DataFolderLock::HolderOf(folder);
  return engine::Error{
      engine::Error::Category::Io,
      "another Pianino" + (holder ? " (process " + std::to_string(*holder) + ")" : std::string()) +
          " is running with the data folder " + folder.string() +
          ": close it first, or start this one with --data-dir and another folder"};
}

// The remote configuration's request goes out in the same call in which the configuration
// files are found good, and ends when the client is ready.
void TimeConfiguration() {
  const auto filesFrom = std::chrono::steady_clock::now();
  RilParseJsonConfig::isParseEnd([filesFrom] {
    const auto requestFrom = std::chrono::steady_clock::now();
    engine::StartTimeline::Record("configuration files", filesFrom, requestFrom);
    GCCconfigsHandler::isInitPlugin([requestFrom] {
      engine::StartTimeline::Record("remote configuration request", requestFrom,
                                    std::chrono::steady_clock::now());
    });
  });
}

}  // namespace

engine::Result<std::unique_ptr<Session>> Session::Open(const Options& options) {
  if (options.headless) {
    // Every message, from the first scene's on, goes to standard output exactly as logged.
    engine::Log::SetConsole(engine::Log::Console::StandardOutput);
  }
  if (!options.dataDir.empty()) engine::DataFolders::SetPrivateData(options.dataDir);
  // Each effect switch decodes a bank again.
  engine::RetainFreedClipMemory();
  if (std::optional<engine::Error> inUse = LockDataFolder()) return *std::move(inUse);
  engine::Result<ShippedData> shipped = FindShippedData(RunningProgram());
  if (!shipped) return shipped.error();
  engine::Resources::SetRoots(shipped->resources);
  engine::DataFolders::SetReadOnly(options.appData.empty() ? shipped->appData : options.appData);
  // The start does on workers what does not need the window. The window's start decodes the
  // first bank's samples (a page fetches them first) while SDL starts and opens the sound card
  // while the window and the renderer come up; its key pictures wait for the first scene (below),
  // as on two cores they would slow SDL's start and that scene's building more than they save.
  // Headless runs keep the bank and the device in step on the main thread, and paint the key
  // pictures (alike on any thread) on a worker from here on.
  if (options.headless) {
    PaintKeyPicturesInBackground();
  } else {
    SampleBankPrefetch::FetchAndStart(CoreAudio::name_effects[CoreAudio::effectID]);
  }
  engine::Result<VideoSubsystem> subsystem = VideoSubsystem::Start(options.headless);
  if (!subsystem) return subsystem.error();
  // The settings hold the sound output chosen, so they open before the sound card does.
  PrepareFolders(options);
  if (!options.headless) {
    engine::AudioSystem::StartDeviceInBackground(
        {.sampleRate = options.audioRate,
         .bufferFrames = options.audioBuffer,
         .output = engine::SettingsStore::GetString(kAudioOutputKey)});
  }
  engine::Result<Video> video =
      options.headless
          ? OpenVideo(std::move(subsystem).value(), true, options.screenWidth, options.screenHeight)
          : OpenVideo(std::move(subsystem).value(), false, kShapeWidth, kShapeHeight);
  if (!video) {
    engine::AudioSystem::Shutdown();
    engine::SettingsStore::Close();
    return video.error();
  }
  return std::unique_ptr<Session>(new Session(options, std::move(video).value()));
}

Session::Session(const Options& options, Video video)
    : headless_(options.headless), video_(std::move(video)) {
  // The screen is the window's inside in pixels, which can be more than its points.
  const SDL_Point screen =
      headless_ ? SDL_Point{options.screenWidth, options.screenHeight} : WindowPixels(window());
  const int width = screen.x, height = screen.y;

  std::optional<engine::StartPhase> phase(std::in_place, "engine, screen and overlay");
  std::unique_ptr<engine::Clock> clock;
  if (headless_) {
    clock = std::make_unique<engine::FixedStepClock>();
  } else {
    clock = std::make_unique<engine::SystemClock>();
  }
  engine_ = std::make_unique<engine::Engine>(std::move(clock));
  ui_ = std::make_unique<engine::UiSystem>(renderer(), width, height);
  ui_->drawEveryFrame = !headless_;
  overlay_ = std::make_unique<engine::Overlay>(window(), renderer());
  if (options.safeArea) {
    safe_margins_ = SafeAreaMargins::Around(*options.safeArea, width, height);
    engine::Screen::SetSafeArea(safe_margins_->On(width, height));
  }
  phase.reset();

  // The window's sound card is opening in the background.
  if (headless_ && options.realtimeAudio) {
    engine::AudioSystem::Start(
        std::make_unique<engine::NullAudioDevice>(options.audioRate, options.audioBuffer));
  } else if (headless_) {
    offline_audio_ = &engine::AudioSystem::StartOffline(options.audioOut, options.audioRate);
  }

  // Headless runs stay in step with their script: no machine's MIDI ports.
  if (headless_) {
    MidiDevices::Start(nullptr);
  } else {
    StartMachineMidi();
  }
  RegisterPlugins(options);
  RegisterScenes();
  TimeConfiguration();
  engine_->SwitchSceneNow(options.scene);
  // The window's key pictures paint while the first scene waits for the remote configuration.
  if (!headless_) PaintKeyPicturesInBackground();
}

Session::~Session() {
  Finish();
  overlay_.reset();
  ui_.reset();
  engine_.reset();
  engine::SettingsStore::Close();
}

void Session::Resize(int width, int height) {
  ui_->Resize(width, height);
  if (safe_margins_) engine::Screen::SetSafeArea(safe_margins_->On(width, height));
}

bool Session::Frame() {
  engine_->Tick();
  // The overlay draws over the canvases' picture, so the next frame must paint them afresh.
  const bool overlaid = overlay_->drewLastFrame();
  if (overlaid) ui_->Invalidate();
  // Frames go on while the sound card opens; whatever plays sound waits for it.
  if (engine::AudioSystem::opening()) {
    engine::Frames::RequestNext();
    return ui_->repainted() || overlaid;
  }
  if (engine::AudioSystem* audio = engine::AudioSystem::current()) {
    if (offline_audio_ != nullptr) offline_audio_->RenderFrame();
    audio->Update();
    // A voice's end reaches its source (a row's play button, a recording's clock) in a frame.
    if (audio->mixer().voiceCount() > 0) engine::Frames::RequestNext();
  }
  return ui_->repainted() || overlaid;
}

void Session::Finish() {
  if (finished_ || engine_ == nullptr) return;
  finished_ = true;
  engine_->Shutdown();
  MidiDevices::Stop();
  engine::AudioSystem::Shutdown();
}

}  // namespace pianino
