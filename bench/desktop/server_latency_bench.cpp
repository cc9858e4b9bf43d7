// Key-to-sound latency through a sound server: a computer key pushed into SDL's event queue, as
// the window system would, timed to the first sample of its voice in the server's monitor of the
// sink the app plays on. The sample's moment is read on the monitor stream's own clock (its
// latency: how long ago the source captured the frame at the stream's read index, from the
// server's timing of the stream) and set against the monotonic clock the press was taken on, so
// that the server's buffering and the sink's count in full.
//
//   desktop_server_latency_bench [presses] [pianino flags]
// with SDL_AUDIODRIVER=pulseaudio and the default source being the monitor of the app's sink
// (bench/desktop/server_latency.sh starts such a server and runs this).
//
// The keys' samples are a click, so that the first sounding sample is the press's own.
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/desktop.h"
#include "bench/desktop/bench_session.h"
#include "bench/desktop/click_keys.h"
#include "bench/desktop/pushed_key.h"
#include "bench/desktop/spread.h"
#include "engine/audio/audio_system.h"
#include "engine/core/main_thread.h"
#include "engine/core/scenes.h"
#include "engine/platform/platform.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 48000;
constexpr int kClickFrames = 64;
constexpr std::size_t kFrameBytes = sizeof(float) * 2;
constexpr float kHeard = 0.1f;          // the click is 0.5
constexpr double kSettleSeconds = 1.5;  // after the instrument screen shows: its fades end
constexpr auto kTimeOut = std::chrono::seconds(1);

struct Stage {
  std::atomic<bool> armed{false};
  std::atomic<Clock::rep> heard{0};  // the first sounding sample's moment, on Clock
};

// The default source (the monitor), read on PulseAudio's own thread: each fragment's samples are
// placed in time by the stream's clock.
class Monitor {
 public:
  explicit Monitor(Stage& stage) : stage_(stage), loop_(pa_threaded_mainloop_new()) {}
  ~Monitor() {
    pa_threaded_mainloop_stop(loop_);
    if (stream_ != nullptr) pa_stream_unref(stream_);
    if (context_ != nullptr) pa_context_unref(context_);
    pa_threaded_mainloop_free(loop_);
  }

  bool Start() {
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "pianino latency bench");
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
    pa_context_set_state_callback(context_, &Monitor::ContextState, this);
    pa_threaded_mainloop_start(loop_);
    return true;
  }

 private:
  static void ContextState(pa_context* context, void* self) {
    auto& monitor = *static_cast<Monitor*>(self);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_FAILED) std::fprintf(stderr, "no sound server to listen to\n");
    if (state != PA_CONTEXT_READY) return;
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, kRate, 2};
    monitor.stream_ = pa_stream_new(context, "monitor", &spec, nullptr);
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.fragsize = 64 * kFrameBytes;  // small fragments: the stream is read promptly
    pa_stream_set_read_callback(monitor.stream_, &Monitor::Read, self);
    pa_stream_connect_record(
        monitor.stream_, nullptr, &attr,
        static_cast<pa_stream_flags_t>(PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY));
  }

  static void Read(pa_stream* stream, std::size_t, void* self) {
    auto& monitor = *static_cast<Monitor*>(self);
    const void* data = nullptr;
    std::size_t bytes = 0;
    while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &bytes) == 0 &&
           bytes > 0) {
      monitor.Place(stream, static_cast<const float*>(data), bytes / kFrameBytes);
      pa_stream_drop(stream);
    }
  }

  // `data` (null for a hole) is the fragment at the stream's read index, not yet dropped. The
  // first sounding frame's place in the stream is kept, and the server asked for a fresh timing
  // of the stream to place it in time by.
  void Place(pa_stream* stream, const float* data, std::size_t frames) {
    if (data == nullptr || !stage_.armed.load() || stage_.heard.load() != 0 || heard_at_ >= 0) {
      return;
    }
    const pa_timing_info* timing = pa_stream_get_timing_info(stream);
    if (timing == nullptr) return;
    for (std::size_t i = 0; i < frames; ++i) {
      if (std::fabs(data[2 * i]) < kHeard) continue;
      heard_at_ = timing->read_index + static_cast<std::int64_t>(i * kFrameBytes);
      pa_operation_unref(pa_stream_update_timing_info(stream, &Monitor::Timed, this));
      return;
    }
  }

  // The timing says what the source was capturing (the stream's time) when it was taken (on
  // the system's wall clock); the sounding frame came that much earlier or later.
  static void Timed(pa_stream* stream, int success, void* self) {
    auto& monitor = *static_cast<Monitor*>(self);
    const std::int64_t at = std::exchange(monitor.heard_at_, -1);
    const pa_timing_info* timing = pa_stream_get_timing_info(stream);
    pa_usec_t capturing = 0;
    if (!success || timing == nullptr || pa_stream_get_time(stream, &capturing) < 0) return;
    const double taken = static_cast<double>(pa_timeval_load(&timing->timestamp)) / 1e6;
    const double captured = taken - static_cast<double>(capturing) / 1e6 +
                            static_cast<double>(at) / (kFrameBytes * kRate);
    timeval wall{};
    pa_gettimeofday(&wall);
    const Clock::time_point now = Clock::now();
    const double ago = static_cast<double>(pa_timeval_load(&wall)) / 1e6 - captured;
    monitor.stage_.heard =
        (now - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(ago)))
            .time_since_epoch()
            .count();
  }

  Stage& stage_;
  pa_threaded_mainloop* loop_;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  std::int64_t heard_at_ = -1;  // byte index of a sounding frame waiting for its timing
};

