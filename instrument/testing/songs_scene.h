#pragma once
// SongsScene: the keyboard of KeyboardScene with the song list beside it. The songs are written
// as training files into the test's resources (a song without text has no file), their titles
// into "SongTitles", and CoreMidi builds one row per title from a template of the usual shape:
// the row's picture takes the click, with a name label, a loading label and a state picture.
// The first Tick starts the keyboard and builds the list.

#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/device.h"
#include "engine/ui/builders.h"
#include "instrument/core_midi.h"
#include "instrument/testing/keyboard_scene.h"

namespace pianino::testing {

class SongsScene {
 public:
  struct Song {
    std::string title;
    std::optional<std::string> text;  // none: the training file is missing
  };

  explicit SongsScene(std::initializer_list<Song> songs,
                      KeyboardScene::Bank bank = KeyboardScene::Bank::kLevels)
      : keys(bank) {
    engine::Device::state().language = "English";  // the rows' texts the tests read
    std::string titles;
    for (const Song& song : songs) {
      titles += song.title + "\n";
      if (song.text) Write("midi/" + song.title, *song.text);
    }
    Write("SongTitles.txt", titles);

    engine::SceneObject* canvas = engine::ui::MakeCanvas("songs_canvas");
    engine::UiRect* list = engine::ui::MakeRect("parentMidiFiles", *canvas);
    engine::Image* row = engine::ui::MakeImage("row_template", *canvas);
    auto* panel = row->sceneObject().AddComponent<TrainingTrackPanel>();
    panel->trackMainButton = row->sceneObject().AddComponent<engine::Button>();
    panel->trackNameText = engine::ui::MakeText("name", row->sceneObject(), "");
    panel->loadingText = engine::ui::MakeText("loading", row->sceneObject(), "");
    panel->playButtonImage = engine::ui::MakeImage("state", row->sceneObject());
    panel->playButtonImage->takesPointer = false;
    panel->ownMark = &engine::ui::MakeText("own", row->sceneObject(), "*")->sceneObject();
    panel->removeButton = engine::ui::MakeButton("remove", row->sceneObject(), "x");
    const auto right = engine::ui::MakeButton("right_hand", row->sceneObject(), "");
    panel->rightHandButton = right;
    panel->rightHandText = right.label();
    const auto left = engine::ui::MakeButton("left_hand", row->sceneObject(), "");
    panel->leftHandButton = left;
    panel->leftHandText = left.label();
    panel->normalImage =
        engine::Sprite::Paint("row_normal", 1, 1, [](int, int) { return engine::Color::White(); });
    panel->playingImage =
        engine::Sprite::Paint("row_playing", 1, 1, [](int, int) { return engine::Color::White(); });
    panel->playingColor = engine::Color::Rgb(200, 0, 0);
    row->sceneObject().SetActiveOwn(false);

    midi = engine::SceneObject::Create("core_midi")->AddComponent<CoreMidi>();
    midi->parentMidiFiles = &list->sceneObject();
    midi->trackRowTemplate = panel;
    midi->coreAudio = keys.keyboard;
  }

  void Tick() { keys.Tick(); }
  void Ticks(int frames) {
    for (int i = 0; i < frames; ++i) Tick();
  }
  // Ticks until `done` holds, at most `limit` frames; the frames it took, or -1.
  template <typename Condition>
  int TickUntil(Condition done, int limit = 2000) {
    for (int frames = 1; frames <= limit; ++frames) {
      Tick();
      if (done()) return frames;
    }
    return -1;
  }

  TrainingTrackPanel& Row(int id) { return *midi->clonedTrackPanels.at(id); }
  std::string LoadingLabel(int id) { return Row(id).LoadingText()->text; }
  // A click as a pointer gives it: false when the row could not be reached.
  bool ClickRow(int id) {
    if (!keys.pointers().PressObject(kRowPointer, Row(id).sceneObject())) return false;
    keys.pointers().ReleasePointer(kRowPointer);
    return true;
  }
  // A press and release of a key: false when the key takes no pointers.
  bool PressKey(int key) {
    if (!keys.pointers().PressObject(kKeyPointer, keys.Key(key))) return false;
    keys.pointers().ReleasePointer(kKeyPointer);
    return true;
  }
  bool IsLit(int key) { return keys.Picture(key).ends_with("_lit"); }
  std::vector<int> LitKeys() {
    std::vector<int> lit;
    for (int k = 0; k < CoreAudio::kKeyCount; ++k) {
      if (IsLit(k)) lit.push_back(k);
    }
    return lit;
  }
  std::vector<int> ClickableKeys() {
    std::vector<int> clickable;
    for (int k = 0; k < CoreAudio::kKeyCount; ++k) {
      if (keys.pointers().CanReach(keys.Key(k))) clickable.push_back(k);
    }
    return clickable;
  }
  // Clicks row `id` and ticks through its loading until its first key lights.
  void StartSong(int id) {
    ClickRow(id);
    TickUntil([this] { return !LitKeys().empty(); });
  }

  KeyboardScene keys;
  CoreMidi* midi = nullptr;

 private:
  static constexpr int kRowPointer = 1;
  static constexpr int kKeyPointer = 2;

  void Write(const std::string& relative, const std::string& contents) {
    const std::filesystem::path file = keys.bankFolder() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
  }
};

}  // namespace pianino::testing
