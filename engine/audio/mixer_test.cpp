#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/testing/audio_fixtures.h"

namespace engine {
namespace {

using testing::CountLogged;
using testing::LogCapture;
using testing::MakeClip;
using testing::MakeSine;

constexpr int kRate = 48000;
constexpr int kFadeFrames = 192;  // Mixer::kFadeSeconds at 48 kHz

class MixerTest : public ::testing::Test {
 protected:
  // `frames` frames rendered in device blocks of `block` frames; interleaved stereo.
  std::vector<float> Render(int frames, int block = 128) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    for (int done = 0; done < frames; done += block) {
      mixer.Render(out.data() + 2 * done, std::min(block, frames - done));
    }
    return out;
  }
  std::shared_ptr<const VoiceStatus> Play(const std::shared_ptr<AudioClip>& clip,
                                          SourceId source = 1, float volume = 1.0f) {
    return mixer.Play({.clip = clip->data(), .source = source, .volume = volume});
  }
  static std::vector<float> Channel(const std::vector<float>& out, int channel) {
    std::vector<float> side;
    for (std::size_t i = channel; i < out.size(); i += 2) side.push_back(out[i]);
    return side;
  }

  std::atomic<bool> pause{false};
  Mixer mixer{kRate, pause};
};

TEST_F(MixerTest, AClipAtTheDeviceRatePlaysSampleExact) {
  auto clip = MakeClip(1000, 2, kRate, [](int f, int c) { return (f + 1) * (c ? -5e-4f : 5e-4f); });
  Render(77, 77);
  Play(clip);
  const std::vector<float> out = Render(1200, 100);
  for (int f = 0; f < 1000; ++f) {
    ASSERT_EQ(out[2 * f], (f + 1) * 5e-4f) << f;
    ASSERT_EQ(out[2 * f + 1], (f + 1) * -5e-4f) << f;
  }
  EXPECT_TRUE(std::all_of(out.begin() + 2000, out.end(), [](float s) { return s == 0.0f; }));
}

TEST_F(MixerTest, OverlappingVoicesSum) {
  auto low = MakeClip(400, 1, kRate, [](int f, int) { return f / 1024.0f; });
  auto high = MakeClip(400, 1, kRate, [](int, int) { return 0.25f; });
  Play(low, 1);
  Render(100);
  Play(high, 1);
  const std::vector<float> out = Channel(Render(600), 0);
  for (int f = 0; f < 500; ++f) {
    const float first = f + 100 < 400 ? (f + 100) / 1024.0f : 0.0f;
    const float second = f < 400 ? 0.25f : 0.0f;
    ASSERT_FLOAT_EQ(out[f], first + second) << f;
  }
}

TEST_F(MixerTest, AMonoClipFeedsBothChannels) {
  auto clip = MakeSine(480, 1, kRate, 440.0);
  Play(clip);
  const std::vector<float> out = Render(480);
  EXPECT_EQ(Channel(out, 0), Channel(out, 1));
  EXPECT_NE(Channel(out, 0), std::vector<float>(480, 0.0f));
}

// Frequency from the rising zero crossings between the first and the last one.
double MeasuredFrequency(const std::vector<float>& signal, int rate) {
  std::vector<double> crossings;
  for (std::size_t i = 1; i < signal.size(); ++i) {
    if (signal[i - 1] < 0 && signal[i] >= 0) {
      crossings.push_back(i - 1 + signal[i - 1] / (signal[i - 1] - signal[i]));
    }
  }
  if (crossings.size() < 2) return 0;
  return (crossings.size() - 1) * rate / (crossings.back() - crossings.front());
}

TEST_F(MixerTest, ClipsAtOtherRatesKeepTheirPitchAndLength) {
  for (int rate : {22050, 44100, 96000}) {
    SCOPED_TRACE(rate);
    auto clip = MakeSine(rate / 2, 1, rate, 1000.0);  // half a second
    auto status = Play(clip);
    const std::vector<float> out = Channel(Render(kRate), 0);
    const auto last = std::find_if(out.rbegin(), out.rend(), [](float s) { return s != 0; });
    const long sounding = out.rend() - last;
    EXPECT_NEAR(MeasuredFrequency({out.begin(), out.begin() + sounding}, kRate), 1000.0, 0.5);
    EXPECT_NEAR(sounding, kRate / 2, 2);
    EXPECT_TRUE(status->ended);
  }
}

// Every output frame of a resampled clip against linear interpolation worked out here, for
// rates above and below the device's, mono and stereo, in blocks that cut the clip anywhere.
TEST_F(MixerTest, ResampledFramesInterpolateBetweenTheirTwoClipFrames) {
  // Values stay far below the limiter's knee, so what comes out is the mix itself.
  const auto value = [](int f, int c) { return 0.3f * std::sin(0.37f * f + c) * (c ? -1 : 1); };
  for (int rate : {11025, 44100, 88200, 176400}) {
    for (int channels : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << rate << " Hz, " << channels << " channels");
      const int frames = 997;
      auto clip = MakeClip(frames, channels, rate, value);
      Play(clip);
      const std::vector<float> out = Render(frames * kRate / rate + 64, 100);
      const auto step = static_cast<std::uint64_t>(std::llround(rate * 4294967296.0 / kRate));
      for (std::size_t f = 0; f < out.size() / 2; ++f) {
        const std::uint64_t position = f * step;
        const auto at = static_cast<int>(position >> 32);
        const double weight = static_cast<double>(position & 0xFFFFFFFFu) / 4294967296.0;
        for (int side = 0; side < 2; ++side) {
          const int c = channels == 1 ? 0 : side;
          const double expected =
              at >= frames
                  ? 0.0
                  : value(at, c) + weight * (value(std::min(at + 1, frames - 1), c) - value(at, c));
          ASSERT_NEAR(out[2 * f + side], expected, 1e-6) << "frame " << f;
        }
      }
    }
  }
}

