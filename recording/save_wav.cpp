/*
 * Writes a take to disk across frames and records it in the settings. Save and SaveAgain both pass
 * through StartSave, which names the file, moves the journal to that name and starts the routine;
 * the routine runs BeginWriting, then WriteStep until WritingLeft says no, then EndWriting, which
 * ends in SaveComplete or Fail. The state of the write is in writing_ rather than in the routine,
 * so FinishNow can stop the routine and carry on from the same position. An error in creating or
 * writing the file waits in writing_.failed until EndWriting acts on it. Both outcomes clear
 * saving_ and close the notice after a delay, which frees the recorder.
 */
#include "recording/save_wav.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <exception>
#include <span>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/platform/log.h"
#include "engine/storage/settings_store.h"
#include "localization/text_for.h"
#include "recording/audio_listener_recorder.h"
#include "recording/file_handle.h"
#include "recording/record_name.h"
#include "recording/recordings_index.h"

namespace pianino {
namespace {

using engine::Log;
using engine::SettingsStore;

// A short wait whenever the position is a multiple of this many samples: with steps of 2048,
// at the first step and every 25th after it.
constexpr int kShortWaitEvery = 100;
constexpr float kShortWaitSeconds = 0.001f;
constexpr int kPerMilleBetweenUpdates = 20;    // progress shows at per-mille multiples of this
constexpr float kProgressOffset = 4300800.0f;  // 2048 × 2100, added to p × 100 before dividing

// The notice's label under `panel`: child 1 of its child 0.
engine::Text* NoticeLabel(const engine::SceneObject& panel) {
  if (panel.childCount() < 1 || panel.childObject(0)->childCount() < 2) return nullptr;
  return panel.childObject(0)->childObject(1)->GetComponent<engine::Text>();
}

std::string Percent(float progress) {
  // nearbyint rounds halves to even under the default rounding mode.
  return std::to_string(static_cast<int>(std::nearbyint(progress))) + "%";
}

}  // namespace

// A missing piece is logged and tolerated: later uses test the reference, so without a label a
// save still runs, only without showing its progress.
void SaveWav::Start() {
  _aListRecorder = GetComponent<AudioListenerRecorder>();
  if (!_aListRecorder) {
    Log::Error("SaveWav on " + sceneObject().name() +
               " finds no AudioListenerRecorder: add both to the same object");
  } else if (engine::SceneObject* panel = _aListRecorder->alertSavePanel.get()) {
    alertNameRecord = NoticeLabel(*panel);
  }
  if (!alertNameRecord) {
    Log::Error(
        "SaveWav finds no saving notice label: give the recorder's alertSavePanel a "
        "child 0 whose child 1 has a Text");
  }
  engine::SceneObject* recordsPanel = engine::SceneObject::Find("records_panel");
  cRec = recordsPanel != nullptr ? recordsPanel->GetComponent<RecordingsList>() : nullptr;
  if (!cRec) {
    Log::Warning(
        "SaveWav finds no recordings list on records_panel: saved recordings are "
        "stored and listed once the scene has one");
  }
}

// journal_ is left alone, so the take's samples stay on disk, and no settings entry needs undoing,
// since they are written only in SaveComplete.
void SaveWav::OnDisable() {
  if (!saving_) return;
  fileStream.Discard();
  SetSaving(false);
  Log::Warning("The recording " + nameRecord +
               " was not saved: its object was disabled while the file was being written" +
               (journal_.path().empty() ? "" : "; the next start recovers it from its journal"));
  closeAlert();
}

void SaveWav::Save(std::shared_ptr<engine::AudioClip> clip, const std::string& _nameRecord,
                   TakeJournal journal, std::vector<PlayedEvent> played) {
  if (saving_) {
    Log::Error("SaveWav::Save while " + nameRecord +
               " is still being written: the recorder must wait for the notice to close");
    return;
  }
  // Both must be in place before StartSave: it renames journal_, and a failure there moves played_
  // into unsaved_.
  journal_ = std::move(journal);
  played_ = std::move(played);
  StartSave(std::move(clip), _nameRecord);
}

void SaveWav::SaveAgain() {
  if (saving_ || !hasUnsaved()) return;
  // unsaved_ is emptied first, so hasUnsaved is false during the retry; a second failure fills it
  // again through Fail. journal_ still belongs to this take and needs no handing over.
  Unsaved take = std::exchange(unsaved_, {});
  played_ = std::move(take.played);
  StartSave(std::move(take.clip), take.name);
}

void SaveWav::StartSave(std::shared_ptr<engine::AudioClip> clip, const std::string& name) {
  SetNotice("");
  if (!clip) {
    Fail(name, "there is no clip to save", nullptr);
    return;
  }
  std::filesystem::path path;
  // An exception thrown while the name and path are built becomes an ordinary failure, with the
  // clip kept for SaveAgain.
  try {
    const std::string named = name.empty() ? DefaultRecordName(LocalTimeNow()) : name;
    nameRecord = FreeRecordName(CombinePath(""), CorrectTrackName(named));
    timeRecord = clip->length();
    path = CombinePath(nameRecord + ".wav");
    Log::Info("path for record = " + path.string());
  } catch (const std::exception& failure) {
    Fail(nameRecord, failure.what(), std::move(clip));
    return;
  }
  if (const std::error_code failed = journal_.Follow(path)) {
    Log::Warning("The journal " + journal_.path().string() + " keeps its name (" +
                 failed.message() +
                 "): should the app stop before the save ends, the take is "
                 "recovered under it");
  }
  // Set before the routine starts, as a file that cannot be created takes the routine to
  // EndWriting inside StartRoutine; setting it afterwards would leave saving_ true with nothing
  // being written.
  SetSaving(true);
  routine_ = StartRoutine(SaveAudioFileRoutine(std::move(clip), std::move(path)));
}

// Steps that are not due for an update run on in the same frame, apart from the short waits. With
// 512,000 samples a step is 4 per mille, so five steps, 10,240 samples, go between one NextFrame
// and the next.
engine::Routine SaveWav::SaveAudioFileRoutine(std::shared_ptr<engine::AudioClip> clip,
                                              std::filesystem::path path) {
  BeginWriting(std::move(clip), std::move(path));
  while (WritingLeft()) {
    if (writing_.position % kShortWaitEvery == 0)
      co_await engine::WaitGameSeconds{kShortWaitSeconds};
    if (WriteStep()) {
      SetNotice(Percent(progress));
      co_await engine::NextFrame{};
    }
  }
  EndWriting();
}

void SaveWav::FinishNow() {
  if (!saving_) return;
  // The routine goes first: resumed later, it would call EndWriting a second time, on an emptied
  // writing_.
  StopRoutine(routine_);
  while (WritingLeft()) WriteStep();
  EndWriting();
}

void SaveWav::BeginWriting(std::shared_ptr<engine::AudioClip> clip, std::filesystem::path path) {
  pintOutputRate = clip->frequency();
  writing_ = Writing{};
  writing_.clip = std::move(clip);
  writing_.path = std::move(path);
  writing_.total = std::int64_t{writing_.clip->samples()} * writing_.clip->channels();
  writing_.failed = fileStream.Create(writing_.path, pintOutputRate);
  // The sizes are not known yet: placeholders until the end.
  if (!writing_.failed) writing_.failed = fileStream.WriteHeader(0);
}

bool SaveWav::WritingLeft() const {
  return !writing_.failed && writing_.position < writing_.total;
}

bool SaveWav::WriteStep() {
  std::array<float, bufferSize> step;
  const engine::AudioClip& clip = *writing_.clip;
  // Position counts samples over both channels, while GetData is given a frame. The last step may
  // be short: 1025 stereo frames are 2050 samples, so the second step starts at sample 2048, frame
  // 1024, and holds 2.
  const std::int64_t position = writing_.position;
  const std::span<float> samples(step.data(),
                                 std::min<std::int64_t>(bufferSize, writing_.total - position));
  if (!clip.GetData(samples, static_cast<int>(position / clip.channels()))) {
    writing_.failed = std::make_error_code(std::errc::invalid_argument);  // GetData logged why
    return false;
  }
  if ((writing_.failed = fileStream.ConvertAndWrite(samples))) return false;
  // Moves on by a whole step even after a short one, so position can end above total; the
  // less-than in WritingLeft still ends the loop.
  writing_.position += bufferSize;
  const float perMille =
      static_cast<float>(writing_.position) * 1000.0f / static_cast<float>(writing_.total);
  // The per mille is cut to a whole number, so on long takes neighbouring steps can all be due:
  // with 20,480,000 samples a step is 0.1 per mille and the first nine all give 0.
  if (static_cast<std::int64_t>(perMille) % kPerMilleBetweenUpdates != 0) return false;
  // The offset puts the percentage 21 steps ahead of position. With 1,024,000 samples the first
  // due step is the tenth, starting at 18,432: (1,843,200 + 4,300,800) / 1,024,000 = 6 %. Near the
  // end the quotient passes 100 and the clamp holds it.
  progress = std::clamp((static_cast<float>(position) * 100.0f + kProgressOffset) /
                            static_cast<float>(writing_.total),
                        0.0f, 100.0f);
  return true;
}

void SaveWav::EndWriting() {
  const Writing written = std::exchange(writing_, {});
  std::error_code failed = written.failed;
  if (!failed) failed = fileStream.Finish();
  if (failed) {
    fileStream.Discard();
    Fail(written.path.string(), failed.message(), written.clip);
    return;
  }
  SaveComplete(written.path);
}

void SaveWav::SaveComplete(const std::filesystem::path& path) {
  Log::Info("DONE!!!");
  // Numbers only grow: until the list has settled them this run, a stored higher one wins.
  const int n = std::max(RecordingsList::numNewRec,
                         SettingsStore::GetInt(RecordingsList::LOST_REC_KEY, 0) + 1);
  const std::string number = std::to_string(n);
  SettingsStore::SetInt(RecordingsList::LOST_REC_KEY, n);
  SettingsStore::SetInt(RecordingsList::STATE_RECORD_KEY + number, 1);
  SettingsStore::SetString(RecordingsList::NAME_REC_KEY + number, nameRecord);
  SettingsStore::SetString(RecordingsList::PATH_REC_KEY + number, path.string());
  SettingsStore::SetFloat(RecordingsList::TIME_REC_KEY + number, timeRecord);
  WriteMusic(path);
  // The take is stored: its journal would only make it twice at the next start.
  journal_.Remove();
  // The quit hold is let go only now, so it covers the entries, the music and the journal's
  // removal as well as the WAV.
  SetSaving(false);
  SetNotice(nameRecord);
  CloseAlertLater();
  if (RecordingsList* list = cRec.get()) list->StartRoutine(list->generateCloneRecord(n));
  RecordingsList::numNewRec = n + 1;
}

void SaveWav::WriteMusic(const std::filesystem::path& wav) {
  const std::vector<PlayedEvent> played = std::exchange(played_, {});
  const std::filesystem::path music = RecordingMusicPath(wav);
  std::error_code failed;
  if (played.empty()) {
    // Music left by an earlier file of this name is not this take's.
    std::filesystem::remove(music, failed);
    return;
  }
  // Under a temporary name until whole, as the recording: a kill leaves no half a song, and the
  // next start removes the rest.
  std::filesystem::path partial = music;
  partial += WavStream::kPartialSuffix;
  const std::vector<unsigned char> bytes = WriteSmf(played);
  FileHandle file(std::fopen(partial.string().c_str(), "wb"));
  // The result of fclose counts too: buffered bytes may fail to reach the file only then. release
  // gives the file up first, so that the handle does not close it a second time.
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
      std::fclose(file.release()) != 0) {
    failed = LastFileError();
  }
  if (!failed) std::filesystem::rename(partial, music, failed);
  if (!failed) return;
  Log::Warning("What was played in " + nameRecord + " is not kept as music: " + music.string() +
               " cannot be written (" + failed.message() + ")");
  std::filesystem::remove(partial, failed);
}

