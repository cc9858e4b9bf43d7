#include "practice/training_stage.h"

#include "instrument/exg.h"

namespace pianino {

TrainingStage StageOf(const CoreMidi& songs) {
  if (songs.currentId < 0) return TrainingStage::kIdle;
  if (songs.isLoading) return TrainingStage::kTraining;
  if (CoreAudio::typePlaying != CoreAudio::kTrainingRuns) return TrainingStage::kIdle;
  // The player has gone past the last note only once every group was pressed.
  const bool over = songs.isPlay && songs._curKey >= static_cast<int>(Exg::midi_list.size());
  return over ? TrainingStage::kDone : TrainingStage::kTraining;
}

}  // namespace pianino