// The largest change from one sample to the next.
float LargestStep(const std::vector<float>& signal) {
  float largest = 0;
  for (std::size_t i = 1; i < signal.size(); ++i) {
    largest = std::max(largest, std::abs(signal[i] - signal[i - 1]));
  }
  return largest;
}

TEST_F(MixerTest, SilencingALoudVoiceFadesInsteadOfCutting) {
  struct Case {
    const char* how;
    void (*silence)(Mixer&);
  };
  const Case cases[] = {
      {"stop", [](Mixer& m) { m.Stop(1); }},
      {"volume 0", [](Mixer& m) { m.SetVolume(1, 0.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto clip = MakeSine(kRate, 1, kRate, 440.0);
    std::vector<float> own(kRate);
    ASSERT_TRUE(clip->GetData(own, 0));
    Play(clip);
    // Half a millisecond before a crest of the 440 Hz sine: loud and still rising.
    std::vector<float> out = Channel(Render(1661, 1661), 0);
    ASSERT_GT(out.back(), 0.9f);
    c.silence(mixer);
    const std::vector<float> after = Channel(Render(1024), 0);
    out.insert(out.end(), after.begin(), after.end());
    EXPECT_LE(LargestStep(out), LargestStep(own));
    // Silent once the fade is over, and no sooner than a few milliseconds.
    EXPECT_TRUE(
        std::all_of(after.begin() + kFadeFrames, after.end(), [](float s) { return s == 0; }));
    EXPECT_GT(std::abs(after[kFadeFrames / 2]), 0.1f);
  }
}

TEST_F(MixerTest, AVolumeChangeGlidesFromTheNextBlock) {
  auto clip = MakeClip(kRate, 1, kRate, [](int, int) { return 0.5f; });
  Play(clip);
  Render(128);
  mixer.SetVolume(1, 0.5f);
  const std::vector<float> out = Channel(Render(512), 0);
  EXPECT_LT(out[0], 0.5f);
  EXPECT_GT(out[0], 0.495f);
  EXPECT_TRUE(std::is_sorted(out.rbegin(), out.rend()));
  EXPECT_FLOAT_EQ(out[kFadeFrames - 1], 0.25f);
  EXPECT_EQ(out.back(), 0.25f);
}

TEST_F(MixerTest, AVolumeChangeKeepsAOneShotsOwnScale) {
  auto clip = MakeClip(kRate, 1, kRate, [](int, int) { return 0.5f; });
  mixer.Play({.clip = clip->data(), .source = 1, .scale = 0.5f});
  EXPECT_EQ(Channel(Render(128), 0).back(), 0.25f);
  mixer.SetVolume(1, 0.5f);
  EXPECT_EQ(Channel(Render(512), 0).back(), 0.125f) << "the source's 0.5 times the one-shot's 0.5";
}

TEST_F(MixerTest, PauseFadesToSilenceAndResumingContinuesWhereItWas) {
  // Sample f is f / 2^14: any sample tells the position it came from.
  auto clip = MakeClip(kRate, 1, kRate, [](int f, int) { return f / 16384.0f; });
  Play(clip);
  Render(1000);
  pause = true;
  const std::vector<float> paused = Channel(Render(2000), 0);
  EXPECT_TRUE(
      std::all_of(paused.begin() + kFadeFrames, paused.end(), [](float s) { return s == 0; }));
  pause = false;
  const std::vector<float> resumed = Channel(Render(1000), 0);
  // Voices went on through the fade out and come back with the fade in, as they were: the
  // 2000 paused frames are not skipped.
  const float resumedAt = resumed[999] * 16384.0f - 999;
  EXPECT_GE(resumedAt, 1000 + kFadeFrames);
  EXPECT_LE(resumedAt, 1000 + kFadeFrames + 128);
  for (int i = kFadeFrames; i < 999; ++i)
    ASSERT_FLOAT_EQ(resumed[i + 1] - resumed[i], 1 / 16384.0f);
}

// A mixer with nothing to play skips mixing, but its pause still fades on: a voice started well
// after the pause began, through silent blocks, is not heard at all.
TEST_F(MixerTest, PauseTakesHoldWhileNothingSounds) {
  auto clip = MakeClip(kRate, 1, kRate, [](int, int) { return 0.5f; });
  Render(256);
  pause = true;
  Render(2 * kFadeFrames);
  Play(clip);
  const std::vector<float> paused = Render(1000);
  EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](float s) { return s == 0; }));
  pause = false;
  const std::vector<float> resumed = Channel(Render(1000), 0);
  EXPECT_FLOAT_EQ(resumed.back(), 0.5f);
}

