/*
 * Counts and times a training pass by comparing, on each frame, the training's stage and song with
 * those seen before. Key presses arrive through an event and add to the same running result. A
 * loop's turn sums that result up and starts it afresh, while the song's end freezes it and
 * compares it with the stored best. The event stays subscribed while the component is disabled, so
 * the press handler checks for that itself.
 */
#include "practice/practice_summary.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/core/frames.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/storage/settings_store.h"
#include "instrument/exg.h"
#include "localization/text_for.h"

namespace pianino {

namespace {

std::string Seconds(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

// Counts the changes of start time between neighbours, so the notes of one group must stand side
// by side with equal times: starts 0, 0.5, 0.5 and 1.5 make three groups.
int GroupsOf(const std::vector<Staff>& notes) {
  int groups = 0;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (i == 0 || notes[i].start_time != notes[i - 1].start_time) ++groups;
  }
  return groups;
}

// Takes the latest end of all the notes, as a long early note may sound past the last one to
// start.
float SongSeconds(const std::vector<Staff>& notes) {
  if (notes.empty()) return 0;
  float end = 0;
  for (const Staff& note : notes) end = std::max(end, note.start_time + note.duration);
  return end - notes.front().start_time;
}

}  // namespace

std::optional<PracticeSummary::Result> PracticeSummary::Best(const std::string& title) {
  const std::string key = std::string(BEST_PREFIX) + title;
  if (!engine::SettingsStore::HasKey(key)) return std::nullopt;
  std::istringstream stored(engine::SettingsStore::GetString(key));
  Result best;
  // Only wrong keys and seconds are stored, so the other fields stay 0; text that does not parse
  // counts as no best.
  if (!(stored >> best.wrongKeys >> best.seconds)) return std::nullopt;
  return best;
}

bool PracticeSummary::Better(const Result& a, const Result& b) {
  // Strict, so an equal pass leaves the stored best alone; 0 wrong in 90 s beats 1 wrong in 40 s.
  return a.wrongKeys != b.wrongKeys ? a.wrongKeys < b.wrongKeys : a.seconds < b.seconds;
}

std::string PracticeSummary::DescribeBest(const Result& best) {
  return TextFor("practice_best", "Best: {0} wrong, {1} s",
                 {std::to_string(best.wrongKeys), Seconds(best.seconds)});
}

std::string PracticeSummary::Describe(const Result& result, const std::optional<Result>& best) {
  std::string text = TextFor(
      "practice_summary", "Groups completed: {0}\nWrong keys: {1}\nTime: {2} s (the song: {3} s)",
      {std::to_string(result.groups), std::to_string(result.wrongKeys), Seconds(result.seconds),
       Seconds(result.songSeconds)});
  if (best) text += "\n" + DescribeBest(*best);
  return text;
}

void PracticeSummary::OnEnable() {
  if (coreMidi) coreMidi->practice.wrongKeysPlay = true;
}

void PracticeSummary::OnDisable() {
  if (coreMidi) coreMidi->practice.wrongKeysPlay = false;
  // A pass cut off here is not resumed: enabled again during the same song, Update sees no new
  // song and leaves counting off.
  counting_ = false;
  if (box) box->SetActiveOwn(false);
}

void PracticeSummary::OnDestroy() {
  if (CoreAudio* keys = listened_.get()) keys->onKeyPressed.Remove(pressed_);
  listened_ = nullptr;
}

void PracticeSummary::Listen() {
  listened_ = coreAudio;
  pressed_ = coreAudio->onKeyPressed.Add(
      [this](int key, const CoreAudio::Touch& touch) { OnKeyPressed(key, touch); });
}

// A finger sliding on from a key it pressed makes no press of its own.
void PracticeSummary::OnKeyPressed(int key, const CoreAudio::Touch& touch) {
  if (!counting_ || !isLive() || touch.slid) return;
  const engine::Image* picture = coreAudio->btn_pianoKeys[key].get();
  const auto& group = coreMidi->_pushKeys;
  const bool asked =
      std::any_of(group.begin(), group.end(),
                  [&](const engine::Ref<engine::Image>& k) { return k.get() == picture; });
  // With no group lit the search finds nothing, so a press between groups counts as wrong too.
  if (!asked) ++result_.wrongKeys;
}

void PracticeSummary::Update() {
  if (!coreMidi || !coreAudio) return;
  if (!listened_) Listen();
  if (!rowsWritten_ && !coreMidi->clonedTrackPanels.empty()) WriteBestOnRows();

  const TrainingStage now = StageOf(*coreMidi);
  const int song = now == TrainingStage::kIdle ? -1 : coreMidi->currentId;
  // Leaving a song also lands here: song turns -1, so counting stops, the result clears and the
  // box hides. A song going from training to done keeps its id and skips this, which leaves the
  // result for Finish.
  if (song != song_ || (now == TrainingStage::kTraining && stage_ == TrainingStage::kIdle)) {
    counting_ = now == TrainingStage::kTraining;
    timing_ = false;
    passes_ = 0;
    hideAt_ = -1;
    result_ = {};
    if (box) box->SetActiveOwn(false);
  }
  // The clock starts when the first group lights; wrong keys count from the song's click.
  if (counting_ && !timing_ && !coreMidi->_pushKeys.empty()) {
    timing_ = true;
    startedAt_ = engine::Time::time();
  }
  if (counting_ && coreMidi->practice.loopPasses != passes_) FinishPass();
  if (hideAt_ >= 0 && engine::Time::time() >= hideAt_) {
    hideAt_ = -1;
    if (box) box->SetActiveOwn(false);
  } else if (hideAt_ >= 0) {
    engine::Frames::RequestWithin((hideAt_ - engine::Time::time()) / engine::Time::gameSpeed());
  }
  if (now == TrainingStage::kDone && stage_ != TrainingStage::kDone && counting_) Finish();
  // A finished song's summary stands until the song is left; a pass's until its time is up.
  if (now != TrainingStage::kDone && hideAt_ < 0 && box && box->activeOwn())
    box->SetActiveOwn(false);
  // Set last, since the checks above need the earlier frame's values.
  stage_ = now;
  song_ = song;
}

void PracticeSummary::FinishPass() {
  passes_ = coreMidi->practice.loopPasses;
  std::vector<Staff> pass;
  for (const Staff& note : Exg::midi_list) {
    if (note.start_time >= coreMidi->practice.loopStart &&
        note.start_time < coreMidi->practice.loopEnd)
      pass.push_back(note);
  }
  result_.groups = GroupsOf(pass);
  result_.seconds = timing_ ? engine::Time::time() - startedAt_ : 0;
  // The loop's own time includes its rests: notes at 0 and 0.5 in a loop from 0 to 4 are two
  // groups against 4 seconds.
  result_.songSeconds = coreMidi->practice.loopEnd - coreMidi->practice.loopStart;
  if (text) text->text = Describe(result_, std::nullopt);
  if (box) box->SetActiveOwn(true);
  hideAt_ = engine::Time::time() + kPassSummarySeconds;
  // The next pass counts afresh, its time from the turn on.
  const Result shown = result_;
  result_ = {};
  lastPass_ = shown;
  // Already true, so that Update does not restart the clock when the next group lights, and the
  // spacing before it counts.
  timing_ = true;
  startedAt_ = engine::Time::time();
}

void PracticeSummary::Finish() {
  counting_ = false;
  result_.groups = GroupsOf(Exg::midi_list);
  result_.seconds = timing_ ? engine::Time::time() - startedAt_ : 0;
  result_.songSeconds = SongSeconds(Exg::midi_list);
  // song_ is still the current song: had it changed on the frame that reads done, counting_ would
  // be off and Finish not called.
  const std::string& title = Exg::ListOfMidiFile.at(song_);
  std::optional<Result> best = Best(title);
  if (!best || Better(result_, *best)) {
    best = result_;
    std::ostringstream stored;
    stored << result_.wrongKeys << ' ' << result_.seconds;
    engine::SettingsStore::SetString(std::string(BEST_PREFIX) + title, stored.str());
    WriteBestOnRows();
  }
  if (text) {
    text->text = Describe(result_, best);
    if (playAlong && playAlong->isLive()) {
      // The pass just finished counts towards the best, whichever component stores it first.
      const int share = playAlong->score().ShareOnTime();
      std::optional<int> bestShare = PlayAlong::BestShareOnTime(title);
      if (!bestShare || *bestShare < share) bestShare = share;
      text->text += "\n" + PlayAlong::Describe(playAlong->score(), bestShare);
    }
  }
  if (box) box->SetActiveOwn(true);
  // Drops the timer of an earlier loop pass, which would otherwise hide this summary.
  hideAt_ = -1;
}

// Pairs rows with titles by index and empties the label of a song that has no best.
void PracticeSummary::WriteBestOnRows() {
  rowsWritten_ = true;
  for (std::size_t id = 0; id < coreMidi->clonedTrackPanels.size(); ++id) {
    TrainingTrackPanel* row = coreMidi->clonedTrackPanels[id].get();
    if (row == nullptr || id >= Exg::ListOfMidiFile.size()) continue;
    for (engine::Node* child : row->node().children()) {
      if (child->sceneObject().name() != BEST_LABEL) continue;
      if (auto* label = child->sceneObject().GetComponent<engine::Text>()) {
        const std::optional<Result> best = Best(Exg::ListOfMidiFile[id]);
        label->text = best ? DescribeBest(*best) : std::string();
      }
    }
  }
}

}  // namespace pianino
