#pragma once
// TrainingTrackPanel: one row of the song list. The whole row is its click target; the name
// label reads "N. Title", the loading label shows the parse's progress (or why a song could not
// be loaded) and is empty otherwise, and the state picture tells the song being trained. The
// rows of the player's own songs show their mark and a remove button; the others hide both.
// Main thread only.

#include <memory>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace pianino {

class TrainingTrackPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> trackMainButton;
  engine::Ref<engine::Image> playButtonImage;
  engine::Ref<engine::Text> trackNameText;
  engine::Ref<engine::Text> loadingText;
  engine::Ref<engine::SceneObject> ownMark;             // shown on the player's own songs only
  engine::Ref<engine::Button> removeButton;             // likewise
  engine::Color normalColor = engine::Color::Black();   // of the name label
  engine::Color playingColor = engine::Color::Black();  // of the name label
  std::shared_ptr<engine::Sprite> normalImage;          // state pictures, set in the scene
  std::shared_ptr<engine::Sprite> playingImage;
  std::shared_ptr<engine::Sprite> doneImage;  // a finished song's; the normal one when unset

  engine::Button* TrackMainButton() const { return trackMainButton.get(); }
  engine::Image* PlayButtonImage() const { return playButtonImage.get(); }
  engine::Text* TrackNameText() const { return trackNameText.get(); }
  engine::Text* LoadingText() const { return loadingText.get(); }

  void SetNormal();
  void SetPlaying();
  // The song of this row is finished: still the row a click stops, but with no stop mark, as
  // nothing plays any more.
  void SetDone();
  // Shows or hides the mark and the remove button of a player's own song.
  void SetPlayersOwn(bool own);
  // Whether the row shows the playing look.
  bool IsPlaying() const;

  // A row copied from the template must drive its own button and labels.
  void RemapReferences(const engine::CopyMap& copies) override;

 private:
  void Show(bool playing, engine::Color nameColor, const std::shared_ptr<engine::Sprite>& picture);

  bool playing_ = false;
};

}  // namespace pianino
