#pragma once
// KeyLabels: a name on every key of the keyboard, as the player chooses: the note's letter
// (C D E ..., with H for B where the language writes it so), its solfège syllable (Do Re Mi ...)
// where the player's language names notes that way, or the computer key that plays it. Off, the
// keys show nothing. The labels are texts of their own over the keys and take no pointers, so
// the keys' pictures and presses stay as they are.
// Main thread only.

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "instrument/core_audio.h"
#include "localization/system_language.h"

namespace pianino {

class KeyLabels : public engine::Component {
 public:
  enum class Kind { kOff = 0, kNoteNames = 1, kComputerKeys = 2 };

  // Set in the scene.
  engine::Ref<CoreAudio> coreAudio;
  // The computer key printed on each key's cap; "" where none plays it.
  std::array<std::string, CoreAudio::kKeyCount> computerKeys{};
  engine::Color whiteKeyInk = engine::Color::Rgb(58, 64, 78);
  engine::Color blackKeyInk = engine::Color::Rgb(230, 233, 240);
  int fontSize = 30;  // black keys' labels a little smaller

  // The name of key `key` (0..23) in `language`: solfège or letters, sharps as "#".
  static std::string NoteName(int key, SystemLanguage language);

  Kind kind() const { return kind_; }
  void SetKind(Kind kind);
  // The label over key `key`, once the keyboard has found its keys; null before.
  engine::Text* Label(int key) const;

  void Update() override;

 private:
  void MakeLabels();
  void Show();

  Kind kind_ = Kind::kOff;
  std::vector<engine::Ref<engine::Text>> labels_;
};

}  // namespace pianino
