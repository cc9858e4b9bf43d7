#pragma once
// SaveWav: writes a finished recording as a WAV file in the private data folder, a step of
// samples at a time over many frames so that the interface never freezes, showing the progress
// on the recorder's saving notice; then stores the recording in the settings and lists it.
//
// One save at a time: the recorder keeps its button disabled from the stop until the notice
// closes. A file that cannot be written (a full disk, a read-only folder) shows "Could not save
// the recording", the reason and "Press record to save it again" for two seconds, and leaves
// neither a file nor a settings entry: the take is kept in memory for SaveAgain, and its
// journal on disk. The journal goes only once the recording and its entries are stored.
//
// What was played during the take, when anything was, is written beside the WAV as a Standard
// MIDI File of the same name (`.mid`) once the WAV is complete, so that the take can be practised
// as a song; it is not one of the recording's settings entries, and a recording stands without
// it. Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/core/component.h"
#include "engine/platform/platform.h"
#include "engine/ui/text.h"
#include "instrument/smf_writer.h"
#include "recording/recordings_list.h"
#include "recording/take_journal.h"
#include "recording/wav_stream.h"

namespace pianino {

class AudioListenerRecorder;

class SaveWav : public engine::Component {
 public:
  static constexpr const char* FAILURE_TEXT = "Could not save the recording";
  static constexpr const char* SAVE_AGAIN_TEXT = "Press record to save it again";
  static constexpr float kNoticeSeconds = 2.0f;  // the name or the failure stays this long

  static inline float progress = 0.0f;  // the last percentage computed, 0..100
  static constexpr int headerSize = WavStream::kHeaderBytes;
  static constexpr int bufferSize = static_cast<int>(WavStream::kMaxStepSamples);  // per step

  int pintOutputRate = 0;  // frames per second written into the header: the clip's rate
  WavStream fileStream;
  std::string nameRecord;
  float timeRecord = 0.0f;           // seconds
  engine::Ref<RecordingsList> cRec;  // the list on "records_panel"; none until the scene has one
  engine::Ref<AudioListenerRecorder> _aListRecorder;
  engine::Ref<engine::Text> alertNameRecord;  // child 1 of child 0 of the saving notice

  void Start() override;
  // Abandons a save in progress: its partial file is removed and the notice closed.
  void OnDisable() override;
  // The application is quitting and there will be no more frames: the save in progress is
  // written to its end at once.
  void OnQuit() override { FinishNow(); }

  // Names the recording (now, on the 12-hour clock, when `_nameRecord` is empty) and starts
  // writing it. The clip must be stereo. `journal`, the take's crash journal, is renamed to
  // the recording's name and removed once the recording is stored. `played` is the take's
  // music, timed from its start.
  void Save(std::shared_ptr<engine::AudioClip> clip, const std::string& _nameRecord,
            TakeJournal journal = {}, std::vector<PlayedEvent> played = {});
  bool isSaving() const { return saving_; }
  // A take whose save failed is held for SaveAgain.
  bool hasUnsaved() const { return unsaved_.clip != nullptr; }
  // Saves the held take again, under its name; nothing without one.
  void SaveAgain();
  // Writes the rest of the save in progress now, in this frame; nothing without one.
  void FinishNow();

  engine::Routine SaveAudioFileRoutine(std::shared_ptr<engine::AudioClip> clip,
                                       std::filesystem::path path);
  void SaveComplete(const std::filesystem::path& path);
  // Hides the saving notice and lets the recorder take presses again.
  void closeAlert();

 private:
  void StartSave(std::shared_ptr<engine::AudioClip> clip, const std::string& name);
  // `target`: the file, or the name when the path could not be built; `clip`, when there is
  // one, is held for SaveAgain.
  void Fail(const std::string& target, const std::string& reason,
            std::shared_ptr<engine::AudioClip> clip);
  void SetNotice(const std::string& text);
  void CloseAlertLater();

  // The save in progress, a step at a time.
  struct Writing {
    std::shared_ptr<engine::AudioClip> clip;
    std::filesystem::path path;
    std::int64_t position = 0;  // samples written
    std::int64_t total = 0;
    std::error_code failed;
  };
  void BeginWriting(std::shared_ptr<engine::AudioClip> clip, std::filesystem::path path);
  bool WritingLeft() const;
  // Writes one step; whether the progress shown is due for an update.
  bool WriteStep();
  // Completes the file, or removes it when any of it failed.
  void EndWriting();
  void SetSaving(bool saving);
  // The take's music beside the recording at `wav`; a failure is logged and costs only that.
  void WriteMusic(const std::filesystem::path& wav);

  // A take whose save failed.
  struct Unsaved {
    std::shared_ptr<engine::AudioClip> clip;
    std::string name;
    std::vector<PlayedEvent> played;
  };

  bool saving_ = false;
  Writing writing_;
  Unsaved unsaved_;
  TakeJournal journal_;              // of the take being saved or held
  std::vector<PlayedEvent> played_;  // the music of the take being saved
  engine::RoutineHandle routine_{};
  engine::QuitHold quit_hold_;  // held while saving
};

}  // namespace pianino
