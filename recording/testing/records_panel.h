#pragma once
// RecordsPanel: the recordings panel's part of the instrument scene for the list tests, built into
// the current engine: "records_panel" with core_record, the rows' container, an inactive row
// template with the parts a row needs (its own picture, name and length labels, btn_play,
// time_track, and the delete, undo, rename and folder buttons), the notice, the two play pictures
// and the rename window with its field and buttons. With helpers that store a recording's
// settings entries and write its WAV file the way the WAV writer does.

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "recording/core_record.h"
#include "recording/record_actions.h"
#include "recording/record_rename.h"
#include "recording/record_state.h"
#include "recording/wav_stream.h"

namespace pianino::testing {

class RecordsPanel {
 public:
  RecordsPanel() {
    using engine::SceneObject;
    panel = SceneObject::Create("records_panel");
    rows = SceneObject::Create("rows", &panel->node());
    notice = SceneObject::Create("alert_no_recs", &panel->node());
    rowTemplate = SceneObject::Create("row", &panel->node());
    rowTemplate->AddComponent<engine::Image>()->color = engine::Color::Rgb(255, 255, 255, 0);
    for (const char* label : {"name", "length"}) {
      SceneObject::Create(label, &rowTemplate->node())->AddComponent<engine::Text>();
    }
    SceneObject* button = SceneObject::Create(record_state::PLAY_BUTTON, &rowTemplate->node());
    button->AddComponent<engine::Image>()->sprite = pictures[0];
    button->AddComponent<engine::Button>();
    SceneObject::Create(record_state::TIME_LABEL, &rowTemplate->node())
        ->AddComponent<engine::Text>();
    for (const char* action :
         {record_actions::DELETE_BUTTON, record_actions::UNDO_BUTTON, record_actions::RENAME_BUTTON,
          record_actions::FOLDER_BUTTON, record_actions::PRACTISE_BUTTON}) {
      SceneObject::Create(action, &rowTemplate->node())->AddComponent<engine::Button>();
    }
    rowTemplate->SetActiveOwn(false);

    SceneObject* window = SceneObject::Create("rename_window", &panel->node());
    rename = window->AddComponent<record_rename>();
    rename->nameField =
        SceneObject::Create("rename_field", &window->node())->AddComponent<engine::Text>();
    rename->okButton =
        SceneObject::Create("rename_ok", &window->node())->AddComponent<engine::Button>();
    rename->cancelButton =
        SceneObject::Create("rename_cancel", &window->node())->AddComponent<engine::Button>();
    window->SetActiveOwn(false);

    list = panel->AddComponent<core_record>();
    list->recordRowTemplate = rowTemplate;
    list->parenlRecList = &rows->node();
    list->_statePlayBtn = pictures;
    list->alertNoHaveRecs = notice;
    list->renameWindow = rename;
  }

  // The rows' names, top first, without those being destroyed.
  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (engine::Node* row : rows->node().children()) {
      if (!row->sceneObject().isDestroying()) names.push_back(row->sceneObject().name());
    }
    return names;
  }
  // Recording n's row, or null.
  record_state* Row(int n) const {
    engine::Node* row = rows->node().Find("record_" + std::to_string(n));
    return row != nullptr && !row->sceneObject().isDestroying()
               ? row->sceneObject().GetComponent<record_state>()
               : nullptr;
  }
  std::string Label(int n, int child) const {
    return Row(n)->sceneObject().childObject(child)->GetComponent<engine::Text>()->text;
  }
  // Clicks the row's play button, or its child `button`.
  void Click(int n, const char* button = record_state::PLAY_BUTTON) const {
    Part(n, button).GetComponent<engine::Button>()->onClick.Invoke();
  }
  engine::SceneObject& Part(int n, const char* child) const {
    return Row(n)->node().Find(child)->sceneObject();
  }
  record_actions* Actions(int n) const {
    return Row(n) != nullptr ? Row(n)->sceneObject().GetComponent<record_actions>() : nullptr;
  }

  // The five entries the WAV writer stores for recording n.
  static void Store(int n, const std::string& name, const std::filesystem::path& path,
                    float seconds) {
    using engine::SettingsStore;
    const std::string number = std::to_string(n);
    SettingsStore::SetInt(RecordingsList::LOST_REC_KEY,
                          std::max(n, SettingsStore::GetInt(RecordingsList::LOST_REC_KEY)));
    SettingsStore::SetInt(RecordingsList::STATE_RECORD_KEY + number, 1);
    SettingsStore::SetString(RecordingsList::NAME_REC_KEY + number, name);
    SettingsStore::SetString(RecordingsList::PATH_REC_KEY + number, path.string());
    SettingsStore::SetFloat(RecordingsList::TIME_REC_KEY + number, seconds);
  }

  // A stereo WAV of `frames` frames at 48 kHz, every sample `value`.
  static void WriteWav(const std::filesystem::path& path, int frames, float value) {
    WavStream stream;
    std::error_code failed = stream.Create(path, 48000);
    if (!failed) failed = stream.WriteHeader(0);
    const std::vector<float> step(WavStream::kMaxStepSamples, value);
    for (long left = 2L * frames; !failed && left > 0; left -= long(step.size())) {
      const std::size_t count = std::min<std::size_t>(step.size(), std::size_t(left));
      failed = stream.ConvertAndWrite(std::span(step.data(), count));
    }
    if (!failed) failed = stream.Finish();
    if (failed) throw std::runtime_error("cannot write " + path.string() + ": " + failed.message());
  }

  std::array<std::shared_ptr<engine::Sprite>, 2> pictures{
      engine::Sprite::Paint("play", 1, 1, [](int, int) { return engine::Color::White(); }),
      engine::Sprite::Paint("stop", 1, 1, [](int, int) { return engine::Color::Black(); })};
  engine::SceneObject* panel = nullptr;
  engine::SceneObject* rows = nullptr;
  engine::SceneObject* notice = nullptr;
  engine::SceneObject* rowTemplate = nullptr;
  core_record* list = nullptr;
  record_rename* rename = nullptr;
};

}  // namespace pianino::testing
