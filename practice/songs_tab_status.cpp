#include "practice/songs_tab_status.h"

#include <string>

#include "instrument/exg.h"
#include "localization/text_for.h"

namespace pianino {

SongsTabStatus::Stage SongsTabStatus::Current() const {
  if (!coreMidi || coreMidi->currentId < 0) return Stage::kIdle;
  if (coreMidi->isLoading) return Stage::kTraining;
  if (CoreAudio::typePlaying != CoreAudio::kTrainingRuns) return Stage::kIdle;
  // The player has gone past the last note only once every group was pressed.
  const bool over = coreMidi->isPlay && !coreMidi->isLoading &&
                    coreMidi->_curKey >= static_cast<int>(Exg::midi_list.size());
  return over ? Stage::kDone : Stage::kTraining;
}

void SongsTabStatus::Update() {
  const Stage now = Current();
  const int song = now == Stage::kIdle ? -1 : coreMidi->currentId;
  if (now == stage_ && song == song_) return;  // texts are only made when something changed
  stage_ = now;
  song_ = song;
  Show();
}

void SongsTabStatus::Show() {
  const std::string done = TextFor("song_done", DONE);
  if (tabLabel) {
    switch (stage_) {
      case Stage::kIdle: tabLabel->text = TextFor("tab_songs", SONGS); break;
      case Stage::kTraining: tabLabel->text = Exg::ListOfMidiFile.at(song_); break;
      case Stage::kDone: tabLabel->text = done; break;
    }
  }
  if (stage_ != Stage::kDone) return;
  TrainingTrackPanel* row = coreMidi->clonedTrackPanels.at(song_).get();
  if (row != nullptr && row->loadingText) row->loadingText->text = done;
}

}  // namespace pianino
