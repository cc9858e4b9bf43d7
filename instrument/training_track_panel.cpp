#include "instrument/training_track_panel.h"

namespace pianino {

void TrainingTrackPanel::SetNormal() {
  Show(false, normalColor, normalImage);
}

void TrainingTrackPanel::SetPlaying() {
  Show(true, playingColor, playingImage);
}

void TrainingTrackPanel::SetDone() {
  Show(true, playingColor, doneImage ? doneImage : normalImage);
}

void TrainingTrackPanel::SetPlayersOwn(bool own) {
  if (ownMark) ownMark->SetActive(own);
  if (removeButton) removeButton->sceneObject().SetActive(own);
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
}

}  // namespace pianino
