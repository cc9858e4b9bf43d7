// The instrument screen's interstitial marks, where a player has just stopped and an interstitial
// costs no music: closing a panel (songs_close, chords_close, records_close), a recording saved
// (the record button's click that stops it) and a training song finished. Nothing marks the keys,
// opening a panel, starting a song or a recording: those are where a player is about to play.
// None asks while a take records or a training song runs: a window would cover the keys of a
// song, and a video pauses all sound, which a take would keep as silence. The shipped document
// switches the saved recording's mark off: the moment after saving is the player's, to hear it.
#include <string>
#include <string_view>

#include "app/instrument_scene/instrument_scene.h"
#include "engine/platform/log.h"
#include "instrument/core_audio.h"
#include "instrument/core_midi.h"
#include "interstitials/config/mark_data.h"
#include "interstitials/scheduler/mark.h"
#include "recording/audio_listener_recorder.h"

namespace pianino {

namespace {

// The marks' keys in the mark table (Mark/MarkData); the document switches them by these names.
constexpr std::string_view kCloseSongs = "close_songs";
constexpr std::string_view kCloseChords = "close_chords";
constexpr std::string_view kCloseRecordings = "close_recordings";
constexpr std::string_view kRecordingSaved = "recording_saved";
constexpr std::string_view kSongFinished = "song_finished";

// The key's position in the table, or -1 (and the fault logged once per mark) so that the mark
// does nothing.
int IndexOf(std::string_view key) {
  if (const MarkData* table = MarkData::Load()) {
    for (std::size_t index = 0; index < table->InterstitialKeys.size(); ++index) {
      if (table->InterstitialKeys[index].key == key) return static_cast<int>(index);
    }
  }
  engine::Log::Error("The mark table has no key " + std::string(key) +
                     "; the instrument screen's mark for it asks for nothing");
  return -1;
}

bool TrainingSongRuns() {
  return CoreAudio::typePlaying == CoreAudio::kTrainingRuns;
}

// A button's mark heard while neither a take records (as the record button's mark does) nor a
// training song runs.
class IdleButtonMark : public ButtonRecMark {
 protected:
  void OnClicked() override {
    if (!TrainingSongRuns()) ButtonRecMark::OnClicked();
  }
};

// Fires when the training player says a song is finished, while the mark is enabled and no take
// records it.
class SongFinishedMark : public CustomMark {
 public:
  void OnEnable() override {
    finished_ = CoreMidi::onTrainingFinished.Add([this](const std::string&) {
      if (!AudioListenerRecorder::StartStopRec) SendCustomMark();
    });
  }
  void OnDisable() override { CoreMidi::onTrainingFinished.Remove(finished_); }

 private:
  engine::EventToken finished_ = 0;
};

template <typename M>
M& AddMark(engine::SceneObject& object, std::string_view key) {
  M* mark = object.AddComponent<M>();
  mark->index = IndexOf(key);
  return *mark;
}

}  // namespace

void PlaceInterstitialMarks(const RecorderView& recorder, const SongsView& songs,
                            const PanelsView& panels) {
  AddMark<IdleButtonMark>(panels.songs.close.rect->sceneObject(), kCloseSongs);
  AddMark<IdleButtonMark>(panels.chords.close.rect->sceneObject(), kCloseChords);
  AddMark<IdleButtonMark>(panels.records.close.rect->sceneObject(), kCloseRecordings);

  // The recorder hears its button from its Start on, so the mark starts hearing it after that,
  // in the first frame's delayed calls: a click then reaches the mark with the recording already
  // started (nothing is asked) or stopped and handed to the writer (the interstitial is asked).
  IdleButtonMark& saved =
      AddMark<IdleButtonMark>(recorder.button.rect->sceneObject(), kRecordingSaved);
  saved.SetEnabled(false);
  const engine::Ref<IdleButtonMark> savedRef(&saved);
  saved.CallLater("hear after the recorder", 0.0f, [savedRef] {
    if (savedRef) savedRef->SetEnabled(true);
  });

  if (songs.songs) AddMark<SongFinishedMark>(songs.songs->sceneObject(), kSongFinished);
}

}  // namespace pianino
