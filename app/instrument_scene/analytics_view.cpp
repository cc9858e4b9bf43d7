// The instrument screen's analytics: what players open and play. Each open tab sends
// "panel.open" with the word of its panel (the assets Analytics/panel_*); each song row sends
// "song.choose" with the row's title, and a finished song "song.finish" with its title.
#include <string>

#include "analytics/analytics_dictionary_extensions.h"
#include "analytics/analytics_senders.h"
#include "analytics/analytics_views.h"
#include "analytics/custom_analytics_sender.h"
#include "analytics/parameters.h"
#include "app/instrument_scene/instrument_scene.h"
#include "engine/core/scene_object.h"
#include "instrument/core_midi.h"

namespace pianino {

namespace {

constexpr const char* kSongWord = "song";

// Sets the song word to the title its row is named after, when the row is clicked.
class SongRowAnalyticsKey : public ButtonSetAnalyticsKey {
 public:
  void OnWake() override {
    key = kSongWord;
    value = sceneObject().name();
    ButtonSetAnalyticsKey::OnWake();
  }
};

// Sends its event with the song word once the player has finished a song.
class SongFinishAnalyticsSender : public CustomAnalyticsSender {
 public:
  void OnWake() override {
    finished_ = CoreMidi::onTrainingFinished.Add([this](const std::string& title) {
      AnalyticsDictionaryExtensions::SetAnalyticsWord(kSongWord, title);
      CustomSend();
    });
  }
  void OnDestroy() override { CoreMidi::onTrainingFinished.Remove(finished_); }

 private:
  engine::EventToken finished_ = 0;
};

void SendOnOpen(const Tabs& tabs, const std::string& panel) {
  auto* sender = tabs.open.rect->sceneObject().AddComponent<MyCustomButtonAnalyticsSender>();
  sender->eventName = "panel.open";
  sender->paramKeys = {"panel"};
  sender->parameters = Parameters::Load("Analytics/panel_" + panel);
  // The tab hides as its panel opens, which would cut a wait short: the event goes at once.
  sender->delay = 0;
}

}  // namespace

void BuildAnalyticsView(const SongsView& songs, const PanelsView& panels) {
  SendOnOpen(panels.songs, "songs");
  SendOnOpen(panels.chords, "chords");
  SendOnOpen(panels.records, "records");

  engine::SceneObject& row = songs.songs->trackRowTemplate->sceneObject();
  row.AddComponent<SongRowAnalyticsKey>();
  auto* choose = row.AddComponent<MyCustomButtonAnalyticsSender>();
  choose->eventName = "song.choose";
  choose->paramKeys = {kSongWord};

  engine::SceneObject* holder = engine::SceneObject::Create("song_analytics");
  holder->SetActiveOwn(false);  // its fields are set before it subscribes
  auto* finish = holder->AddComponent<SongFinishAnalyticsSender>();
  finish->eventName = "song.finish";
  finish->paramKeys = {kSongWord};
  holder->SetActiveOwn(true);
}

}  // namespace pianino
