#pragma once
// RecorderScene: the recorder's part of the instrument scene for the recording tests: the record
// button with its two pictures, the time label, the saving notice (its child 0's child 1 is the
// label) and one object with AudioListenerRecorder and SaveWav, under a fixed 1/60 s clock, with
// the private data folder in a temporary folder. With an offline audio device each Frame renders
// one frame of sound after the engine's tick, as the headless driver does.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/device.h"
#include "engine/platform/platform.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/testing/temp_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "recording/audio_listener_recorder.h"
#include "recording/save_wav.h"

namespace pianino::testing {

class RecorderScene {
 public:
  explicit RecorderScene(engine::OfflineAudioDevice* audio = nullptr) : audio_(audio) {
    engine::DataFolders::SetPrivateData(folder.path());
    engine::Device::state().language = "English";  // the notices the tests read
    // Class-wide state starts fresh also when all cases share one process.
    engine::SettingsStore::DeleteAll();
    RecordingsList::numNewRec = 1;
    AudioListenerRecorder::StartStopRec = false;
    engine::Platform::state() = {};
    using engine::SceneObject;
    SceneObject* buttonObject = SceneObject::Create("btn_record");
    picture = buttonObject->AddComponent<engine::Image>();
    button = buttonObject->AddComponent<engine::Button>();
    time = SceneObject::Create("rec_time")->AddComponent<engine::Text>();
    notice = SceneObject::Create("alert_save");
    SceneObject* box = SceneObject::Create("box", &notice->node());
    SceneObject::Create("icon", &box->node());
    noticeLabel = SceneObject::Create("label", &box->node())->AddComponent<engine::Text>();
    notice->SetActiveOwn(false);

    SceneObject* holder = SceneObject::Create("recorder");
    recorder = holder->AddComponent<AudioListenerRecorder>();
    recorder->duration = 600.0f;
    recorder->recTime = time;
    recorder->btnRecord = button;
    recorder->alertSavePanel = notice;
    for (int i = 0; i < 2; ++i) {
      recorder->_stateBtnSprites[i] = engine::Sprite::Paint(
          "record_" + std::to_string(i), 1, 1, [](int, int) { return engine::Color::White(); });
    }
    writer = holder->AddComponent<SaveWav>();
  }

  void Frame() {
    engine.Tick();
    if (audio_ != nullptr) audio_->RenderFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Runs frames until `done` holds, at most `limit` of them; whether it came to hold.
  bool FramesUntil(const std::function<bool()>& done, int limit = 5000) {
    for (int i = 0; i < limit && !done(); ++i) Frame();
    return done();
  }
  // Until the save has ended and its notice has closed.
  bool FinishSave() {
    return FramesUntil([this] { return !writer->isSaving() && !notice->activeOwn(); });
  }

  // The recordings in the private data folder, by name.
  std::vector<std::filesystem::path> Recordings() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      if (entry.path().extension() == ".wav") found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  engine::Engine engine;
  engine::testing::TempFolder folder;
  engine::Image* picture = nullptr;
  engine::Button* button = nullptr;
  engine::Text* time = nullptr;
  engine::SceneObject* notice = nullptr;
  engine::Text* noticeLabel = nullptr;
  AudioListenerRecorder* recorder = nullptr;
  SaveWav* writer = nullptr;

 private:
  engine::OfflineAudioDevice* audio_;
};

}  // namespace pianino::testing
