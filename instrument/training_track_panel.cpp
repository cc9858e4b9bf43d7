/*
 * Shows a song row's state and lets the player choose which part of an imported song each hand
 * plays. The state setters all end in Show, which records the flag behind IsPlaying and updates
 * the name's colour and the picture. SetPlayersOwn loads the parts and hands from PlayerSongs
 * under the row object's name, so the object must carry the song's title before that call. A click
 * then goes through StepHand, which stores the new choice and relabels both buttons.
 */
#include "instrument/training_track_panel.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "instrument/player_songs.h"
#include "localization/composite_format.h"
#include "localization/text_for.h"

namespace pianino {

void TrainingTrackPanel::SetNormal() {
  Show(false, normalColor, normalImage);
}

void TrainingTrackPanel::SetPlaying() {
  Show(true, playingColor, playingImage);
}

// IsPlaying answers true after this as it does after SetPlaying; only the picture differs.
void TrainingTrackPanel::SetDone() {
  Show(true, playingColor, doneImage ? doneImage : normalImage);
}

void TrainingTrackPanel::SetPlayersOwn(bool own) {
  if (ownMark) ownMark->SetActiveOwn(own);
  if (removeButton) removeButton->sceneObject().SetActiveOwn(own);
  ShowHands(own);
}

void TrainingTrackPanel::ShowHands(bool shown) {
  // Hiding also empties the parts, which makes StepHand return at once.
  parts_ = shown ? PlayerSongs::Parts(sceneObject().name()) : std::vector<SmfPart>{};
  // An own song without parts keeps its mark and remove button but gets no hand buttons.
  shown = !parts_.empty();
  for (const auto& button : {rightHandButton, leftHandButton}) {
    if (button) button->sceneObject().SetActiveOwn(shown);
  }
  if (!shown) return;
  hands_ = PlayerSongs::Hands(sceneObject().name());
  // A token of 0 means not yet bound. This method can run again for the same row, and a second
  // handler would make one click step the hand twice.
  if (rightHandButton && rightClick_ == 0) {
    rightClick_ = rightHandButton->onClick.Add([this] { StepHand(true); });
  }
  if (leftHandButton && leftClick_ == 0) {
    leftClick_ = leftHandButton->onClick.Add([this] { StepHand(false); });
  }
  LabelHands();
}

void TrainingTrackPanel::StepHand(bool right) {
  const int count = static_cast<int>(parts_.size());
  if (count == 0) return;
  HandParts stepped = hands_;
  if (right) {
    // The right hand always has a part: with three parts it goes 0, 1, 2 and back to 0.
    stepped.right = (stepped.right + 1) % count;
  } else {
    // none, then each part in turn
    stepped.left = stepped.left + 1 < count ? stepped.left + 1 : HandParts::kNone;
  }
  // When the choice is not stored, the hands and labels stay as they were, so the row keeps
  // showing the last stored choice.
  if (!PlayerSongs::SetHands(sceneObject().name(), stepped)) return;
  hands_ = stepped;
  LabelHands();
}

void TrainingTrackPanel::LabelHands() {
  if (rightHandText) {
    rightHandText->text =
        FormatText(TextFor("song_hand_right", "Right: {0}"), {PartLabel(parts_, hands_.right)});
  }
  if (leftHandText) {
    leftHandText->text =
        FormatText(TextFor("song_hand_left", "Left: {0}"), {PartLabel(parts_, hands_.left)});
  }
}

std::string TrainingTrackPanel::PartLabel(const std::vector<SmfPart>& parts, int part) {
  if (part < 0 || part >= static_cast<int>(parts.size())) return "\u2014";
  const SmfPart& shown = parts[part];
  std::string label = shown.name.empty() ? FormatText(TextFor("song_track", "Track {0}"),
                                                      {std::to_string(shown.track + 1)})
                                         : shown.name;
  // The count includes the part itself, so above 1 means another part shares its track. Two parts
  // of unnamed track 0 on channels 0 and 9 read "Track 1 · 1" and "Track 1 · 10" with the default
  // text.
  const bool shared = std::count_if(parts.begin(), parts.end(), [&](const SmfPart& other) {
                        return other.track == shown.track;
                      }) > 1;
  if (shared) label += " \u00B7 " + std::to_string(shown.channel + 1);
  return label;
}

bool TrainingTrackPanel::IsPlaying() const {
  return playing_;
}

void TrainingTrackPanel::Show(bool playing, engine::Color nameColor,
                              const std::shared_ptr<engine::Sprite>& picture) {
  playing_ = playing;
  if (trackNameText) trackNameText->color = nameColor;
  if (playButtonImage) playButtonImage->sprite = picture;
}

void TrainingTrackPanel::RemapReferences(const engine::CopyMap& copies) {
  trackMainButton = copies.Map(trackMainButton.get());
  playButtonImage = copies.Map(playButtonImage.get());
  trackNameText = copies.Map(trackNameText.get());
  loadingText = copies.Map(loadingText.get());
  ownMark = copies.Map(ownMark.get());
  removeButton = copies.Map(removeButton.get());
  rightHandButton = copies.Map(rightHandButton.get());
  leftHandButton = copies.Map(leftHandButton.get());
  rightHandText = copies.Map(rightHandText.get());
  leftHandText = copies.Map(leftHandText.get());
  // Tokens taken over from the template would make ShowHands skip the binding and leave the copy's
  // buttons dead.
  rightClick_ = leftClick_ = 0;  // the copy binds its own buttons
}

// The click handlers capture this panel, so they must leave the buttons before it goes.
void TrainingTrackPanel::OnDestroy() {
  if (rightHandButton && rightClick_ != 0) rightHandButton->onClick.Remove(rightClick_);
  if (leftHandButton && leftClick_ != 0) leftHandButton->onClick.Remove(leftClick_);
}

}  // namespace pianino
