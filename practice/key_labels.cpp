/*
 * Lays a text over each key picture and fills it according to the chosen kind. Update waits until
 * a kind other than off is set and the keyboard has its keys, then builds the labels once; Show
 * rewrites their texts. The index in labels_ is the key number throughout, which Label, NoteName
 * and computerKeys rely on.
 */
#include "practice/key_labels.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "localization/localizator.h"

namespace pianino {

namespace {

constexpr float kLabelHeight = 0.16f;  // of the key's height, at its lower end
constexpr float kBlackFontShare = 0.75f;

bool SpeaksSolfege(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Arabic:
    case SystemLanguage::French:
    case SystemLanguage::Italian:
    case SystemLanguage::Portuguese:
    case SystemLanguage::Russian:
    case SystemLanguage::Spanish:
    case SystemLanguage::Turkish:
    case SystemLanguage::Ukrainian:
    case SystemLanguage::Vietnamese:
      return true;
    default:
      return false;
  }
}

// Where B is called H.
bool WritesH(SystemLanguage language) {
  return language == SystemLanguage::German || language == SystemLanguage::Czech;
}

}  // namespace

// Octaves repeat every 12 keys, so key 23 is note 11: "Si" in Russian, "H" in German, "B" in
// English. `key` must not be negative, as the remainder indexes the arrays.
std::string KeyLabels::NoteName(int key, SystemLanguage language) {
  static constexpr std::array<const char*, 12> kSolfege = {
      "Do", "Do#", "Re", "Re#", "Mi", "Fa", "Fa#", "Sol", "Sol#", "La", "La#", "Si"};
  static constexpr std::array<const char*, 12> kLetters = {"C",  "C#", "D",  "D#", "E",  "F",
                                                           "F#", "G",  "G#", "A",  "A#", "B"};
  const int note = key % 12;
  if (SpeaksSolfege(language)) return kSolfege[note];
  if (note == 11 && WritesH(language)) return "H";
  return kLetters[note];
}

// Update builds the labels at once if the keyboard is ready, so they need not wait for a frame.
// Show is still needed when they already exist. Going back to off empties the texts but keeps the
// objects.
void KeyLabels::SetKind(Kind kind) {
  kind_ = kind;
  Update();
  Show();
}

engine::Text* KeyLabels::Label(int key) const {
  return key >= 0 && key < static_cast<int>(labels_.size()) ? labels_[key].get() : nullptr;
}

void KeyLabels::Update() {
  // The keyboard finds its keys when it starts, which may come after this component; until
  // the player wants labels, the keys keep no objects of ours.
  if (kind_ != Kind::kOff && labels_.empty() && coreAudio && !coreAudio->btn_pianoKeys.empty()) {
    MakeLabels();
    Show();
  }
}

void KeyLabels::MakeLabels() {
  for (int key = 0; key < static_cast<int>(coreAudio->btn_pianoKeys.size()); ++key) {
    engine::Image* picture = coreAudio->btn_pianoKeys[key].get();
    if (picture == nullptr) {
      // An empty entry holds the place of a key without a picture; skipping it would shift every
      // later label by one key.
      labels_.emplace_back();
      continue;
    }
    const bool black = CoreAudio::name_notes[key % 12].ends_with('#');
    engine::SceneObject* holder =
        engine::SceneObject::Create("key_label", &picture->sceneObject().node());
    // The label spans from 2% to 18% of the key's height.
    holder->AddComponent<engine::UiRect>()->SetAnchors({0, 0.02f}, {1, 0.02f + kLabelHeight});
    auto* text = holder->AddComponent<engine::Text>();
    text->takesPointer = false;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->wrap = false;
    text->shrinkToFit = true;
    // The cast drops the fraction: 30 * 0.75 = 22.5 becomes 22.
    text->fontSize = black ? static_cast<int>(fontSize * kBlackFontShare) : fontSize;
    text->color = black ? blackKeyInk : whiteKeyInk;
    labels_.emplace_back(text);
  }
}

// The language is read only here, so after a change of DefaultLanguage existing labels keep their
// old names until SetKind is called again.
void KeyLabels::Show() {
  const SystemLanguage language = Localizator::DefaultLanguage;
  for (int key = 0; key < static_cast<int>(labels_.size()); ++key) {
    engine::Text* text = labels_[key].get();
    if (text == nullptr) continue;
    switch (kind_) {
      case Kind::kOff:
        text->text.clear();
        break;
      case Kind::kNoteNames:
        text->text = NoteName(key, language);
        break;
      case Kind::kComputerKeys:
        text->text = computerKeys[key];
        break;
    }
  }
}

}  // namespace pianino
