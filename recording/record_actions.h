#pragma once
// record_actions: a recordings row's own buttons beside its play button. Delete takes the row out
// of play at once and offers an undo for kUndoSeconds before its file and its entries go; a row
// whose undo time has not run out when it goes (the app quits) is deleted then. Rename opens the
// list's rename window; the folder button shows the row's file (its folder, or in a page its
// download: take_file_shown.h). "Practise this", offered while the take's music lies beside its
// file, imports that music as a song and switches to the songs panel, where the song shows. A row
// whose template lacks one of these buttons simply goes without it. Main thread only.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace pianino {

class core_record;
class record_state;

class record_actions : public engine::Component {
 public:
  static constexpr const char* DELETE_BUTTON = "btn_delete";
  static constexpr const char* RENAME_BUTTON = "btn_rename";
  static constexpr const char* FOLDER_BUTTON = "btn_folder";
  static constexpr const char* UNDO_BUTTON = "btn_undo";  // hidden until a delete
  static constexpr const char* PRACTISE_BUTTON = "btn_practise";
  static constexpr float kUndoSeconds = 5;

  int number = 0;  // the recording's number in the settings
  engine::Ref<record_state> row;
  engine::Ref<core_record> list;
  engine::Ref<engine::Text> nameLabel;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Stops the row's recording if it plays, shows "Deleted" with the undo button and deletes
  // the recording once kUndoSeconds of real time have passed without an undo.
  void Delete();
  void Undo();
  bool deletePending() const { return deleteAt_.has_value(); }
  // Stores and shows `typed` as the recording's name (cleaned; a blank one changes nothing).
  void Rename(const std::string& typed);
  // The row's file shown to the player (take_file_shown.h): its folder, or in a page its
  // download.
  bool OpenFolder() const;
  // The take's music as a song, with the songs panel open on it; the title, or none (logged)
  // when the music cannot be imported.
  std::optional<std::string> Practise();

 private:
  void Finish();
  void ShowPending(bool pending);
  bool HasMusic() const;
  void Bind(const char* child, void (*action)(record_actions&));

  std::optional<double> deleteAt_;  // real time
  std::vector<std::pair<engine::Ref<engine::Button>, engine::EventToken>> clicks_;
};

}  // namespace pianino
