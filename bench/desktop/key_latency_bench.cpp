// Key-to-sound latency as a player meets it: a press is pushed into the running desktop loop at
// a random moment of the frame and timed to the device block that carries the first sample of
// its voice. Three kinds of press take turns: the mouse on an on-screen key and a computer key,
// both pushed into SDL's event queue from another thread as the window system would, and a MIDI
// note delivered on the fake MIDI port's own thread. The device renders 128-frame blocks at
// 48 kHz in real time (2.67 ms each), on the null device so that no sound card is needed.
//
//   SDL_VIDEODRIVER=offscreen desktop_key_latency_bench [presses per kind] [pianino flags]
//
// The keys' samples are swapped for a click of 64 frames, so that each voice has ended before
// the next press and the first non-silent block is the press's own.
//
// Each kind's time is split into the wait for the loop (the push until the main thread starts the
// voice: the rest of the frame in progress, or the wake-up of a sleeping loop) and the mixer's
// part (until the device block). The frame's row times the engine's frame from input to overlay;
// the picture's presentation after it (where a GL renderer does its drawing) is not in it.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/desktop.h"
#include "app/session.h"
#include "bench/desktop/bench_session.h"
#include "bench/desktop/click_keys.h"
#include "bench/desktop/pushed_key.h"
#include "bench/desktop/spread.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_device.h"
#include "engine/core/main_thread.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/platform/platform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_rect.h"
#include "instrument/core_audio.h"
#include "instrument/midi_devices.h"
#include "instrument/testing/fake_midi_ports.h"

