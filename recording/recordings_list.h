#pragma once
// RecordingsList: what the WAV writer needs of the recordings list (`core_record`), so that the
// writer stands on its own and the list plugs in by deriving from this base:
//
//   class core_record : public RecordingsList {
//     engine::Routine generateCloneRecord(int _num) override;
//   };
//
// The list then owns `numNewRec` as `core_record::numNewRec`. The writer finds the list as the
// RecordingsList component of the object "records_panel"; with none in the scene a saved
// recording is stored and the list shows it at its next start. Main thread only.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace pianino {

class RecordingsList : public engine::Component {
 public:
  // Settings of the recordings index, n being a recording's number in decimal.
  static constexpr const char* LOST_REC_KEY = "lostRec";           // the highest number handed out
  static constexpr const char* STATE_RECORD_KEY = "stateRecord_";  // + n: 1 when n exists
  static constexpr const char* NAME_REC_KEY = "nameRec_";          // + n: its name
  static constexpr const char* PATH_REC_KEY = "pathRec_";          // + n: full path of its file
  static constexpr const char* TIME_REC_KEY = "timeRec_";          // + n: its length, seconds

  // After start-up, the number the next saved recording gets.
  static inline int numNewRec = 1;

  // Adds the row of recording `_num` on top of the list if its file exists.
  virtual engine::Routine generateCloneRecord(int _num) = 0;
};

}  // namespace pianino
