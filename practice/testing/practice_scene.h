#pragma once
// PracticeScene: the songs scene of instrument/testing with a note view over the keys' upper
// screen (y 0..500 of the 1920x1080 test screen; the keys lie at y 500..900, 80 pixels apart) and
// the Songs tab's label with its status. The first Tick starts the keyboard and the list.

#include <initializer_list>

#include "engine/ui/builders.h"
#include "instrument/testing/songs_scene.h"
#include "practice/note_view.h"
#include "practice/songs_tab_status.h"

namespace pianino::testing {

class PracticeScene {
 public:
  static constexpr float kViewBottom = 500;  // screen pixels: the line where bars meet the keys

  explicit PracticeScene(std::initializer_list<SongsScene::Song> list) : songs(list) {
    engine::SceneObject* canvas = engine::ui::MakeCanvas("practice_canvas");
    engine::UiRect* area = engine::ui::MakeRect("note_view", *canvas);
    area->SetAnchors({0, 1 - kViewBottom / 1080}, {1, 1});
    view = area->sceneObject().AddComponent<NoteView>();
    view->takesPointer = false;
    view->coreMidi = this->songs.midi;
    view->coreAudio = this->songs.keys.keyboard;
    tab = engine::ui::MakeText("songs_tab", *canvas, "Songs");
    auto* status = engine::SceneObject::Create("songs_status")->AddComponent<SongsTabStatus>();
    status->coreMidi = this->songs.midi;
    status->tabLabel = tab;
  }

  void Tick() { songs.Tick(); }
  void Ticks(int frames) { songs.Ticks(frames); }

  SongsScene songs;
  NoteView* view = nullptr;
  engine::Text* tab = nullptr;
};

}  // namespace pianino::testing
