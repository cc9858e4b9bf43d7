// The instrument screen's marks, clicked as a player would: a panel's close tab asks for an
// interstitial and its open tab does not; the record button asks when it stops a recording,
// never when it starts one; a finished training song asks, a stopped one does not; nothing asks
// while a take records or a training song runs.
#include <gtest/gtest.h>

#include <string>

#include "app/instrument_scene/instrument_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scenes.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/resources.h"
#include "engine/ui/ui_system.h"
#include "instrument/core_audio.h"
#include "instrument/core_midi.h"
#include "interstitials/scheduler/interstitial_manager.h"
#include "interstitials/timing/interstitial_event_manager.h"
#include "pianino/build_tree.h"
#include "recording/audio_listener_recorder.h"

namespace pianino {
namespace {

using engine::SceneObject;

class InterstitialMarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoots({build::kAssetResources});
    engine::AudioSystem::StartOffline();
    // Requests go straight to the hub, as once the scheduler has been initialised.
    InterstitialManager::isInited = true;
    requests_ = InterstitialEventManager::onShowInterstitial.Add([this] { ++requests; });
    engine::Scenes::Register(kInstrumentSceneIndex, kInstrumentSceneName, BuildInstrumentScene);
    engine.SwitchSceneNow(kInstrumentSceneIndex);
    Ticks(2);
  }
  void TearDown() override {
    InterstitialEventManager::onShowInterstitial.Remove(requests_);
    engine::AudioSystem::Shutdown();
  }

  void Ticks(int frames) {
    for (int frame = 0; frame < frames; ++frame) engine.Tick();
  }
  // A click and half a second for a panel's slide.
  void Click(const std::string& path) {
    SceneObject* found = SceneObject::Find(path);
    ASSERT_NE(found, nullptr) << path;
    ASSERT_TRUE(ui.pointers().PressObject(1, *found)) << path;
    ui.pointers().ReleasePointer(1);
    Ticks(30);
  }

  engine::testing::LogCapture quiet;  // the scene runs without sample banks
  engine::Engine engine;
  engine::UiSystem ui{nullptr, 1920, 1080};
  int requests = 0;

 private:
  engine::EventToken requests_ = 0;
};

TEST_F(InterstitialMarksTest, ClosingAPanelAsksAndOpeningItDoesNot) {
  for (const char* prefix : {"songs", "chords"}) {
    SCOPED_TRACE(prefix);
    requests = 0;
    Click(std::string(prefix) + "_open");
    EXPECT_EQ(requests, 0);
    Click(std::string(prefix) + "_close");
    EXPECT_EQ(requests, 1);
  }
  // Switched on by the mark table, off by the shipped document, which this test does not read.
  requests = 0;
  Click("records_open");
  Click("records_close");
  EXPECT_EQ(requests, 1);
}

TEST_F(InterstitialMarksTest, TheRecordButtonAsksOnlyWhenItStopsARecording) {
  Click("btn_record");
  ASSERT_TRUE(AudioListenerRecorder::StartStopRec);
  EXPECT_EQ(requests, 0) << "a recording starts: the player is about to play";
  Click("btn_record");
  ASSERT_FALSE(AudioListenerRecorder::StartStopRec);
  EXPECT_EQ(requests, 1);
}

TEST_F(InterstitialMarksTest, AFinishedSongAsks) {
  CoreMidi::onTrainingFinished.Invoke("a song");
  EXPECT_EQ(requests, 1);
}

TEST_F(InterstitialMarksTest, NothingAsksWhileATakeRecordsOrATrainingSongRuns) {
  const auto closeEveryPanel = [this] {
    for (const char* prefix : {"songs", "chords", "records"}) {
      Click(std::string(prefix) + "_open");
      Click(std::string(prefix) + "_close");
    }
  };
  Click("btn_record");
  ASSERT_TRUE(AudioListenerRecorder::StartStopRec);
  closeEveryPanel();
  CoreMidi::onTrainingFinished.Invoke("a song played along with the take");
  EXPECT_EQ(requests, 0) << "during a take";
  Click("btn_record");
  EXPECT_EQ(requests, 1) << "the take saved";

  requests = 0;
  SceneObject* songs = SceneObject::Find("core_midi");
  ASSERT_NE(songs, nullptr);
  songs->GetComponent<CoreMidi>()->LoadTrainingTrack(0);
  for (int frame = 0; frame < 120 && CoreAudio::typePlaying != CoreAudio::kTrainingRuns; ++frame) {
    engine.Tick();
  }
  ASSERT_EQ(CoreAudio::typePlaying, CoreAudio::kTrainingRuns);
  closeEveryPanel();
  Click("btn_record");
  Click("btn_record");
  EXPECT_EQ(requests, 0) << "during a training song";
  songs->GetComponent<CoreMidi>()->LoadTrainingTrack(0);  // its row pressed again
  Click("chords_open");
  Click("chords_close");
  EXPECT_EQ(requests, 1) << "the song stopped";
}

}  // namespace
}  // namespace pianino
