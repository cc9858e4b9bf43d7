#include "app/session.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "app/plugins.h"
#include "app/scenes.h"
#include "engine/audio/audio_system.h"
#include "engine/core/random.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/platform.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/resources.h"
#include "engine/storage/settings_store.h"
#include "pianino/build_config.h"

namespace pianino {

namespace {

constexpr const char* kNoDisplay =
    "pianino: no display to open a window on; run pianino --headless to play without one";
constexpr int kLogicalWidth = 1920;  // the window's screen, in pixels, however large it shows
constexpr int kLogicalHeight = 1080;

void PrepareFolders(const Options& options) {
  engine::DataFolders::SetReadOnly(
      options.appData.empty() ? std::filesystem::path(pianino::build::kAppData) : options.appData);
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
  engine::Resources::SetRoots(
      {pianino::build::kGeneratedResources, pianino::build::kAssetResources});
  if (!options.language.empty()) engine::Device::state().language = options.language;
  if (!options.region.empty()) engine::Device::state().region = options.region;
  engine::Random::InitState(options.seed ? *options.seed : std::random_device{}());
}

// The largest size of the logical screen's shape that fits the display.
SDL_Rect WindowSize() {
  SDL_Rect usable{0, 0, kLogicalWidth, kLogicalHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  const float fit =
      std::min({1.0f, usable.w / float(kLogicalWidth), usable.h / float(kLogicalHeight)});
  return {0, 0, static_cast<int>(kLogicalWidth * fit), static_cast<int>(kLogicalHeight * fit)};
}

}  // namespace

Session::Session(const Options& options) : headless_(options.headless) {
  if (headless_) {
    // Every message, from the first scene's on, goes to standard output exactly as logged.
    engine::Log::SetConsole(engine::Log::Console::StandardOutput);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Software drawing only: without this SDL would load a GL stack to back the hidden window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    throw NoDisplay(kNoDisplay);  // before SDL tries, and its libraries complain, on their own
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw NoDisplay(std::string(kNoDisplay) + " (" + SDL_GetError() + ")");
  }
  // SDL falls back to drawing nowhere when it finds no display.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (!headless_ && (driver == "offscreen" || driver == "dummy")) throw NoDisplay(kNoDisplay);
  IMG_Init(IMG_INIT_PNG);
  PrepareFolders(options);

  const int width = headless_ ? options.screenWidth : kLogicalWidth;
  const int height = headless_ ? options.screenHeight : kLogicalHeight;
  const SDL_Rect shown = headless_ ? SDL_Rect{0, 0, width, height} : WindowSize();
  window_ = SDL_CreateWindow(
      "Pianino", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, shown.w, shown.h,
      headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr)
    throw NoDisplay(std::string("pianino: cannot open a window: ") + SDL_GetError());
  // Software drawing makes headless pictures repeat exactly from run to run.
  renderer_ = SDL_CreateRenderer(window_, -1,
                                 headless_ ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr)
    throw std::runtime_error(std::string("pianino: cannot draw: ") + SDL_GetError());

  std::unique_ptr<engine::Clock> clock;
  if (headless_) {
    clock = std::make_unique<engine::FixedStepClock>();
  } else {
    clock = std::make_unique<engine::SystemClock>();
  }
  engine_ = std::make_unique<engine::Engine>(std::move(clock));
  ui_ = std::make_unique<engine::UiSystem>(renderer_, width, height);
  ui_->drawEveryFrame = !headless_;
  overlay_ = std::make_unique<engine::Overlay>(window_, renderer_);

  if (headless_) {
    engine::AudioSystem::StartOffline(options.audioOut, options.audioRate);
  } else {
    engine::AudioSystem::StartDevice({options.audioRate, options.audioBuffer});
  }

  RegisterPlugins();
  RegisterScenes();
  engine_->SwitchSceneNow(options.scene);
}

Session::~Session() {
  Finish();
  overlay_.reset();
  ui_.reset();
  engine_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  engine::SettingsStore::Close();
  IMG_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Session::Frame() {
  engine_->Tick();
  engine::AudioSystem* audio = engine::AudioSystem::current();
  if (audio == nullptr) return;
  if (headless_) static_cast<engine::OfflineAudioDevice&>(audio->device()).RenderFrame();
  audio->Update();
}

void Session::Finish() {
  if (finished_ || engine_ == nullptr) return;
  finished_ = true;
  engine_->Shutdown();
  engine::AudioSystem::Shutdown();
}

}  // namespace pianino
