/*
 * Checks AudioSource sample by sample on the offline device, so no sound card or real time is
 * involved. Each step of Frames ticks the engine and then renders one block, so a change made
 * between two calls is heard from the start of the next block.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/testing/audio_fixtures.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

using testing::MakeClip;

// 48000 / 60 = 800.
constexpr int kFrame = 800;       // frames per 1/60 s at 48 kHz
// 192 frames at 48 kHz are 4 ms, well inside one 800-frame block, so a fade begun at a block's
// start is over before its end.
constexpr int kFadeFrames = 192;  // Mixer::kFadeSeconds at 48 kHz

// The headless driver's loop: a tick, then one frame of audio.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : device(AudioSystem::StartOffline()) {
    source = SceneObject::Create("note")->AddComponent<AudioSource>();
  }
  ~AudioSourceTest() override {
    // The audio system goes last, because shutting it down destroys the device that `device`
    // refers to.
    engine.Shutdown();
    AudioSystem::Shutdown();
  }

  // The left channel of `frames` frames of the game.
  std::vector<float> Frames(int frames) {
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
      engine.Tick();
      const std::span<const float> block = device.RenderFrame();
      // The block interleaves two channels, so every second sample is the left one.
      for (std::size_t s = 0; s < block.size(); s += 2) left.push_back(block[s]);
    }
    return left;
  }

  Engine engine;
  OfflineAudioDevice& device;
  AudioSource* source = nullptr;
  // Each frame has its own value, so a start that is one sample off shows. The peak is 2000 /
  // 4096, about 0.49, which leaves room for a second voice.
  std::shared_ptr<AudioClip> ramp =
      MakeClip(2000, 1, 48000, [](int f, int) { return (f + 1) / 4096.0f; });
};

TEST_F(AudioSourceTest, OneShotsStartOnTheFrameTheyArePlayedAndOverlap) {
  Frames(2);
  source->PlayOneShot(ramp);
  std::vector<float> out = Frames(1);
  source->PlayOneShot(ramp, 0.5f);
  const std::vector<float> later = Frames(3);
  out.insert(out.end(), later.begin(), later.end());
  // `f` counts from the first shot's start and `g` from the second's, one block later. At f = 1000
  // both sound: 1001 / 4096 plus half of 201 / 4096. The second ends at f = 2800, so the last 400
  // frames must be silent.
  for (int f = 0; f < 4 * kFrame; ++f) {
    const float first = f < 2000 ? (f + 1) / 4096.0f : 0.0f;
    const int g = f - kFrame;
    const float second = g >= 0 && g < 2000 ? 0.5f * (g + 1) / 4096.0f : 0.0f;
    ASSERT_FLOAT_EQ(out[f], first + second) << f;
  }
}

TEST_F(AudioSourceTest, DestroyingOrDisablingTheSourceSilencesItWithinABlock) {
  struct Case {
    const char* how;
    void (*silence)(AudioSource&);
  };
  const Case cases[] = {
      {"destroy the object", [](AudioSource& s) { Object::Destroy(&s.sceneObject()); }},
      {"destroy the source", [](AudioSource& s) { Object::Destroy(&s); }},
      {"deactivate the object", [](AudioSource& s) { s.sceneObject().SetActiveOwn(false); }},
      {"volume 0", [](AudioSource& s) { s.SetVolume(0.0f); }},
  };
  auto loud = MakeClip(48000, 1, 48000, [](int, int) { return 0.8f; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    AudioSource* doomed = SceneObject::Create(c.how)->AddComponent<AudioSource>();
    doomed->PlayOneShot(loud);
    Frames(1);
    c.silence(*doomed);
    const std::vector<float> out = Frames(1);
    // A hard cut would already read 0 here, halfway through the fade.
    EXPECT_GT(out[kFadeFrames / 2], 0.2f);  // faded, not cut
    EXPECT_TRUE(std::all_of(out.begin() + kFadeFrames, out.end(), [](float s) { return s == 0; }));
  }
}

TEST_F(AudioSourceTest, AVolumeChangeAppliesFromTheNextBlock) {
  auto steady = MakeClip(48000, 1, 48000, [](int, int) { return 0.5f; });
  source->PlayOneShot(steady);
  Frames(1);
  source->SetVolume(0.25f);
  const std::vector<float> out = Frames(1);
  // The output moves from 0.5 to 0.5 * 0.25 = 0.125 across the fade, so the first sample is still
  // close to the old level.
  EXPECT_GT(out[0], 0.495f);
  EXPECT_FLOAT_EQ(out[kFadeFrames - 1], 0.125f);
  EXPECT_EQ(out.back(), 0.125f);
  source->PlayOneShot(steady);  // a new voice starts at the source's volume
  // The old and the new voice give 0.125 each.
  EXPECT_FLOAT_EQ(Frames(1).front(), 0.25f);
}

TEST_F(AudioSourceTest, PlayReportsItsTimeUntilTheClipEndsOrIsStopped) {
  source->clip = MakeClip(48000, 2, 48000, [](int, int) { return 0.1f; });  // one second
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Frames(30);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  // 61 blocks are 48800 frames, one block past the clip's 48000.
  Frames(31);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);

  source->Play();
  Frames(3);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ACopyKeepsClipAndVolumeButPlaysNothing) {
  source->clip = ramp;
  source->SetVolume(0.3f);
  source->Play();
  SceneObject* copy = Object::Clone(source->sceneObject());
  AudioSource* copied = copy->GetComponent<AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->clip, ramp);
  EXPECT_FLOAT_EQ(copied->volume(), 0.3f);
  EXPECT_FALSE(copied->isPlaying());
  // With the original stopped, only the copy's own voice can make it report playing.
  source->Stop();
  copied->Play();
  EXPECT_TRUE(copied->isPlaying());
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace engine
