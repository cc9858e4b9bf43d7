#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/testing/temp_folder.h"
#include "engine/video/testing/test_clip.h"

namespace engine {
namespace {

using testing::GreyOf;
using testing::PictureOfLoudness;

constexpr double kPictureSeconds = 0.1;  // the test clip's 10 pictures per second

// One frame of the game as the player left it.
struct Moment {
  double clock = 0;      // the player's clock after the tick
  double frameTime = 0;  // time in the clip of the picture shown
  int lap = 0;
  int grey = -1;   // of the picture in the image
  int heard = -1;  // the picture whose tone the next block of output carries
};

// The headless driver's loop with the offline device: a tick, then one frame of audio.
class VideoPlayerTest : public ::testing::Test {
 protected:
  VideoPlayerTest() : device(AudioSystem::StartOffline()) {
    SceneObject* screen = SceneObject::Create("screen");
    image = screen->AddComponent<Image>();
    player = screen->AddComponent<VideoPlayer>();
    Result<std::filesystem::path> written = testing::WriteTestClip(folder / "clip.mkv");
    if (!written) ADD_FAILURE() << written.error().message;
    player->clip = VideoClip::FromFile(folder / "clip.mkv");
  }
  ~VideoPlayerTest() override {
    engine.Shutdown();
    AudioSystem::Shutdown();
  }

  Moment Frame() {
    engine.Tick();
    Moment moment{player->time(), player->frameTime(), player->lap()};
    if (image->sprite != nullptr) {
      moment.grey = static_cast<int>(std::lround(image->sprite->PixelAt(32, 24).r * 255));
    }
    moment.heard = Heard();
    return moment;
  }
  // The picture whose tone the next block of output carries, -1 for silence.
  int Heard() {
    float peak = 0;
    for (float sample : device.RenderFrame()) peak = std::max(peak, std::abs(sample));
    return PictureOfLoudness(peak);
  }
  std::vector<Moment> Frames(int count) {
    std::vector<Moment> moments;
    for (int i = 0; i < count; ++i) moments.push_back(Frame());
    return moments;
  }

  // Every moment shows the picture due on its clock, no more than one picture late, in order.
  static void ExpectInTime(const std::vector<Moment>& moments) {
    for (std::size_t i = 0; i < moments.size(); ++i) {
      const Moment& m = moments[i];
      SCOPED_TRACE("frame " + std::to_string(i) + " at " + std::to_string(m.clock) + " s");
      const int picture = static_cast<int>(std::lround(m.frameTime / kPictureSeconds));
      EXPECT_LE(m.frameTime, m.clock + 1e-6);  // the audio clock is single precision
      EXPECT_LT(m.clock - m.frameTime, kPictureSeconds);
      EXPECT_NEAR(m.grey, GreyOf(picture), 6);
      if (i > 0 && m.lap == moments[i - 1].lap) {
        EXPECT_GE(m.frameTime, moments[i - 1].frameTime);
      }
    }
  }

  testing::TempFolder folder;
  Engine engine;
  OfflineAudioDevice& device;
  Image* image = nullptr;
  VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerTest, ShowsEveryPictureInOrderAtItsTimeWithItsSound) {
  player->Play();
  const std::vector<Moment> moments = Frames(90);  // 1.5 s of a 1.2 s clip
  ExpectInTime(std::vector<Moment>(moments.begin(), moments.begin() + 72));

  std::set<int> shown;
  for (int i = 0; i < 72; ++i) {
    const Moment& m = moments[i];
    shown.insert(static_cast<int>(std::lround(m.frameTime / kPictureSeconds)));
    // The block mixed right after the tick carries the tone of the picture on the screen.
    EXPECT_EQ(m.heard, std::lround(m.frameTime / kPictureSeconds)) << "frame " << i;
  }
  EXPECT_EQ(shown.size(), 12u);
  EXPECT_EQ(player->shownFrames(), 12);
  // After its end a clip that does not loop stops, silent, keeping its last picture.
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(moments.back().heard, -1);
  EXPECT_NEAR(moments.back().grey, GreyOf(11), 6);
}

TEST_F(VideoPlayerTest, LoopingStartsThePicturesAndTheSoundOver) {
  player->loops = true;
  player->Play();
  const std::vector<Moment> moments = Frames(170);  // into the third lap
  ExpectInTime(moments);
  const Moment& last = moments.back();
  EXPECT_EQ(last.lap, 2);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->shownFrames(), 24 + 1 + std::lround(last.frameTime / kPictureSeconds));
  EXPECT_EQ(last.heard, std::lround(last.frameTime / kPictureSeconds));
}

TEST_F(VideoPlayerTest, MutingTrackZeroSilencesTheSoundAndKeepsThePicturesGoing) {
  player->SetTrackMuted(0, true);
  EXPECT_TRUE(player->GetDirectAudioMute(0));
  player->Play();
  const std::vector<Moment> muted = Frames(30);
  for (const Moment& m : muted) EXPECT_EQ(m.heard, -1);
  ExpectInTime(muted);
  EXPECT_GE(muted.back().frameTime, 0.4);

  player->SetTrackMuted(0, false);
  Frame();  // the unmuting glide
  const Moment heard = Frame();
  EXPECT_EQ(heard.heard, std::lround(heard.frameTime / kPictureSeconds));

  // There is no other track to mute.
  testing::LogCapture log;
  player->SetTrackMuted(1, true);
  EXPECT_FALSE(player->GetDirectAudioMute(1));
  EXPECT_EQ(log.Messages(LogType::Warning).size(), 1u);
  const Moment still = Frame();
  EXPECT_EQ(still.heard, std::lround(still.frameTime / kPictureSeconds));
}

TEST_F(VideoPlayerTest, StoppingOrDestroyingSilencesItAtOnce) {
  player->Play();
  Frames(10);
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  Frame();  // the fade
  EXPECT_EQ(Frame().heard, -1);

  player->Play();  // from the start again
  EXPECT_EQ(Frame().frameTime, 0.0);
  Frames(5);
  Object::Destroy(&player->sceneObject());
  for (int fading = 0; fading < 2; ++fading) {
    engine.Tick();
    Heard();
  }
  engine.Tick();
  EXPECT_EQ(Heard(), -1);
}

TEST_F(VideoPlayerTest, AMissingOrBrokenFileIsAnErrorNamingItAndNothingPlays) {
  const std::filesystem::path whole = folder / "clip.mkv";
  const auto size = static_cast<std::streamsize>(std::filesystem::file_size(whole));
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::ifstream(whole, std::ios::binary).read(bytes.data(), size);
  struct Case {
    const char* name;
    std::string contents;  // empty: no file at all
    const char* reason;
  };
  const Case cases[] = {
      {"missing.mkv", "", "there is no video file"},
      {"text.mkv", "not a video at all\n", "cannot read the video"},
      {"header.mkv", bytes.substr(0, 200), "cannot read the video"},
      {"half.mkv", bytes.substr(0, bytes.size() / 2), "cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file =
        c.contents.empty() ? folder / c.name : folder.Write(c.name, c.contents);
    player->clip = VideoClip::FromFile(file);
    testing::LogCapture log;
    player->Play();
    const std::vector<Moment> moments = Frames(5);
    const std::vector<std::string> errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_FALSE(player->isPlaying());
    for (const Moment& m : moments) EXPECT_EQ(m.heard, -1);
  }
}

}  // namespace
}  // namespace engine
