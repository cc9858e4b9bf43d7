/*
 * Presses the record button on a scene that runs frame by frame over an offline audio device, then
 * checks what reached the WAV file, the settings, the log and the analytics. In the fixture a tap
 * fills each rendered block with a value derived from its number, so a sample read back from the
 * file tells which block was recorded there. A typical test runs one frame to start the
 * components, presses, runs frames, presses again and calls FinishSave before it reads the file.
 * The recorder's recording flag is static and outlives a scene, so a take must be stopped or torn
 * down before the next scene starts.
 */
#include "recording/audio_listener_recorder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "analytics/testing/recorded_analytics.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/testing/audio_fixtures.h"
#include "engine/audio/testing/audio_thread_heap.h"
#include "engine/platform/platform.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/testing/temp_folder.h"
#include "recording/take_recovery.h"
#include "recording/testing/recorder_scene.h"
#include "recording/testing/wav_bytes.h"

namespace pianino {
namespace {

using engine::SettingsStore;
using engine::testing::CountLogged;
using engine::testing::LogCapture;
using testing::PcmAt;
using testing::ReadBytes;
using testing::RecorderScene;
using testing::U32At;

constexpr int kBlockFrames = 800;  // the offline device's frame at 48 kHz
// Two channels of 16-bit samples make 4 bytes a frame, so a block is 3,200 bytes, and a take of n
// whole blocks is a file of 44 header bytes plus n * 3,200.
constexpr std::size_t kBlockBytes = kBlockFrames * 4;
const std::string kStarted = "record.start";

std::string SavedEvent(int count) {
  return "recordings.saved {count=" + std::to_string(count) + "}";
}

// Every sample of block b: a value that tells which block it was.
float BlockMark(long block) {
  // The highest mark is 999 * 0.0005 = 0.4995, well under the recorder's limit of 0.99, so
  // clamping never alters one. Marks repeat after 1,000 blocks, so takes compared by mark must
  // stay shorter than that.
  return float(block % 1000) * 0.0005f;
}
// The cast truncates, as the saved samples do: block 1 gives 0.0005 * 32767 = 16.38, stored as 16.
// Neighbouring blocks lie at least 16 apart, so being off by one block shows.
std::int16_t MarkPcm(long block) {
  return std::int16_t(BlockMark(block) * 32767.0f);
}

TEST(RecordingTimeTest, ShowsRoundedMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // The halves show the rounding to even: 0.5 goes down to 0 and 1.5 up to 2, while 59.5 becomes
  // 60 and carries into the minutes. 6000 seconds shows that minutes grow to three digits instead
  // of wrapping into hours.
  for (const Case& c :
       {Case{65.4f, "01:05"}, Case{3599.5f, "60:00"}, Case{6000.0f, "100:00"}, Case{0.5f, "00:00"},
        Case{1.5f, "00:02"}, Case{9.4f, "00:09"}, Case{10.0f, "00:10"}, Case{59.5f, "01:00"}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(AudioListenerRecorder::_setTimeRecording(c.seconds), c.shown);
  }
}

// The recorder on the offline device, with a tap ahead of it that plays the part of the mix:
// it writes `sound` into every block.
class RecorderTest : public ::testing::Test {
 protected:
  // `audio` must be declared before `scene`, which takes its address. This tap is added before the
  // recorder's, which comes with the first press, so the recorder receives the marks already
  // written.
  RecorderTest() : audio(engine::AudioSystem::StartOffline()), scene(&audio) {
    engine::AudioSystem::current()->mixer().AddTap([this](float* data, int samples, int) {
      for (int i = 0; i < samples; ++i) data[i] = sound(blocks, i);
      // Counted after the block is filled, so `blocks` read right after a press is the number of
      // the first block the take will hold.
      ++blocks;
    });
  }
  // Runs before the members are destroyed, so the tap cannot be called once `sound` and `blocks`
  // are gone. The recorder goes later, and its RemoveTap compares the current mixer with its own
  // before touching it.
  ~RecorderTest() override { engine::AudioSystem::Shutdown(); }

  void Press() { scene.button->onClick.Invoke(); }
  long Sent(const std::string& event) const {
    const std::vector<std::string> events = analytics.Events();
    return std::count(events.begin(), events.end(), event);
  }

  LogCapture log;
  AnalyticsManager::testing::RecordedAnalytics analytics;
  engine::OfflineAudioDevice& audio;
  RecorderScene scene;
  long blocks = 0;  // rendered so far
  std::function<float(long block, int sample)> sound = [](long block, int) {
    return BlockMark(block);
  };
};

TEST_F(RecorderTest, PressWaitPressSavesOneRecordingAndTheNextPressStartsAnother) {
  // Start attaches the click handler and reads the saved count, so a press before this frame would
  // do nothing.
  scene.Frame();  // starts the components
  EXPECT_FALSE(scene.time->sceneObject().activeOwn());

  Press();
  // The field holds 44100 until a take starts, so 48000 can only have come from the mixer.
  EXPECT_EQ(scene.recorder->outputRate, 48000) << "the mixer's rate, taken as the take starts";
  const long first = blocks;
  EXPECT_TRUE(AudioListenerRecorder::IsRecording());
  EXPECT_EQ(SettingsStore::GetInt("isRecNow"), 1);
  EXPECT_EQ(scene.picture->sprite, scene.recorder->_stateBtnSprites[1]);
  EXPECT_TRUE(scene.time->sceneObject().activeOwn());
  scene.Frames(60);
  EXPECT_EQ(scene.time->text, "00:01");

  Press();
  EXPECT_FALSE(AudioListenerRecorder::IsRecording());
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(SettingsStore::GetInt("isRecNow", -1), 0);
  EXPECT_EQ(scene.picture->sprite, scene.recorder->_stateBtnSprites[0]);
  EXPECT_FALSE(scene.time->sceneObject().activeOwn());
  EXPECT_TRUE(scene.notice->activeOwn());
  // The press merely hands the clip to the writer; the file may be read once the save has ended.
  ASSERT_TRUE(scene.FinishSave());

  ASSERT_EQ(scene.Recordings().size(), 1u);
  const std::vector<std::uint8_t> bytes = ReadBytes(scene.Recordings()[0]);
  EXPECT_EQ(U32At(bytes, 24), 48000u);
  ASSERT_EQ(bytes.size(), 44 + 60 * kBlockBytes) << "every block rendered while recording";
  EXPECT_EQ(PcmAt(bytes, 0), MarkPcm(first));
  // PcmAt counts samples, not bytes: 60 blocks of 1,600 samples end at index 95,999, which belongs
  // to the sixtieth block, `first + 59`.
  EXPECT_EQ(PcmAt(bytes, 60 * kBlockFrames * 2 - 1), MarkPcm(first + 59));
  EXPECT_EQ(Sent(kStarted), 1);
  EXPECT_EQ(Sent(SavedEvent(1)), 1);
  EXPECT_EQ(SettingsStore::GetInt("recordings.saved"), 1);

  // This take is left running: OnDestroy clears the static flag when the scene goes, or the next
  // test would begin as if already recording.
  Press();
  EXPECT_TRUE(AudioListenerRecorder::IsRecording());
  EXPECT_EQ(Sent(kStarted), 2);
}

// Files ending in .partial in `folder`.
std::vector<std::filesystem::path> Partials(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".partial") found.push_back(entry.path());
  }
  return found;
}

// What a kill in the middle of a take leaves in the folder is the take but for at most its last
// quarter second; a take that is saved leaves no journal.
TEST_F(RecorderTest, TheFolderHoldsTheTakeSoFarWhileRecordingAndNoJournalAfterTheSave) {
  scene.Frame();
  Press();
  const long first = blocks;
  scene.Frames(90);  // a second and a half
  const std::vector<std::filesystem::path> journals = Partials(scene.folder.path());
  ASSERT_EQ(journals.size(), 1u) << "the take's journal";
  // Recovery works on a copy in a folder of its own, since the recorder still has the original
  // journal open.
  const engine::testing::TempFolder killed;
  std::filesystem::copy_file(journals[0], killed / journals[0].filename());

  const std::vector<RecoveredTake> recovered = RecoverTakeJournals(killed.path());
  ASSERT_EQ(recovered.size(), 1u);
  // The journal is written once it lacks 48,000 * 2 / 4 = 24,000 samples, which is 15 blocks. The
  // ninetieth update runs before its block and sees 89, so the last write was at 75 blocks, or
  // 1.25 seconds. The bound allows a quarter second plus that one frame.
  EXPECT_GE(recovered[0].seconds, 1.5f - 0.25f - 1.0f / 60.0f);
  EXPECT_LE(recovered[0].seconds, 1.5f);
  const std::vector<std::uint8_t> bytes = ReadBytes(recovered[0].wav);
  EXPECT_EQ(U32At(bytes, 24), 48000u);
  EXPECT_EQ(PcmAt(bytes, 0), MarkPcm(first));
  EXPECT_EQ(PcmAt(bytes, 60 * kBlockFrames * 2), MarkPcm(first + 60));

  Press();
  ASSERT_TRUE(scene.FinishSave());
  ASSERT_EQ(scene.Recordings().size(), 1u);
  // The clip is made from the samples in memory, so the file has all 90 blocks although the
  // journal lagged behind.
  EXPECT_EQ(ReadBytes(scene.Recordings()[0]).size(), 44 + 90 * kBlockBytes);
  EXPECT_TRUE(Partials(scene.folder.path()).empty()) << "stored: the journal is gone";
}

// A take whose save failed is kept: the next press saves it rather than starting a new take.
TEST_F(RecorderTest, ThePressAfterAFailedSaveSavesTheTakeAgain) {
  scene.Frame();
  Press();
  scene.Frames(30);
  // The folder is closed off only now because the first press had to create the journal in it.
  const std::filesystem::path folder = scene.folder.path();
  ::chmod(folder.c_str(), 0500);  // read-only, as the saving starts
  const bool readOnly = ::access(folder.c_str(), W_OK) != 0;
  if (!readOnly) std::filesystem::remove_all(folder);  // root writes anyway: no folder at all
  Press();
  // True means that the save has ended, not that it succeeded; hasUnsaved tells the failure.
  ASSERT_TRUE(scene.FinishSave());
  EXPECT_TRUE(scene.writer->hasUnsaved());
  EXPECT_EQ(Sent(kStarted), 1);

  ::chmod(folder.c_str(), 0700);
  // Does nothing if the folder is still there; after the removal above it makes the folder anew,
  // where the chmod had nothing to act on.
  std::filesystem::create_directories(folder);
  Press();
  EXPECT_FALSE(AudioListenerRecorder::IsRecording()) << "no new take while one is unsaved";
  EXPECT_TRUE(scene.notice->activeOwn());
  ASSERT_TRUE(scene.FinishSave());
  ASSERT_EQ(scene.Recordings().size(), 1u);
  EXPECT_EQ(ReadBytes(scene.Recordings()[0]).size(), 44 + 30 * kBlockBytes);
  // StartStopRecord returns after SaveAgain, before it logs a start, so the retry adds no event.
  EXPECT_EQ(Sent(kStarted), 1);

  Press();
  EXPECT_TRUE(AudioListenerRecorder::IsRecording()) << "saved: the next press records";
}

TEST_F(RecorderTest, ThePressesWaitForTheSaveAndItsNoticeToEnd) {
  scene.Frame();
  Press();
  scene.Frames(30);
  Press();
  ASSERT_TRUE(scene.writer->isSaving());
  EXPECT_FALSE(scene.button->interactable);
  // Press invokes the click event directly, past the button's `interactable`, so what holds it
  // back here is the recorder's own waiting flag.
  Press();
  EXPECT_FALSE(AudioListenerRecorder::IsRecording()) << "no start while the save runs";
  // Stops between the end of the writing and the closing of the notice. The recorder waits for
  // both, since only SaveNoticeClosed clears its flag.
  scene.FramesUntil([this] { return !scene.writer->isSaving(); });
  ASSERT_TRUE(scene.notice->activeOwn()) << "the name is shown";
  Press();
  EXPECT_FALSE(AudioListenerRecorder::IsRecording()) << "no start while the notice is open";
  ASSERT_TRUE(scene.FinishSave());
  EXPECT_TRUE(scene.button->interactable);
  Press();
  EXPECT_TRUE(AudioListenerRecorder::IsRecording());
  EXPECT_EQ(Sent(kStarted), 2);
}

TEST_F(RecorderTest, ReachingTheDurationStopsAndSavesAsAPressWould) {
  // Stored before the first frame because Start reads the count once; later changes to the setting
  // would not reach it.
  SettingsStore::SetInt("recordings.saved", 4);
  scene.recorder->duration = 0.5f;
  scene.Frame();
  Press();
  int frames = 0;
  // The limit of 100 frames ends the loop if the recorder never stops by itself.
  while (AudioListenerRecorder::IsRecording() && frames < 100) {
    scene.Frame();
    ++frames;
  }
  // The timer adds up float steps of 1/60, so it may cross 0.5 a frame late.
  EXPECT_NEAR(frames, 30, 1) << "half a second at 60 frames a second";
  EXPECT_EQ(scene.picture->sprite, scene.recorder->_stateBtnSprites[0]);
  ASSERT_TRUE(scene.FinishSave());
  ASSERT_EQ(scene.Recordings().size(), 1u);
  // The stopping frame's update comes before its block.
  EXPECT_EQ(ReadBytes(scene.Recordings()[0]).size(), 44 + (frames - 1) * kBlockBytes);
  EXPECT_EQ(SettingsStore::GetInt("recordings.saved"), 5);
  EXPECT_EQ(Sent(SavedEvent(5)), 1);
  EXPECT_EQ(Sent(kStarted), 1);
}

TEST_F(RecorderTest, WhilePausedTheTimeRunsButNothingIsTaken) {
  scene.Frame();
  Press();
  const long first = blocks;
  scene.Frames(10);
  scene.recorder->pause();
  scene.Frames(50);
  EXPECT_EQ(scene.time->text, "00:01") << "the shown time runs on";
  // Only the ten frames before the pause count towards `duration`, while the label's own timer has
  // run for 60.
  EXPECT_FLOAT_EQ(scene.recorder->timer, 10.0f / 60.0f) << "the recorded time stands";
  scene.recorder->unpause();
  scene.Frames(10);
  Press();
  ASSERT_TRUE(scene.FinishSave());

  const std::vector<std::uint8_t> bytes = ReadBytes(scene.Recordings().at(0));
  ASSERT_EQ(bytes.size(), 44 + 20 * kBlockBytes);
  EXPECT_EQ(PcmAt(bytes, 10 * kBlockFrames * 2 - 1), MarkPcm(first + 9));
  // Index 16,000 is the first sample after the pause. Blocks `first + 10` to `first + 59` were
  // rendered but not taken, so the two parts join without a gap.
  EXPECT_EQ(PcmAt(bytes, 10 * kBlockFrames * 2), MarkPcm(first + 60)) << "the paused 50 skipped";
}

TEST_F(RecorderTest, SamplesAreClampedAndAnOddLastSampleIsDropped) {
  // Samples are interleaved: even indices are the left channel and odd ones the right, so each
  // channel tests one side of the clamp.
  sound = [](long, int sample) { return sample % 2 == 0 ? 1.5f : -2.0f; };
  scene.Frame();
  Press();
  scene.Frames(2);
  // Two blocks give 3,200 samples; this one makes the count odd, and MakeClip's division by two
  // leaves it out.
  scene.recorder->buffer.Append(std::array{0.25f}, AudioListenerRecorder::kSampleLimit);
  Press();
  ASSERT_TRUE(scene.FinishSave());

  const std::vector<std::uint8_t> bytes = ReadBytes(scene.Recordings().at(0));
  ASSERT_EQ(bytes.size(), 44 + 2 * kBlockBytes) << "3,201 samples make 1,600 frames";
  // 0.99 * 32767 = 32439.33, truncated to 32439.
  EXPECT_EQ(PcmAt(bytes, 0), 32439) << "1.5 taken as 0.99";
  EXPECT_EQ(PcmAt(bytes, 1), -32439) << "-2 taken as -0.99";
  EXPECT_EQ(PcmAt(bytes, 2 * kBlockFrames * 2 - 1), -32439);
}

TEST_F(RecorderTest, AStopInTheFrameOfTheStartSavesAndCountsNothingAndSaysWhy) {
  // A count other than zero shows that the setting was left alone, not reset.
  SettingsStore::SetInt("recordings.saved", 3);
  scene.Frame();
  Press();
  Press();  // before any block was rendered
  // Gives a save started by mistake the frames it would need to show up.
  scene.Frames(10);
  EXPECT_TRUE(scene.Recordings().empty());
  EXPECT_EQ(SettingsStore::GetInt("recordings.saved"), 3);
  EXPECT_EQ(analytics.Events(), std::vector<std::string>{kStarted}) << "no save reported";
  EXPECT_EQ(
      CountLogged(log, engine::LogType::Warning, "stopped before the audio output sent it a block"),
      1);
  // StopRecording returns before it opens the notice or disables the button, so nothing has to be
  // undone for the next press.
  EXPECT_FALSE(scene.notice->activeOwn());
  EXPECT_TRUE(scene.button->interactable);
  Press();
  EXPECT_TRUE(AudioListenerRecorder::IsRecording()) << "the next press starts again";
}

// Quitting while recording: the take is stopped and saved as a press would, over frames with
// its notice, and the exit waits for it; a second request ends the waiting, and OnQuit (the
// engine's shutdown) writes the rest at once. Either way the file is whole and listed.
TEST(RecorderQuitTest, AQuitWhileRecordingSavesTheTakeBeforeTheExit) {
  enum class Then { SaveOverFrames, QuitAgain, ShutDownAtOnce };
  for (Then then : {Then::SaveOverFrames, Then::QuitAgain, Then::ShutDownAtOnce}) {
    SCOPED_TRACE(static_cast<int>(then));
    RecorderScene take(&engine::AudioSystem::StartOffline());
    take.Frame();
    take.button->onClick.Invoke();
    take.Frames(600);  // ten seconds: a save of many frames
    if (then == Then::ShutDownAtOnce) {
      // No further frame runs: OnQuit stops the take and has the writer finish within this call.
      take.engine.Shutdown();
    } else {
      // This is a request: the recorder's hold keeps the application from quitting until the next
      // update has stopped the take, and the writer holds it from there.
      engine::Platform::Quit(0);
      take.Frame();
      EXPECT_FALSE(AudioListenerRecorder::IsRecording());
      EXPECT_TRUE(take.writer->isSaving());
      EXPECT_TRUE(take.notice->activeOwn()) << "the save shows its notice";
      EXPECT_FALSE(engine::Platform::isQuitting()) << "the exit waits for the save";
      if (then == Then::QuitAgain) {
        engine::Platform::Quit(0);
        EXPECT_TRUE(engine::Platform::isQuitting());
      } else {
        ASSERT_TRUE(take.FramesUntil([] { return engine::Platform::isQuitting(); }));
        EXPECT_FALSE(take.writer->isSaving());
      }
      // After a second quit the save is still under way, and OnQuit's FinishNow writes what is
      // left. The take has already been stopped, so it is not counted twice.
      take.engine.Shutdown();
    }
    ASSERT_EQ(take.Recordings().size(), 1u);
    const std::vector<std::uint8_t> bytes = ReadBytes(take.Recordings()[0]);
    // The frame that handles the quit adds no block: its update removes the tap before the block
    // is rendered, leaving 600 and not 601.
    EXPECT_EQ(bytes.size(), 44 + 600 * kBlockBytes);
    EXPECT_EQ(U32At(bytes, 40), 600 * kBlockBytes) << "the header is complete";
    EXPECT_EQ(SettingsStore::GetString("pathRec_1"), take.Recordings()[0].string());
    EXPECT_EQ(SettingsStore::GetInt("recordings.saved"), 1);
  }
  engine::AudioSystem::Shutdown();
}

TEST(RecorderWithoutSoundTest, ARecordingWithNoAudioOutputSavesNothing) {
  LogCapture log;
  // Without a device there is no current audio system, so the recorder starts a take but registers
  // no tap.
  RecorderScene scene;
  scene.Frame();
  scene.button->onClick.Invoke();
  scene.Frames(10);
  scene.button->onClick.Invoke();
  scene.Frames(10);
  EXPECT_EQ(CountLogged(log, engine::LogType::Warning, "No audio output is running"), 1);
  // Comes from the stop. With no tap registered it gives this reason instead of the one for a stop
  // that came too early.
  EXPECT_EQ(CountLogged(log, engine::LogType::Warning, "holds no sound"), 1);
  EXPECT_EQ(engine::SettingsStore::GetInt("recordings.saved"), 0) << "nothing counted";
  EXPECT_TRUE(scene.Recordings().empty());
  EXPECT_FALSE(scene.notice->activeOwn());
  EXPECT_TRUE(scene.button->interactable);
}

// Frames that stop coming for longer than the chunks made ahead last (a stalled main thread):
// the tap fills what it was given and counts the rest rather than wait; once the frames come
// again the take goes on, and the stop says how much was lost.
TEST_F(RecorderTest, ATapThatOutrunsTheChunksMadeAheadLosesOnlyTheRestAndTheStopSaysHowMuch) {
  scene.Frame();
  Press();
  const long first = blocks;
  constexpr long kStalledBlocks = 200;
  // Renders audio without scene frames, so Update never tops up the chunks.
  for (long block = 0; block < kStalledBlocks; ++block) audio.RenderFrame();
  const std::size_t kept = 2 * SampleChunks::kChunkSamples;  // the spares the start made
  // 200 blocks are 320,000 samples. The subtraction is unsigned, so the stall must stay longer
  // than the two spare chunks.
  const std::size_t lost = kStalledBlocks * kBlockFrames * 2 - kept;
  EXPECT_EQ(scene.recorder->buffer.dropped(), lost);
  scene.Frames(10);  // the main thread catches up
  Press();
  ASSERT_TRUE(scene.FinishSave());

  EXPECT_EQ(CountLogged(log, engine::LogType::Warning,
                        "The recording lost " + std::to_string(lost) + " samples"),
            1);
  ASSERT_EQ(scene.Recordings().size(), 1u);
  const std::vector<std::uint8_t> bytes = ReadBytes(scene.Recordings()[0]);
  ASSERT_EQ(bytes.size(), 44 + kept * 2 + 10 * kBlockBytes);
  // The division finds the block in which the chunks ran full. It names the block of sample `kept
  // - 1` as long as `kept` is not a whole number of blocks.
  const long last_kept = first + long(kept / (kBlockFrames * 2));
  EXPECT_EQ(PcmAt(bytes, kept - 1), MarkPcm(last_kept)) << "the stalled blocks that fitted";
  EXPECT_EQ(PcmAt(bytes, kept), MarkPcm(first + kStalledBlocks)) << "then the frames after";
}

TEST(RecorderHeapTest, TheTapNeverAllocatesOrFreesOnTheAudioThread) {
  // The audio system takes ownership below; the reference is kept to render by hand and is valid
  // until Shutdown.
  auto& device = *new engine::testing::CountedDevice(48000, kBlockFrames);
  engine::AudioSystem::Start(std::unique_ptr<engine::AudioDevice>(&device));
  {
    RecorderScene scene;
    auto* keys = engine::SceneObject::Create("keys")->AddComponent<engine::AudioSource>();
    const auto note = engine::testing::MakeSine(9600, 1, 44100, 440.0, 0.5f);
    scene.Frame();
    // Reset after the first frame, so that what the set-up allocated is not counted.
    engine::testing::ResetAudioThreadHeapUse();
    scene.button->onClick.Invoke();
    // Some forty seconds: the buffer runs through many chunks, made ahead on the main thread.
    constexpr int kBlocks = 2400;
    for (int block = 0; block < kBlocks; ++block) {
      if (block % 20 == 0) keys->PlayOneShot(note);
      if (block % 600 == 300) scene.recorder->pause();
      if (block % 600 == 330) scene.recorder->unpause();
      // The frame comes before the render so that the recorder's update can make spare chunks
      // before the tap needs them.
      scene.Frame();
      device.Render();
      engine::AudioSystem::current()->Update();
    }
    const engine::testing::HeapUse use = engine::testing::AudioThreadHeapUse();
    EXPECT_EQ(use.allocations, 0);
    EXPECT_EQ(use.frees, 0);
    EXPECT_EQ(scene.recorder->buffer.dropped(), 0u);
    // Pauses begin at blocks 300, 900, 1500 and 2100 and last 30 each, so 2,280 of the 2,400
    // blocks are taken, or 3,648,000 samples. The take is still running, so they are still in the
    // buffer.
    EXPECT_EQ(scene.recorder->buffer.size(), (kBlocks - 4 * 30) * kBlockFrames * 2u)
        << "every block but the paused ones was taken";
  }
  engine::AudioSystem::Shutdown();
}

}  // namespace
}  // namespace pianino