TEST_F(MixerTest, PlayReplacesTheSourcesPlayButNotItsOneShots) {
  auto clip = MakeClip(kRate, 1, kRate, [](int, int) { return 0.25f; });
  auto oneShot = Play(clip);
  auto first = mixer.Play({.clip = clip->data(), .source = 1, .primary = true});
  Render(128);
  auto second = mixer.Play({.clip = clip->data(), .source = 1, .primary = true});
  const std::vector<float> out = Channel(Render(512), 0);
  EXPECT_TRUE(first->ended);
  EXPECT_FALSE(second->ended);
  EXPECT_FALSE(oneShot->ended);
  EXPECT_FLOAT_EQ(out.back(), 0.5f);  // the one-shot and the second Play
}

TEST_F(MixerTest, StopReachesOnlyItsOwnSource) {
  auto clip = MakeClip(kRate, 1, kRate, [](int, int) { return 0.25f; });
  auto mine = Play(clip, 1);
  auto other = Play(clip, 2);
  mixer.Stop(1);
  Render(512);
  EXPECT_TRUE(mine->ended);
  EXPECT_FALSE(other->ended);
  EXPECT_GT(other->frame, 500);
}

TEST_F(MixerTest, ClipMemoryIsReleasedOnTheMainThreadOnly) {
  auto clip = MakeClip(100, 1, kRate, [](int, int) { return 0.25f; });
  Play(clip);
  Render(256);
  // Ended on the audio side, but only Collect lets go of the samples.
  EXPECT_EQ(clip->data().use_count(), 3);  // the clip, the finished voice, this expression
  EXPECT_EQ(mixer.voiceCount(), 1);
  mixer.Collect();
  EXPECT_EQ(clip->data().use_count(), 2);
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(MixerTest, VoicesBeyondTheLimitAreRefused) {
  auto clip = MakeClip(kRate, 1, kRate, [](int, int) { return 0.0f; });
  for (int i = 0; i < Mixer::kMaxVoices; ++i) ASSERT_NE(Play(clip), nullptr);
  LogCapture log;
  EXPECT_EQ(Play(clip), nullptr);
  EXPECT_EQ(CountLogged(log, LogType::Error, "voices are already playing"), 1);
}

// A struck string: six partials, a 2 ms attack and a long decay, peaking at `peak` as a sampled
// note at full velocity does.
std::shared_ptr<AudioClip> StruckNote(double hertz, float peak = 0.71f) {
  std::vector<double> wave(kRate);
  double loudest = 0;
  for (int f = 0; f < kRate; ++f) {
    const double t = static_cast<double>(f) / kRate;
    double sum = 0;
    for (int k = 1; k <= 6; ++k) sum += std::sin(2 * std::numbers::pi * k * hertz * t) / k;
    wave[f] = sum * std::min(1.0, t / 0.002) * std::exp(-t / 0.8);
    loudest = std::max(loudest, std::abs(wave[f]));
  }
  return MakeClip(kRate, 1, kRate, [&](int f, int) { return float(wave[f] * peak / loudest); });
}

// C, E and G in two octaves.
std::vector<std::shared_ptr<AudioClip>> SixNoteChord(float peak = 0.71f) {
  std::vector<std::shared_ptr<AudioClip>> notes;
  for (double hertz : {261.63, 329.63, 392.0, 523.25, 659.26, 783.99})
    notes.push_back(StruckNote(hertz, peak));
  return notes;
}

// The plain sum of the clips' first channels, frame by frame.
std::vector<double> Unlimited(const std::vector<std::shared_ptr<AudioClip>>& notes, int frames) {
  std::vector<double> sum(frames, 0.0);
  for (const auto& note : notes) {
    const std::vector<float>& samples = note->data()->samples;
    for (int f = 0; f < frames && f < note->samples(); ++f) sum[f] += samples[f * note->channels()];
  }
  return sum;
}

float Peak(const std::vector<float>& signal) {
  float peak = 0;
  for (float s : signal) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST_F(MixerTest, LoudMixesNeverReachFullScale) {
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<AudioClip>> notes;
  };
  std::vector<Case> cases = {
      {"six notes at full velocity", SixNoteChord()},
      {"a full-scale square wave",
       {MakeClip(kRate, 2, kRate, [](int f, int) { return f / 40 % 2 ? 1.0f : -1.0f; })}},
      {"sixty voices of the chord", {}},
  };
  for (int i = 0; i < 10; ++i) {
    for (auto& note : SixNoteChord()) cases.back().notes.push_back(note);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& note : c.notes) Play(note);
    const std::vector<float> out = Render(kRate);
    EXPECT_LT(Peak(out), 1.0f);
    EXPECT_GT(Peak(out), 0.9f) << "turned down, not muted";
    Render(2 * kRate);  // the voices end and the limiter lets go
  }
}

