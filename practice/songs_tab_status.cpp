/*
 * Compares the training's stage and song on each frame with the last ones shown, and rewrites the
 * tab, and a finished song's row, only on a change.
 */
#include "practice/songs_tab_status.h"

#include <string>

#include "instrument/exg.h"
#include "localization/text_for.h"

namespace pianino {

void SongsTabStatus::Update() {
  // Without coreMidi the stage reads idle, so the later uses of coreMidi, the row lookup in Show
  // included, are not reached.
  const TrainingStage now = coreMidi ? StageOf(*coreMidi) : TrainingStage::kIdle;
  const int song = now == TrainingStage::kIdle ? -1 : coreMidi->currentId;
  if (now == stage_ && song == song_) return;  // texts are only made when something changed
  stage_ = now;
  song_ = song;
  Show();
}

void SongsTabStatus::Show() {
  const std::string done = TextFor("song_done", DONE);
  if (tabLabel) {
    switch (stage_) {
      case TrainingStage::kIdle:
        tabLabel->text = TextFor("tab_songs", SONGS);
        break;
      case TrainingStage::kTraining:
        tabLabel->text = Exg::ListOfMidiFile.at(song_);
        break;
      case TrainingStage::kDone:
        tabLabel->text = done;
        break;
    }
  }
  if (stage_ != TrainingStage::kDone) return;
  TrainingTrackPanel* row = coreMidi->clonedTrackPanels.at(song_).get();
  if (row == nullptr) return;
  row->SetDone();
  if (row->loadingText) row->loadingText->text = done;
}

}  // namespace pianino
