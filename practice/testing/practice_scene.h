#pragma once
// PracticeScene: the songs scene of instrument/testing with a note view over the keys' upper
// screen (y 0..500 of the 1920x1080 test screen; the keys lie at y 500..900, 80 pixels apart),
// the Songs tab's label with its status, the key labels (off), the preview and the summary (both
// disabled) with its box, and a best_result label on every row. The first Tick starts the
// keyboard and the list.

#include <initializer_list>
#include <string>

#include "engine/ui/builders.h"
#include "instrument/testing/songs_scene.h"
#include "practice/key_labels.h"
#include "practice/note_preview.h"
#include "practice/note_view.h"
#include "practice/practice_summary.h"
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

    engine::SceneObject* tools = engine::SceneObject::Create("practice_tools");
    labels = tools->AddComponent<KeyLabels>();
    labels->coreAudio = this->songs.keys.keyboard;
    preview = tools->AddComponent<NotePreview>();
    preview->coreMidi = this->songs.midi;
    preview->coreAudio = this->songs.keys.keyboard;
    preview->SetEnabled(false);
    summary = tools->AddComponent<PracticeSummary>();
    summary->SetEnabled(false);
    summary->coreMidi = this->songs.midi;
    summary->coreAudio = this->songs.keys.keyboard;
    summary->text = engine::ui::MakeText("summary", *canvas, "");
    summary->box = &summary->text->sceneObject();
    summary->box->SetActiveOwn(false);
    engine::ui::MakeText(std::string(PracticeSummary::BEST_LABEL),
                         this->songs.midi->trackRowTemplate->sceneObject(), "");
  }

  void Tick() { songs.Tick(); }
  void Ticks(int frames) { songs.Ticks(frames); }

  SongsScene songs;
  NoteView* view = nullptr;
  engine::Text* tab = nullptr;
  KeyLabels* labels = nullptr;
  NotePreview* preview = nullptr;
  PracticeSummary* summary = nullptr;
};

}  // namespace pianino::testing
