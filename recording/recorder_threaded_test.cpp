// The recorder on a device that renders on a thread of its own while keys play: the case to
// run under ThreadSanitizer.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_device.h"
#include "engine/audio/testing/audio_fixtures.h"
#include "recording/testing/recorder_scene.h"

namespace pianino {
namespace {

using namespace std::chrono_literals;

// Records short notes while the device renders on its own thread, then reads the saved file back.
// The checks are lower bounds, because how much is rendered between two passes depends on real
// time.
TEST(RecorderThreadedTest, RecordsWhatPlaysWhileTheAudioThreadRenders) {
  engine::testing::LogCapture log;
  engine::AudioSystem::Start(std::make_unique<engine::NullAudioDevice>(48000, 256));
  {
    // The inner scope destroys the scene before the audio system it uses is shut down.
    testing::RecorderScene scene;
    auto* keys = engine::SceneObject::Create("keys")->AddComponent<engine::AudioSource>();
    // 4800 samples at 48000 a second: a tenth of a second, with amplitude 0.5.
    const auto note = engine::testing::MakeSine(4800, 1, 48000, 440.0, 0.5f);
    scene.Frame();
    scene.button->onClick.Invoke();
    // Sixty passes of at least 4 ms make 240 ms or more. A note starts at every sixth pass, ten in
    // all.
    for (int frame = 0; frame < 60; ++frame) {
      if (frame % 6 == 0) keys->PlayOneShot(note);
      scene.Frame();
      engine::AudioSystem::current()->Update();
      std::this_thread::sleep_for(4ms);  // the device renders in real time meanwhile
    }
    // The same button ends the recording; the file may be read only once FinishSave() reports the
    // save done.
    scene.button->onClick.Invoke();
    ASSERT_TRUE(scene.FinishSave());

    ASSERT_EQ(scene.Recordings().size(), 1u);
    SF_INFO info{};
    SNDFILE* file = sf_open(scene.Recordings()[0].c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // libsndfile counts a frame as one sample per channel, so the buffer needs frames times
    // channels.
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_read_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    EXPECT_GT(info.frames, 4800) << "at least a tenth of a second was taken";
    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    // Below the notes' amplitude of 0.5, yet far above silence.
    EXPECT_GT(peak, 0.3f) << "the notes are in the recording";
    EXPECT_EQ(engine::testing::CountLogged(log, engine::LogType::Warning, "lost"), 0);
  }
  engine::AudioSystem::Shutdown();
}

}  // namespace
}  // namespace pianino