namespace {

using Clock = std::chrono::steady_clock;
using pianino::bench::Spread;
using pianino::bench::SpreadOf;
using pianino::testing::FakeMidiPorts;

constexpr int kRate = 48000;
constexpr int kBufferFrames = 128;
constexpr double kBufferMs = 1000.0 * kBufferFrames / kRate;
constexpr int kClickFrames = 64;
constexpr int kKey = 0;  // the c of the left octave: computer key Z, MIDI note 36 in octave 1
constexpr double kSettleSeconds = 1.5;  // after the instrument screen shows: its fades end
constexpr auto kTimeOut = std::chrono::seconds(1);

enum Kind { kPointer, kComputerKey, kMidiNote, kKinds };
constexpr const char* kKindNames[kKinds] = {"pointer press", "computer key", "MIDI note"};

// What the main thread finds out and the pressing thread needs.
struct Stage {
  std::atomic<bool> ready{false};
  std::atomic<float> keyX{0}, keyY{0};  // window coordinates of a point on the key
  Uint32 windowId = 0;
  // The press being timed: armed before it is pushed, handled when the main thread starts its
  // voice, heard by the first sounding block.
  std::atomic<bool> armed{false};
  std::atomic<Clock::rep> handled{0};
  std::atomic<Clock::rep> heard{0};
};

double MsBetween(Clock::rep from, Clock::rep to) {
  return std::chrono::duration<double, std::milli>(Clock::duration(to - from)).count();
}

void PushMouse(Stage& stage, Uint32 type) {
  SDL_Event event{};
  event.type = type;
  event.button.windowID = stage.windowId;
  event.button.which = 0;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = static_cast<Sint32>(stage.keyX.load());
  event.button.y = static_cast<Sint32>(stage.keyY.load());
  SDL_PushEvent(&event);
}

void Press(Kind kind, bool down, Stage& stage, FakeMidiPorts::State& midi) {
  switch (kind) {
    case kPointer:
      PushMouse(stage, down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
      break;
    case kComputerKey:
      pianino::bench::PushKey(stage.windowId, down, SDLK_z, SDL_SCANCODE_Z);
      break;
    case kMidiNote:
      midi.Deliver("bench", down ? pianino::MidiMessage::NoteOn(36 + kKey, 100)
                                 : pianino::MidiMessage::NoteOff(36 + kKey));
      break;
    case kKinds:
      break;
  }
}

// Main thread, once the instrument screen has settled: the click in every slot, and where the
// key is in the window.
void PrepareKeyboard(pianino::Session& session, Stage& stage) {
  pianino::CoreAudio* keyboard = &pianino::bench::ClickKeys(kClickFrames, kRate);
  // Low on the white key, clear of the black one beside it.
  const engine::Rect key =
      static_cast<engine::UiRect&>(keyboard->btn_pianoKeys[kKey]->sceneObject().node())
          .screenRect();
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(session.window(), &windowW, &windowH);
  const float scale = std::min(static_cast<float>(windowW) / engine::Screen::width(),
                               static_cast<float>(windowH) / engine::Screen::height());
  const float left = (windowW - engine::Screen::width() * scale) / 2;
  const float top = (windowH - engine::Screen::height() * scale) / 2;
  stage.keyX = left + (key.x + key.width * 0.3f) * scale;
  stage.keyY = top + (key.y + key.height * 0.85f) * scale;
  stage.windowId = SDL_GetWindowID(session.window());
  stage.ready = true;
}

struct Figures {
  std::vector<double> ms;       // push to the first sounding block
  std::vector<double> loopMs;   // push to the voice started on the main thread
  std::vector<double> audioMs;  // voice started to the first sounding block
  int missed = 0;
};

void PrintRow(const char* name, const Spread& spread, const char* extra) {
  std::printf("  %-28s %8.3f %8.3f %8.3f %8.2f %8.2f %8.2f %s\n", name, spread.mean, spread.p99,
              spread.worst, spread.mean / kBufferMs, spread.p99 / kBufferMs,
              spread.worst / kBufferMs, extra);
}

void Report(const Figures (&figures)[kKinds], const std::vector<double>& frameWorkMs,
            double frameMs, double cpuMsPerPress) {
  std::printf(
      "key to first sample in a device block: %d-frame buffer at %d Hz (%.2f ms), frame "
      "period %.2f ms\n",
      kBufferFrames, kRate, kBufferMs, frameMs);
  std::printf("  %-28s %8s %8s %8s %8s %8s %8s\n", "", "mean ms", "p99 ms", "worst ms", "mean buf",
              "p99 buf", "worst buf");
  for (int kind = 0; kind < kKinds; ++kind) {
    const Figures& f = figures[kind];
    const std::string count =
        std::to_string(f.ms.size()) + " presses, " + std::to_string(f.missed) + " missed";
    PrintRow(kKindNames[kind], SpreadOf(f.ms), count.c_str());
    PrintRow("  waiting for the loop", SpreadOf(f.loopMs), "");
    PrintRow("  mixer to device block", SpreadOf(f.audioMs), "");
  }
  PrintRow("frame, input to overlay", SpreadOf(frameWorkMs),
           (std::to_string(frameWorkMs.size()) + " frames").c_str());
  std::printf(
      "CPU per press and release: %.2f ms (the app's threads, the waits between presses "
      "included)\n",
      cpuMsPerPress);
  std::fflush(stdout);
}

// The pressing thread: each press at a random moment of the frame, kinds in turn.
void PressAll(Stage& stage, FakeMidiPorts::State& midi, int perKind, double frameMs,
              Figures (&figures)[kKinds]) {
  std::mt19937 random(29);
  std::uniform_int_distribution<int> moment(0, static_cast<int>(frameMs * 1000));  // µs
  for (int press = 0; press < perKind * kKinds; ++press) {
    const Kind kind = static_cast<Kind>(press % kKinds);
    // Long enough for the previous click and its release to be over.
    std::this_thread::sleep_for(std::chrono::milliseconds(20) +
                                std::chrono::microseconds(moment(random)));
    stage.heard = 0;
    stage.handled = 0;
    stage.armed = true;
    const Clock::time_point pushed = Clock::now();
    Press(kind, true, stage, midi);
    // A sleeping device renders the moment the voice is queued, so the block may be heard
    // before the main thread's note event that marks the press handled.
    while ((stage.heard.load() == 0 || stage.handled.load() == 0) &&
           Clock::now() - pushed < kTimeOut) {
      std::this_thread::yield();
    }
    stage.armed = false;
    const Clock::rep from = pushed.time_since_epoch().count();
    const Clock::rep handled = stage.handled.load(), heard = stage.heard.load();
    if (heard != 0 && handled != 0) {
      figures[kind].ms.push_back(MsBetween(from, heard));
      figures[kind].loopMs.push_back(MsBetween(from, handled));
      figures[kind].audioMs.push_back(std::max(0.0, MsBetween(handled, heard)));
    } else {
      ++figures[kind].missed;
    }
    Press(kind, false, stage, midi);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const int perKind = pianino::bench::TakeCount(arguments, 300);
  auto opened = pianino::bench::OpenBenchSession("desktop_key_latency_bench", arguments);
  if (const int* exitCode = std::get_if<int>(&opened)) return *exitCode;
  pianino::Session& session = *std::get<std::unique_ptr<pianino::Session>>(opened);
  const int firstScene = engine::Scenes::current().buildIndex;

  // The sound card's place taken by a device paced like one, with the buffer measured.
  engine::AudioSystem::current();
  engine::AudioSystem& audio =
      engine::AudioSystem::Start(std::make_unique<engine::NullAudioDevice>(kRate, kBufferFrames));
  Stage stage;
  // It listens for sound only, so the device sleeps between presses as it would with no tap, and
  // each press is timed from that sleep.
  audio.mixer().AddTap(
      [&stage](float* data, int samples, int) {
        if (!stage.armed.load() || stage.heard.load() != 0) return;
        if (std::any_of(data, data + samples, [](float s) { return s != 0.0f; })) {
          stage.heard = Clock::now().time_since_epoch().count();
        }
      },
      /*needsSilence=*/false);
  auto midi = std::make_shared<FakeMidiPorts::State>();
  midi->inputs = {"bench"};
  pianino::MidiDevices::Start(std::make_unique<FakeMidiPorts>(midi));

  const double frameMs =
      1000.0 / (engine::Platform::frameRate() > 0 ? engine::Platform::frameRate() : 60);
  Figures figures[kKinds];
  // Main thread: from the input phase to the end of the overlay, the frames while pressing.
  std::vector<double> frameWorkMs;
  Clock::time_point frameBegan;
  std::atomic<bool> pressing{false};
  std::jthread presser;
  std::optional<Clock::time_point> shown;
  session.engine().inputPhase().Add([&] { frameBegan = Clock::now(); });
  session.engine().overlayPhase().Add([&] {
    if (pressing) {
      frameWorkMs.push_back(
          std::chrono::duration<double, std::milli>(Clock::now() - frameBegan).count());
    }
  });
  session.engine().inputPhase().Add([&] {
    if (stage.ready || engine::Scenes::current().buildIndex == firstScene) return;
    if (!shown) shown = Clock::now();
    auto* keyboard = engine::SceneObject::Find("keyboard");
    if (std::chrono::duration<double>(Clock::now() - *shown).count() < kSettleSeconds ||
        keyboard == nullptr || keyboard->GetComponent<pianino::CoreAudio>()->bankPending) {
      return;
    }
    PrepareKeyboard(session, stage);
    keyboard->GetComponent<pianino::CoreAudio>()->onNote.Add([&stage](int, int velocity) {
      if (velocity > 0 && stage.armed && stage.handled.load() == 0) {
        stage.handled = Clock::now().time_since_epoch().count();
      }
    });
    pressing = true;
    presser = std::jthread([&] {
      // The app's threads only: this one spins while it waits to hear each press.
      const double processBefore = pianino::bench::ProcessCpuSeconds();
      const double ownBefore = pianino::bench::ThreadCpuSeconds();
      PressAll(stage, *midi, perKind, frameMs, figures);
      const double own = pianino::bench::ThreadCpuSeconds() - ownBefore;
      const double cpuMsPerPress =
          (pianino::bench::ProcessCpuSeconds() - processBefore - own) * 1000 / (perKind * kKinds);
      engine::MainThread::Post([&, cpuMsPerPress] {
        pressing = false;
        Report(figures, frameWorkMs, frameMs, cpuMsPerPress);
        engine::Platform::Quit(0);
      });
    });
  });
  const int exitCode = pianino::RunDesktop(session);
  presser = {};
  return exitCode;
}