// saving_ changes only here, so the flag and the quit hold cannot part.
void SaveWav::SetSaving(bool saving) {
  saving_ = saving;
  if (saving) {
    quit_hold_.Hold();
  } else {
    quit_hold_.Release();
  }
}

void SaveWav::closeAlert() {
  AudioListenerRecorder* recorder = _aListRecorder.get();
  if (recorder == nullptr) return;
  if (engine::SceneObject* panel = recorder->alertSavePanel.get()) panel->SetActiveOwn(false);
  // Told even when the panel is gone, or the recorder would go on waiting for the notice to close.
  recorder->SaveNoticeClosed();
}

void SaveWav::Fail(const std::string& target, const std::string& reason,
                   std::shared_ptr<engine::AudioClip> clip) {
  SetSaving(false);
  // Read before the clip is moved away, since the log and the notice below still need the answer.
  const bool kept = clip != nullptr;
  if (kept) unsaved_ = {std::move(clip), nameRecord, std::move(played_)};
  played_.clear();
  Log::Error("Could not save the recording " + target + ": " + reason +
             ". Make the private data folder writable, or choose another with --data-dir" +
             (kept ? "; the take is kept until it is saved" : ""));
  std::string notice = TextFor("save_failed", FAILURE_TEXT) + ": " + reason;
  if (kept) notice += ". " + TextFor("save_again", SAVE_AGAIN_TEXT);
  SetNotice(notice);
  CloseAlertLater();
}

void SaveWav::SetNotice(const std::string& text) {
  if (engine::Text* label = alertNameRecord.get()) label->text = text;
}

void SaveWav::CloseAlertLater() {
  CallLater("closeAlert", kNoticeSeconds, [this] { closeAlert(); });
}

}  // namespace pianino
