#pragma once
// record_state: one row of the recordings list. The row loads its WAV file the first time it is
// played (a local-file request, up to three attempts), then starts and stops it on the list's
// shared player, and at every fixed step shows whether the player holds and plays its clip: the
// stop picture and the running position while it plays, its highlight while the player holds
// its clip at all.
//
// A file that cannot be read three times over, or that does not decode, takes the row off the
// list for this run; a path that does not end in ".wav" is logged and plays nothing.
// Main thread only.

#include <array>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip.h"
#include "engine/base/result.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace pianino {

class core_record;

class record_state : public engine::Component {
 public:
  static constexpr const char* WAV_EXTENSION = ".wav";
  static constexpr int kLoadAttempts = 3;
  static constexpr const char* PLAY_BUTTON = "btn_play";   // child with the play picture
  static constexpr const char* TIME_LABEL = "time_track";  // child with the time label

  std::string name;
  std::string path;                          // full path of the WAV file
  std::string time;                          // the length as mm:ss
  std::shared_ptr<engine::AudioClip> clip;   // none until the row is first played
  engine::Ref<engine::AudioSource> aSource;  // the list's shared player
  std::array<std::shared_ptr<engine::Sprite>, 2> _statePlayBtn;  // 0 play, 1 stop (playing)
  engine::Ref<engine::Text> _timeText;
  engine::Ref<engine::Image> _btnPlay;
  engine::Ref<engine::Image> _selected;  // the row's own picture, the highlight
  engine::Ref<core_record> list;         // takes the row off when its file fails

  // Finds the play picture, the time label and the row's own picture.
  void Start() override;
  void FixedStep() override;

  // The play button's click: stops this row's recording if it plays, else plays it from the
  // start (loading it first), stopping whatever another row played.
  void play();
  engine::Routine LoadAudioFile(std::string _path);

  // The playback position as mm:ss, rounded as the length is.
  static std::string _fixTime(float _t);

 private:
  // A file that is no clip: says why, and takes the row off.
  void RefuseAudio(const engine::Error& why);
  void Remove();

  bool loading_ = false;
};

}  // namespace pianino
