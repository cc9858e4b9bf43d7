#pragma once
// AudioListenerRecorder: records everything the app plays, as the mixer sends it to the speaker.
//
// The record button starts and stops. While recording, the audio tap appends every mixed block,
// clamped to ±0.99, to `buffer`, and the label shows the elapsed time; reaching `duration` stops
// as a press would. At the stop the samples become a stereo clip that the SaveWav on the same
// object writes; the button stays disabled until that save has ended and its notice has closed,
// so that saves never overlap. A request to quit while recording stops and saves as a press
// would, and the exit waits for the save; when the application quits with no more frames to
// come (OnQuit), the take is written at once. A take whose save failed is saved again by the
// next press instead of starting a new one.
//
// What the keyboard plays during the take is kept too (PlayedNotes) and handed to the writer
// with the clip, which saves it beside the WAV as music.
//
// While recording, the samples taken go to the take's crash journal (TakeJournal) a few times a
// second, so that a kill or a crash loses no more than the last of them: the next start makes
// the journal a recording.
//
// Threads: the tap runs on the audio thread and touches only `buffer` (lock-free, in chunks made
// ahead on the main thread: it never allocates, locks, waits or writes files) and the atomic
// flags. Everything else, the journal included, is main thread only.

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <system_error>

#include "engine/audio/clip.h"
#include "engine/audio/mixer.h"
#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "instrument/core_audio.h"
#include "recording/played_notes.h"
#include "recording/sample_chunks.h"
#include "recording/take_journal.h"

namespace pianino {

class SaveWav;

class AudioListenerRecorder : public engine::Component {
 public:
  static constexpr const char* RECORDINGS_SAVED_KEY = "recordings.saved";  // integer: `count`
  static constexpr const char* IS_REC_NOW_KEY = "isRecNow";  // integer: 1 while recording
  static constexpr const char* RECORD_START_EVENT = "record.start";
  static constexpr float kSampleLimit = 0.99f;       // recorded samples are clamped to ± this
  static constexpr int kJournalWritesPerSecond = 4;  // of the take's sound so far

  std::atomic<bool> recOutput{false};  // samples are being taken
  std::atomic<bool> paused{false};     // taking is suspended; the recording goes on
  int outputRate = 44100;              // frames per second of the clip; the mixer's at the take
  float duration = 0.0f;               // seconds, longest recording; set in the scene
  float timer = 0.0f;                  // seconds recorded, against `duration`; still while paused
  float newTimer = 0.0f;               // seconds shown; runs while paused too
  static inline bool StartStopRec = false;  // recording, as the record button sees it
  engine::Ref<SaveWav> sWav;
  SampleChunks buffer;                // interleaved samples of the recording in progress
  engine::Ref<engine::Text> recTime;  // elapsed time, shown only while recording
  engine::Ref<engine::Button> btnRecord;
  std::array<std::shared_ptr<engine::Sprite>, 2> _stateBtnSprites;  // 0 idle, 1 recording
  engine::Ref<engine::SceneObject> alertSavePanel;  // the saving notice; SaveWav fills its label
  static constexpr const char* eventName = "recordings.saved";
  static constexpr const char* eventKey = "count";
  int count = 0;  // recordings finished on this device
  // Whose notes a take keeps as music: set in the scene, else the CoreAudio on the object
  // KEYBOARD_OBJECT.
  engine::Ref<CoreAudio> keyboard;
  static constexpr const char* KEYBOARD_OBJECT = "keyboard";

  AudioListenerRecorder() = default;
  ~AudioListenerRecorder() override;

  static bool IsRecording() { return StartStopRec; }

  void Start() override;
  void Update() override;
  // A take in progress is stopped and written at once.
  void OnQuit() override;
  void OnDestroy() override;

  // The record button's click: starts, or stops and saves. Ignored while a save still runs.
  void StartStopRecord();
  void StartRecording();
  // Whether a take went to the writer: none when not one whole frame was taken (a stop in the
  // frame of the start), and such a stop is not counted as a saved recording.
  bool StopRecording();
  // `_time` seconds, rounded half to even, as mm:ss (minutes may run past 99).
  static std::string _setTimeRecording(float _time);
  void pause() { paused = true; }
  void unpause() { paused = false; }
  static void SendAnalytics(const std::string& _event, const std::string& key,
                            const std::string& value);

  // SaveWav, once its notice has closed: the button takes presses again.
  void SaveNoticeClosed();

 private:
  void AddTap();
  void RemoveTap();
  // The taken samples as a stereo clip; null when there is not one whole frame.
  std::shared_ptr<engine::AudioClip> MakeClip();
  void ShowRecordingState(bool recording);
  void BeginJournal();
  // Appends what the journal lacks, once it lacks `atLeast` samples.
  void WriteJournal(std::size_t atLeast);
  void JournalFailed(const std::error_code& failed);
  void SetWaitingForSave(bool waiting);

  engine::Mixer* tap_mixer_ = nullptr;  // where the tap is registered, if anywhere
  engine::AudioTapToken tap_ = 0;
  engine::EventToken click_ = 0;
  bool waiting_for_save_ = false;
  engine::QuitHold quit_hold_;  // held while recording: a quit stops and saves the take first
  TakeJournal journal_;
  std::size_t journaled_ = 0;  // samples of `buffer` in the journal
  PlayedNotes played_;
};

}  // namespace pianino
