/*
 * Keeps the training player in play-along mode while enabled and turns its group timings into a
 * score. Update subscribes Count to the player's event and watches the training stage; on reaching
 * the end, Finish stores the share on time if it beats the song's best.
 */
#include "practice/play_along.h"

#include <cmath>

#include "engine/storage/settings_store.h"
#include "instrument/exg.h"
#include "localization/text_for.h"

namespace pianino {

int PlayAlong::Score::ShareOnTime() const {
  return groups() == 0 ? 0 : static_cast<int>(std::lround(100.0 * onTime / groups()));
}

int PlayAlong::Score::MeanOffsetMs() const {
  // Missed groups add no offset, so they stay out of the mean: four pressed groups totalling -0.2
  // s give -50 ms.
  const int pressed = onTime + early + late;
  return pressed == 0 ? 0 : static_cast<int>(std::lround(1000.0 * offsetSum / pressed));
}

std::optional<int> PlayAlong::BestShareOnTime(const std::string& title) {
  const std::string key = std::string(BEST_PREFIX) + title;
  if (!engine::SettingsStore::HasKey(key)) return std::nullopt;
  return engine::SettingsStore::GetInt(key, 0);
}

std::string PlayAlong::Describe(const Score& score, std::optional<int> best) {
  const int mean = score.MeanOffsetMs();
  std::string text = TextFor(
      "play_along_score", "On time: {0}% (early {1}, late {2}, missed {3}), mean {4} ms",
      {std::to_string(score.ShareOnTime()), std::to_string(score.early), std::to_string(score.late),
       std::to_string(score.missed), (mean > 0 ? "+" : "") + std::to_string(mean)});
  if (best)
    text += "\n" + TextFor("play_along_best", "Best on time: {0}%", {std::to_string(*best)});
  return text;
}

void PlayAlong::OnEnable() {
  if (coreMidi) coreMidi->practice.playAlong = true;
}

void PlayAlong::OnDisable() {
  if (coreMidi) coreMidi->practice.playAlong = false;
}

void PlayAlong::OnDestroy() {
  if (CoreMidi* songs = listened_.get()) songs->onGroupTimed.Remove(timed_);
  listened_ = nullptr;
}

void PlayAlong::Update() {
  if (!coreMidi) return;
  coreMidi->practice.playAlong = true;  // also when the scene set coreMidi after enabling
  if (listened_ != coreMidi) {
    // Used here only to drop the subscription to the former player, so that no group is counted
    // twice.
    OnDestroy();
    listened_ = coreMidi;
    timed_ =
        coreMidi->onGroupTimed.Add([this](const CoreMidi::GroupTiming& timing) { Count(timing); });
  }
  const TrainingStage now = StageOf(*coreMidi);
  const int song = now == TrainingStage::kIdle ? -1 : coreMidi->currentId;
  // Idle counts as song -1, so passing through it clears the score as a change of song does.
  if (song != song_) score_ = {};
  // Comparing with the previous frame's stage makes Finish run once per ending, while song_ still
  // holds the song that was scored.
  if (now == TrainingStage::kDone && stage_ != TrainingStage::kDone) Finish();
  stage_ = now;
  song_ = song;
}

void PlayAlong::Count(const CoreMidi::GroupTiming& timing) {
  // OnDisable leaves the subscription in place, so timings can still arrive here while the
  // component is off.
  if (!isLive()) return;
  if (timing.missed) {
    ++score_.missed;
    return;
  }
  score_.offsetSum += timing.offset;
  if (std::abs(timing.offset) <= kOnTimeSeconds) {
    ++score_.onTime;
  } else if (timing.offset < 0) {
    ++score_.early;
  } else {
    ++score_.late;
  }
}

void PlayAlong::Finish() {
  if (song_ < 0 || song_ >= static_cast<int>(Exg::ListOfMidiFile.size())) return;
  const std::string key = std::string(BEST_PREFIX) + Exg::ListOfMidiFile[song_];
  const std::optional<int> best = BestShareOnTime(Exg::ListOfMidiFile[song_]);
  // A first finish is stored even at 0%; after that only a higher share replaces the best.
  if (!best || score_.ShareOnTime() > *best)
    engine::SettingsStore::SetInt(key, score_.ShareOnTime());
}

}  // namespace pianino
