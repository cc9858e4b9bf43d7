#pragma once
// core_record: the recordings panel's list, on the object "records_panel". It settles the
// recording numbers when it starts, lists the stored recordings newest first (each row on top of
// the one before) and carries the one player that every row plays through, so that only one
// recording sounds at a time. Each row also gets its delete, rename and folder buttons
// (record_actions).
//
// The settings store is outside input: recordings are listed by the entries that exist, a
// stored path outside the private data folder is only followed to a file of its name in that
// folder (the folder moved), and complete Record_*.wav files that no entry names are adopted at
// start. A row is left out when its file has gone; its entries stay. Main thread only.

#include <array>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/ui/sprite.h"
#include "instrument/core_panel.h"
#include "recording/recordings_list.h"

namespace pianino {

class record_rename;
class record_state;

class core_record : public RecordingsList {
 public:
  engine::Ref<engine::SceneObject> recordRowTemplate;  // child 0 name, child 1 length, btn_play,
                                                       // time_track; its own Image the highlight
  engine::Ref<engine::Node> parenlRecList;             // the rows' container, newest first
  std::array<std::shared_ptr<engine::Sprite>, 2> _statePlayBtn;  // 0 play, 1 stop (playing)
  engine::Ref<engine::SceneObject> alertNoHaveRecs;  // shown while no recording is listed
  engine::Ref<record_rename> renameWindow;           // where a row's new name is typed
  engine::Ref<core_panel> panels;  // switched to the songs when a take is practised; may be none

  // The shared player: the AudioSource on this object, added when it has none.
  void OnWake() override;
  void Start() override;

  // Settles `numNewRec` against the stored "lostRec" and lists the stored recordings.
  void initialisation();
  engine::Routine generateCloneRecord(int _num) override;
  // Shows alertNoHaveRecs exactly while no row is listed; rows call it when they leave.
  void RefreshNotice();

  // `_time` seconds as mm:ss: whole seconds rounded half to even first, then split, so that no
  // length ever reads ":60".
  static std::string _lenghtTrack(float _time);

  engine::AudioSource* player() const { return aSource_.get(); }

 private:
  // The row of recording `n` made from the template, or null (logged) when the scene lacks a
  // part of it.
  record_state* MakeRow(int n, const std::string& name, const std::string& path,
                        const std::string& time);
  bool HasRows() const;

  engine::Ref<engine::AudioSource> aSource_;
};

}  // namespace pianino