TEST_F(MixerTest, AChordIsTurnedDownRatherThanFlattened) {
  const auto notes = SixNoteChord();
  const std::vector<double> unlimited = Unlimited(notes, kRate);
  ASSERT_GT(*std::max_element(unlimited.begin(), unlimited.end()), 2.0) << "the chord clips";
  for (const auto& note : notes) Play(note);
  const std::vector<float> out = Channel(Render(kRate), 0);
  // Past the attack, the output is the chord times a gain that changes only slowly: within any
  // 5 ms (more than a period of the lowest note) its share of the unlimited sum stays the same
  // to 1 %. A clipper would flatten the crests and leave the rest.
  constexpr int kWindow = kRate / 200;
  for (int start = kRate / 20; start + kWindow <= kRate; start += kWindow) {
    float low = 2, high = 0;
    for (int f = start; f < start + kWindow; ++f) {
      if (std::abs(unlimited[f]) < 0.2) continue;
      const float share = static_cast<float>(out[f] / unlimited[f]);
      low = std::min(low, share);
      high = std::max(high, share);
    }
    ASSERT_LT(high - low, 0.01f) << "at frame " << start;
  }
}

TEST_F(MixerTest, ASingleNotePassesUnchangedAlsoAfterAChordWasTurnedDown) {
  const auto note = StruckNote(261.63, 0.885f);  // as loud as the loudest note of the banks
  const std::vector<float>& own = note->data()->samples;
  for (const char* when : {"first", "after a chord"}) {
    SCOPED_TRACE(when);
    Play(note);
    const std::vector<float> out = Channel(Render(kRate), 0);
    for (int f = 0; f < kRate; ++f) ASSERT_NEAR(out[f], own[f], 1e-6f) << f;
    for (const auto& chordNote : SixNoteChord()) Play(chordNote);
    Render(kRate);
    Render(3 * kRate);  // three seconds of silence after the chord has ended
  }
}

