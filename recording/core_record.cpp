/*
 * Builds the list of stored recordings and keeps the empty-list notice in step with it. Start
 * hands over to initialisation, which recovers interrupted takes, settles the numbers, adopts
 * unlisted files and starts one generateCloneRecord per number. That routine reads a recording's
 * entries, resolves its path and lets MakeRow clone the template and wire the copy. The rows share
 * the AudioSource that OnWake finds or adds, so OnWake has to run before a row is made.
 * RefreshNotice runs after each added row and once more at the end, which also covers a list
 * without rows.
 */
#include "recording/core_record.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/platform/log.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "recording/audio_listener_recorder.h"
#include "recording/record_actions.h"
#include "recording/record_state.h"
#include "recording/recordings_index.h"
#include "recording/take_recovery.h"

namespace pianino {

namespace {

using engine::Log;
using engine::SceneObject;
using engine::SettingsStore;

constexpr int kNameLabel = 0;    // the row's child with the recording's name
constexpr int kLengthLabel = 1;  // the row's child with its length

// Null when the row has too few children or that child has no Text; MakeRow then rejects the row.
engine::Text* LabelOf(const SceneObject& row, int child) {
  return row.childCount() > child ? row.childObject(child)->GetComponent<engine::Text>() : nullptr;
}

engine::Button* PlayButtonOf(const SceneObject& row) {
  engine::Node* button = row.node().Find(record_state::PLAY_BUTTON);
  return button != nullptr ? button->sceneObject().GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void core_record::OnWake() {
  aSource_ = GetComponent<engine::AudioSource>();
  if (!aSource_) aSource_ = sceneObject().AddComponent<engine::AudioSource>();
}

void core_record::Start() {
  initialisation();
}

void core_record::initialisation() {
  // Recovery comes first, so that the steps below see the folder and the entries as it leaves
  // them.
  RecoverInterruptedTakes(engine::DataFolders::privateData());
  std::vector<int> numbers = StoredRecordingNumbers();
  numNewRec = SettledLastNumber(numNewRec, numbers);
  SettingsStore::SetInt(LOST_REC_KEY, numNewRec);
  // Adopted numbers go after the stored ones, so their rows land above them.
  const std::vector<int> adopted = AdoptUnlistedRecordings(numbers, numNewRec);
  numbers.insert(numbers.end(), adopted.begin(), adopted.end());
  // Each row goes on top, so the newest ends first.
  for (int n : numbers) StartRoutine(generateCloneRecord(n));
  // Up to here numNewRec is the last number used, from here the next one to give. With recordings
  // 2 and 3 stored and a counter of 1, it settles at 3, 3 is stored, and it becomes 4.
  ++numNewRec;
  RefreshNotice();
}

// Nothing is awaited, so the routine adds its row in one go or ends early, with the recording's
// entries left as they are.
engine::Routine core_record::generateCloneRecord(int _num) {
  const std::string number = std::to_string(_num);
  const std::string name = SettingsStore::GetString(NAME_REC_KEY + number);
  const std::string stored = SettingsStore::GetString(PATH_REC_KEY + number);
  const std::string time = _lenghtTrack(SettingsStore::GetFloat(TIME_REC_KEY + number));
  const std::optional<std::filesystem::path> path = ResolveRecordingPath(stored);
  // A path that cannot be resolved has two causes: outside the private folder it earns a warning,
  // inside it the file is simply gone.
  if (!path && !engine::DataFolders::IsInsidePrivateData(stored)) {
    Log::Warning("Recording " + number + " is not listed: its stored path \"" + stored +
                 "\" lies outside the private data folder " +
                 engine::DataFolders::privateData().string() +
                 ", which holds no file of its name, and recordings are only read from there");
    co_return;
  }
  if (!path) {
    Log::Info("Recording " + number + " is not listed: its file " + stored + " is gone");
    co_return;
  }
  if (MakeRow(_num, name, path->string(), time) != nullptr) RefreshNotice();
}

record_state* core_record::MakeRow(int n, const std::string& name, const std::string& path,
                                   const std::string& time) {
  const SceneObject* rowTemplate = recordRowTemplate.get();
  engine::Node* container = parenlRecList.get();
  if (rowTemplate == nullptr || container == nullptr) {
    Log::Error("core_record on " + sceneObject().name() +
               " cannot list recordings: set its recordRowTemplate and parenlRecList in the "
               "scene");
    return nullptr;
  }
  // The parts are looked up in the copy, so that the labels and the button wired below belong to
  // this row. A copy that lacks one is destroyed before it is shown.
  SceneObject* row = engine::Object::Clone(*rowTemplate, container);
  engine::Text* nameLabel = LabelOf(*row, kNameLabel);
  engine::Text* lengthLabel = LabelOf(*row, kLengthLabel);
  engine::Button* playButton = PlayButtonOf(*row);
  if (nameLabel == nullptr || lengthLabel == nullptr || playButton == nullptr) {
    Log::Error("The row template " + rowTemplate->name() +
               " lacks a part: give it a Text on child 0 (name) and on child 1 (length) and "
               "a child " +
               record_state::PLAY_BUTTON + " with a Button");
    engine::Object::Destroy(row);
    return nullptr;
  }
  row->SetName("record_" + std::to_string(n));
  row->node().MoveFirst();
  if (auto* rect = dynamic_cast<engine::UiRect*>(&row->node())) {
    rect->localScale = {1, 1, 1};
  }
  nameLabel->text = name;
  lengthLabel->text = time;

  auto* state = row->AddComponent<record_state>();
  state->name = name;
  state->path = path;
  state->time = time;
  state->aSource = aSource_.get();
  state->_statePlayBtn = _statePlayBtn;
  state->list = this;
  // The handler holds a Ref and looks the state up at each click, so a click after the state has
  // gone does nothing.
  playButton->onClick.Add([state = engine::Ref<record_state>(state)] {
    if (record_state* clicked = state.get()) clicked->play();
  });
  // These fields must be set before the component's Start, which already uses row and nameLabel to
  // show the name.
  auto* actions = row->AddComponent<record_actions>();
  actions->number = n;
  actions->row = state;
  actions->list = this;
  actions->nameLabel = nameLabel;
  // The template stays hidden; its copies show.
  row->SetActiveOwn(true);
  return state;
}

void core_record::RefreshNotice() {
  if (SceneObject* notice = alertNoHaveRecs.get()) notice->SetActiveOwn(!HasRows());
}

// Children without a record_state do not count, nor do rows being destroyed: record_actions
// destroys its row and asks for a refresh straight away, when the row can still be among the
// children.
bool core_record::HasRows() const {
  const engine::Node* container = parenlRecList.get();
  if (container == nullptr) return false;
  for (const engine::Node* child : container->children()) {
    const SceneObject& row = child->sceneObject();
    if (!row.isDestroying() && row.GetComponent<record_state>() != nullptr) return true;
  }
  return false;
}

std::string core_record::_lenghtTrack(float _time) {
  return AudioListenerRecorder::_setTimeRecording(_time);
}

}  // namespace pianino
