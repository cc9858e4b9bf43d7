#pragma once
// Where the training stands, as the practice tools read it off the training player.

#include "instrument/core_midi.h"

namespace pianino {

enum class TrainingStage {
  kIdle,      // no song chosen, or it could not load
  kTraining,  // loading or waiting for the player
  kDone,      // every group pressed; the keys wait for the row to be clicked again
};

TrainingStage StageOf(const CoreMidi& songs);

}  // namespace pianino
