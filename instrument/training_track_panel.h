#pragma once
// TrainingTrackPanel: one row of the song list. The whole row is its click target; the name
// label reads "N. Title", the loading label shows the parse's progress (or why a song could not
// be loaded) and is empty otherwise, and the state picture tells the song being trained. The
// rows of the player's own songs show their mark and a remove button; the others hide both.
// An imported song whose file is kept also shows which of its parts each hand plays, on two
// buttons that step the hand to the file's next part (the left hand through none as well); the
// row's object is named with the song's title. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "instrument/piano_part.h"

namespace pianino {

class TrainingTrackPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> trackMainButton;
  engine::Ref<engine::Image> playButtonImage;
  engine::Ref<engine::Text> trackNameText;
  engine::Ref<engine::Text> loadingText;
  engine::Ref<engine::SceneObject> ownMark;     // shown on the player's own songs only
  engine::Ref<engine::Button> removeButton;     // likewise
  engine::Ref<engine::Button> rightHandButton;  // an imported song's hands, likewise
  engine::Ref<engine::Button> leftHandButton;
  engine::Ref<engine::Text> rightHandText;  // the buttons' labels
  engine::Ref<engine::Text> leftHandText;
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
  // Shows or hides the mark, the remove button and the hands of a player's own song.
  void SetPlayersOwn(bool own);
  // Whether the row shows the playing look.
  bool IsPlaying() const;

  // A row copied from the template must drive its own button and labels.
  void RemapReferences(const engine::CopyMap& copies) override;
  void OnDestroy() override;

  // How a hand's button names a part: the track's name, else its number, and the channel when
  // the track has more than one part.
  static std::string PartLabel(const std::vector<SmfPart>& parts, int part);

 private:
  void Show(bool playing, engine::Color nameColor, const std::shared_ptr<engine::Sprite>& picture);
  void ShowHands(bool shown);
  void StepHand(bool right);
  void LabelHands();

  bool playing_ = false;
  std::vector<SmfPart> parts_;  // of the imported song's kept file; empty when it has none
  HandParts hands_;
  engine::EventToken rightClick_ = 0, leftClick_ = 0;
};

}  // namespace pianino