// Clips from 16-bit files hold the file's integers: each must mix to the very bits of the float
// clip of the same samples, held, gliding and fading out, at the device rate and resampled.
TEST(MixerSampleFormTest, A16BitClipMixesToTheBitsOfItsFloatTwin) {
  for (int rate : {kRate, 44100}) {
    for (int channels : {1, 2, 3}) {
      SCOPED_TRACE(::testing::Message() << rate << " Hz, " << channels << " channels");
      ClipSamples integers;
      integers.channels = channels;
      integers.frequency = rate;
      integers.frames = 997;
      for (int i = 0; i < integers.frames * channels; ++i) {
        integers.pcm16.push_back(static_cast<std::int16_t>(i * 7919 % 65536 - 32768));
      }
      ClipSamples floats = integers;
      floats.pcm16.clear();
      for (std::int16_t value : integers.pcm16) floats.samples.push_back(FromPcm16(value));
      const auto render = [](ClipSamples clip) {
        const std::atomic<bool> pause{false};
        Mixer mixer(kRate, pause);
        mixer.Play({.clip = std::make_shared<const ClipSamples>(std::move(clip)),
                    .source = 1,
                    .volume = 0.25f});
        std::vector<float> out(2 * 1200);
        for (int block = 0; block < 12; ++block) {
          if (block == 3) mixer.SetVolume(1, 0.2f);
          if (block == 8) mixer.Stop(1);
          mixer.Render(out.data() + 2 * 100 * block, 100);
        }
        return out;
      };
      const std::vector<float> fromIntegers = render(integers);
      ASSERT_GT(Peak(fromIntegers), 0.1f);
      EXPECT_EQ(fromIntegers, render(floats));
    }
  }
}

TEST_F(MixerTest, QuietOnlyWhileNothingSoundsAndNoTapNeedsSilence) {
  auto clip = MakeClip(300, 1, kRate, [](int, int) { return 0.5f; });
  Render(128);
  EXPECT_TRUE(mixer.quiet());
  Play(clip);
  Render(128);
  EXPECT_FALSE(mixer.quiet()) << "a voice is sounding";
  Render(256 + kFadeFrames);
  EXPECT_TRUE(mixer.quiet()) << "the voice has ended";
  const AudioTapToken listener = mixer.AddTap([](float*, int, int) {}, /*needsSilence=*/false);
  const AudioTapToken recorder = mixer.AddTap([](float*, int, int) {});
  Render(128);
  EXPECT_FALSE(mixer.quiet()) << "a tap needs every block";
  mixer.RemoveTap(recorder);
  Render(128);
  EXPECT_TRUE(mixer.quiet()) << "only a tap that listens for sound is left";
  mixer.RemoveTap(listener);
  pause = true;
  Render(64);
  EXPECT_FALSE(mixer.quiet()) << "the master gain is gliding";
}

TEST_F(MixerTest, TapsSeeEachBlockInOrderAndChangesReachTheDevice) {
  auto clip = MakeSine(kRate, 2, kRate, 440.0, 0.5f);
  Play(clip);
  std::vector<float> seen;
  std::vector<int> order;
  const AudioTapToken recorder = mixer.AddTap([&](float* data, int samples, int channels) {
    EXPECT_EQ(channels, 2);
    order.push_back(1);
    seen.insert(seen.end(), data, data + samples);
  });
  mixer.AddTap([&](float* data, int samples, int) {
    order.push_back(2);
    for (int i = 0; i < samples; ++i) data[i] *= 2;  // a later tap changes what the device gets
  });
  const std::vector<float> device = Render(300, 100);
  ASSERT_EQ(seen.size(), device.size());
  for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(device[i], 2 * seen[i]) << i;
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 1, 2}));

  mixer.RemoveTap(recorder);
  Render(100);
  EXPECT_EQ(seen.size(), 600u);
  EXPECT_EQ(order.size(), 7u);
}

TEST_F(MixerTest, ATapThatThrowsIsCountedAndTheOthersStillRun) {
  int calls = 0;
  mixer.AddTap([](float*, int, int) { throw std::runtime_error("full"); });
  mixer.AddTap([&](float*, int, int) { ++calls; });
  Render(256);
  EXPECT_EQ(mixer.tapFailures(), 2);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine
