#include "recording/audio_listener_recorder.h"

#include <cmath>
#include <span>

#include "analytics/analitics_bridge.h"
#include "engine/audio/audio_system.h"
#include "engine/core/frames.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/platform/platform.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/image.h"
#include "recording/record_name.h"
#include "recording/save_wav.h"

namespace pianino {
namespace {

using engine::Log;
using engine::SettingsStore;

constexpr int kChannels = 2;  // the mixed output is stereo

std::string TwoDigits(int value) {
  return (value <= 9 ? "0" : "") + std::to_string(value);
}

}  // namespace

AudioListenerRecorder::~AudioListenerRecorder() {
  RemoveTap();
}

void AudioListenerRecorder::Start() {
  sWav = GetComponent<SaveWav>();
  if (!sWav) {
    Log::Error("AudioListenerRecorder on " + sceneObject().name() +
               " finds no SaveWav: add both to the same object, or recordings are not saved");
  }
  paused = false;
  if (!StartStopRec && recTime) recTime->sceneObject().SetActiveOwn(false);
  if (engine::Button* button = btnRecord.get()) {
    click_ = button->onClick.Add([this] { StartStopRecord(); });
  }
  count = SettingsStore::GetInt(RECORDINGS_SAVED_KEY, 0);
  if (!keyboard) {
    engine::SceneObject* holder = engine::SceneObject::Find(KEYBOARD_OBJECT);
    keyboard = holder != nullptr ? holder->GetComponent<CoreAudio>() : nullptr;
  }
}

void AudioListenerRecorder::Update() {
  if (!recOutput) return;
  // Quitting stops and saves the take as a press would; the save holds the exit open.
  if (engine::Platform::quitRequested()) {
    StartStopRecord();
    return;
  }
  buffer.TopUp();
  WriteJournal(static_cast<std::size_t>(outputRate) * kChannels / kJournalWritesPerSecond);
  engine::Frames::RequestNext();  // the take is drained and its clock shown frame by frame
  const float delta = engine::Time::deltaTime();
  newTimer += delta;
  if (engine::Text* label = recTime.get()) label->text = _setTimeRecording(newTimer);
  if (!paused && timer < duration) timer += delta;
  if (timer >= duration) {
    StartStopRec = true;
    StartStopRecord();
  }
}

void AudioListenerRecorder::OnQuit() {
  // No more frames will come: the take is saved now, in full.
  if (recOutput) StartStopRecord();
  if (SaveWav* writer = sWav.get()) writer->FinishNow();
}

void AudioListenerRecorder::OnDestroy() {
  if (engine::Button* button = btnRecord.get()) button->onClick.Remove(click_);
  // A recording cut off with its scene is not saved now; nobody may go on believing it runs.
  // Its journal stays, for the next start.
  if (recOutput) StartStopRec = false;
  recOutput = false;
  played_.End();
  journal_.Close();
  quit_hold_.Release();
  RemoveTap();
}

void AudioListenerRecorder::StartStopRecord() {
  if (!StartStopRec) {
    if (waiting_for_save_) return;
    if (sWav && sWav->hasUnsaved()) {
      SetWaitingForSave(true);
      if (engine::SceneObject* panel = alertSavePanel.get()) panel->SetActiveOwn(true);
      sWav->SaveAgain();
      return;
    }
    ShowRecordingState(true);
    StartRecording();
    StartStopRec = true;
    AnaliticsBridge::LogEvent(RECORD_START_EVENT);
    return;
  }
  ShowRecordingState(false);
  if (!StopRecording()) return;
  ++count;
  SettingsStore::SetInt(RECORDINGS_SAVED_KEY, count);
  SendAnalytics(eventName, eventKey, std::to_string(count));
}

void AudioListenerRecorder::StartRecording() {
  SettingsStore::SetInt(IS_REC_NOW_KEY, 1);
  buffer.Take();
  buffer.TopUp();
  // Asked here, not on waking, so that a screen with a recorder does not wait for a sound card
  // still opening in the background.
  outputRate = engine::AudioSystem::outputRate();
  BeginJournal();
  AddTap();
  played_.Begin(keyboard.get());
  recOutput = true;
  quit_hold_.Hold();
  timer = 0.0f;
}

bool AudioListenerRecorder::StopRecording() {
  if (!recOutput) return false;
  SettingsStore::SetInt(IS_REC_NOW_KEY, 0);
  recOutput = false;
  StartStopRec = false;
  newTimer = 0.0f;
  quit_hold_.Release();  // the writer holds it while it saves
  const bool tapped = tap_mixer_ != nullptr;
  // Once the tap is gone no block can be half in the clip.
  RemoveTap();
  std::vector<PlayedEvent> played = played_.End();
  std::shared_ptr<engine::AudioClip> clip = MakeClip();
  if (!clip) {
    journal_.Remove();
    Log::Warning(tapped ? "The recording was stopped before the audio output sent it a block, so "
                          "nothing was saved or counted"
                        : "The recording holds no sound, since no audio output is running, so "
                          "nothing was saved or counted");
    return false;
  }
  journal_.Close();
  if (!sWav) {
    Log::Error(
        "The recording is not saved: AudioListenerRecorder has no SaveWav on its object; "
        "the next start recovers it from its journal");
    return false;
  }
  SetWaitingForSave(true);
  if (engine::SceneObject* panel = alertSavePanel.get()) panel->SetActiveOwn(true);
  sWav->Save(std::move(clip), "", std::move(journal_), std::move(played));
  return true;
}

std::string AudioListenerRecorder::_setTimeRecording(float _time) {
  // nearbyint rounds halves to even under the default rounding mode.
  const long seconds = std::lround(std::nearbyint(_time));
  return TwoDigits(static_cast<int>(seconds / 60)) + ":" +
         TwoDigits(static_cast<int>(seconds % 60));
}

void AudioListenerRecorder::SendAnalytics(const std::string& _event, const std::string& key,
                                          const std::string& value) {
  AnaliticsBridge::LogEventWithWord(_event, key, value);
}

void AudioListenerRecorder::SaveNoticeClosed() {
  SetWaitingForSave(false);
}

void AudioListenerRecorder::AddTap() {
  engine::AudioSystem* system = engine::AudioSystem::current();
  if (system == nullptr) {
    Log::Warning("No audio output is running: the recording will hold no sound");
    return;
  }
  if (tap_mixer_ != nullptr) return;
  tap_ = system->mixer().AddTap([this](float* data, int samples, int) {
    if (recOutput && !paused) buffer.Append(std::span<const float>(data, samples), kSampleLimit);
  });
  if (tap_ != 0) tap_mixer_ = &system->mixer();
}

void AudioListenerRecorder::RemoveTap() {
  if (tap_mixer_ == nullptr) return;
  engine::AudioSystem* system = engine::AudioSystem::current();
  // A mixer that has been shut down since took its taps with it.
  if (system != nullptr && &system->mixer() == tap_mixer_) tap_mixer_->RemoveTap(tap_);
  tap_mixer_ = nullptr;
  tap_ = 0;
}

std::shared_ptr<engine::AudioClip> AudioListenerRecorder::MakeClip() {
  if (const std::size_t lost = buffer.dropped()) {
    Log::Warning("The recording lost " + std::to_string(lost) +
                 " samples: frames came too far apart for the buffer made ahead");
  }
  // The journal gets the rest before the samples go.
  WriteJournal(1);
  SampleChunks::Taken taken = buffer.Take();
  journaled_ = 0;
  // An odd last sample makes no whole frame.
  const std::size_t frames = taken.samples / kChannels;
  if (frames == 0) return nullptr;
  auto clip =
      engine::AudioClip::Create("Record", static_cast<int>(frames), kChannels, outputRate, false);
  std::size_t copied = 0;
  taken.ForEachRun([&](std::span<const float> run) {
    run = run.first(std::min(run.size(), frames * kChannels - copied));
    if (run.empty()) return;
    clip->SetData(run, static_cast<int>(copied / kChannels));
    copied += run.size();
  });
  return clip;
}

void AudioListenerRecorder::ShowRecordingState(bool recording) {
  if (engine::Text* label = recTime.get()) label->sceneObject().SetActiveOwn(recording);
  if (engine::Button* button = btnRecord.get()) {
    if (auto* picture = button->sceneObject().GetComponent<engine::Image>()) {
      picture->sprite = _stateBtnSprites[recording ? 1 : 0];
    }
  }
}

void AudioListenerRecorder::BeginJournal() {
  journaled_ = 0;
  const std::filesystem::path wav = CombinePath(
      FreeRecordName(CombinePath(""), CorrectTrackName(DefaultRecordName(LocalTimeNow()))) +
      ".wav");
  if (const std::error_code failed = journal_.Begin(wav, outputRate)) JournalFailed(failed);
}

void AudioListenerRecorder::WriteJournal(std::size_t atLeast) {
  if (!journal_.isOpen() || buffer.size() < journaled_ + atLeast) return;
  std::error_code failed;
  journaled_ = buffer.VisitFrom(journaled_, [&](std::span<const float> run) {
    if (!failed) failed = journal_.Append(run);
  });
  if (failed) JournalFailed(failed);
}

void AudioListenerRecorder::JournalFailed(const std::error_code& failed) {
  Log::Warning("The take's journal " + journal_.path().string() + " cannot be written (" +
               failed.message() + "): the take is kept in memory only until it is saved");
  // What it holds so far still saves that much should the app stop.
  journal_.Close();
}

void AudioListenerRecorder::SetWaitingForSave(bool waiting) {
  waiting_for_save_ = waiting;
  if (engine::Button* button = btnRecord.get()) button->interactable = !waiting;
}

}  // namespace pianino
