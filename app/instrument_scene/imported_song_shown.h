#pragma once
// ImportedSongShown: after a song's import, in this run and also before the list was built (a
// song given with --import), its row is marked as the chosen one with `chosenTint` and the list
// scrolled so that the row sits in its middle (or as near as the list's ends allow). The mark
// moves to the next song imported. The rows are found under `rows` by their title, one frame
// after the import, once the list has its row. A song `opened` with the program is shown instead
// at the start, and the panel opened by a click of `openTab`. Main thread only.

#include <string>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/color.h"

namespace pianino {

class ImportedSongShown : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> rows;  // the list's content, a row per song named by title
  engine::Color chosenTint = engine::Color::White();
  engine::Ref<engine::Button> openTab;  // opens the songs panel

  // The title of the first song opened with the program, shown at the next start of a list (and
  // taken then); empty when none was.
  static inline std::string opened;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The row marked as chosen; null while none is.
  engine::SceneObject* chosen() const { return chosen_.get(); }

 private:
  void Show(const std::string& title);

  engine::EventToken imported_ = 0;
  std::string pending_;      // shown at the next frame
  bool open_panel_ = false;  // and the panel opened then
  engine::Ref<engine::SceneObject> chosen_;
};

}  // namespace pianino