struct Figures {
  double warmUpMs = -1;
  std::vector<double> ms;
  int missed = 0;
};

// The first press is a warm-up, kept apart: the monitor's first timings, taken while the sink
// still ran at the latency it had before the app played, can place a frame wrongly by tens of
// milliseconds.
void PressAll(Stage& stage, Uint32 windowId, int presses, Figures& figures) {
  std::mt19937 random(31);
  std::uniform_int_distribution<int> pause(0, 20000);  // µs
  for (int press = -1; press < presses; ++press) {
    // Long enough for the previous click and its release to be over.
    std::this_thread::sleep_for(std::chrono::milliseconds(60) +
                                std::chrono::microseconds(pause(random)));
    stage.heard = 0;
    stage.armed = true;
    const Clock::time_point pushed = Clock::now();
    pianino::bench::PushKey(windowId, true, SDLK_z, SDL_SCANCODE_Z);
    while (stage.heard.load() == 0 && Clock::now() - pushed < kTimeOut) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    stage.armed = false;
    if (const Clock::rep heard = stage.heard.load(); heard != 0) {
      const double ms = std::chrono::duration<double, std::milli>(
                            Clock::duration(heard - pushed.time_since_epoch().count()))
                            .count();
      (press < 0 ? figures.warmUpMs : figures.ms.emplace_back()) = ms;
    } else {
      ++figures.missed;
    }
    pianino::bench::PushKey(windowId, false, SDLK_z, SDL_SCANCODE_Z);
  }
}

void Report(const Figures& figures) {
  engine::AudioSystem& audio = *engine::AudioSystem::current();
  const engine::AudioDevice& device = audio.device();
  const pianino::bench::Spread spread = pianino::bench::SpreadOf(figures.ms);
  std::printf(
      "press to first sample in the sound server's monitor, on the stream's clock: %zu "
      "presses, %d missed\n",
      figures.ms.size(), figures.missed);
  std::printf(
      "  buffer asked %d frames, got %d frames (%.2f ms) at %d Hz on the %s device; %ld "
      "underrun(s)\n",
      audio.askedBufferFrames(), device.bufferFrames(),
      1000.0 * device.bufferFrames() / device.sampleRate(), device.sampleRate(), device.name(),
      device.underruns());
  const auto worst = std::max_element(figures.ms.begin(), figures.ms.end());
  std::printf("  warm-up press (not counted): %.2f ms\n", figures.warmUpMs);
  std::printf("  mean %.2f ms, p99 %.2f ms, worst %.2f ms (press %td)\n", spread.mean, spread.p99,
              spread.worst, worst - figures.ms.begin());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const int presses = pianino::bench::TakeCount(arguments, 100);
  auto opened = pianino::bench::OpenBenchSession("desktop_server_latency_bench", arguments);
  if (const int* exitCode = std::get_if<int>(&opened)) return *exitCode;
  pianino::Session& session = *std::get<std::unique_ptr<pianino::Session>>(opened);
  const int firstScene = engine::Scenes::current().buildIndex;

  Stage stage;
  Monitor monitor(stage);
  if (!monitor.Start()) {
    std::fprintf(stderr, "desktop_server_latency_bench: no sound server to listen to\n");
    return 1;
  }
  Figures figures;
  std::jthread presser;
  std::optional<Clock::time_point> shown;
  session.engine().inputPhase().Add([&] {
    if (presser.joinable() || engine::Scenes::current().buildIndex == firstScene) return;
    if (!shown) shown = Clock::now();
    auto* keyboard = engine::SceneObject::Find("keyboard");
    if (std::chrono::duration<double>(Clock::now() - *shown).count() < kSettleSeconds ||
        keyboard == nullptr || keyboard->GetComponent<pianino::CoreAudio>()->bankPending) {
      return;
    }
    pianino::bench::ClickKeys(kClickFrames, kRate);
    presser = std::jthread([&, windowId = SDL_GetWindowID(session.window())] {
      PressAll(stage, windowId, presses, figures);
      engine::MainThread::Post([&] {
        Report(figures);
        engine::Platform::Quit(figures.missed == 0 ? 0 : 1);
      });
    });
  });
  const int exitCode = pianino::RunDesktop(session);
  presser = {};
  return exitCode;
}
