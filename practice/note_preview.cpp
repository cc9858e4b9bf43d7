/*
 * Marks the keys of the coming group with child images built once and then only shown or hidden.
 * Each Update works out the group afresh from the player's position in Exg::midi_list, so no state
 * about the song is kept here.
 */
#include "practice/note_preview.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "instrument/exg.h"

namespace pianino {

namespace {

constexpr float kMarkHeight = 0.45f;  // of the key, from its lower end

}  // namespace

bool NotePreview::IsMarked(int key) const {
  const engine::Image* image = key >= 0 && key < CoreAudio::kKeyCount ? marks_[key].get() : nullptr;
  return image != nullptr && image->sceneObject().activeOwn();
}

std::array<bool, CoreAudio::kKeyCount> NotePreview::NextGroup() const {
  std::array<bool, CoreAudio::kKeyCount> keys{};
  if (!coreMidi || !coreMidi->isPlay || CoreAudio::typePlaying != CoreAudio::kTrainingRuns)
    return keys;
  const std::vector<Staff>& notes = Exg::midi_list;
  const int count = static_cast<int>(notes.size());
  // Take notes on keys 12, then 14 and 16 together, then 17. With _curKey 0 and key 12 lit, `next`
  // moves on to 1, and the notes at 1 and 2 are marked. Before key 12 lights, `next` stays 0.
  int next = coreMidi->_curKey;
  if (next < 0 || next >= count) return keys;
  // Once the current group lights, the next is the one after it; before, it is the current.
  if (!coreMidi->_pushKeys.empty()) {
    while (next < count && notes[next].start_time == notes[coreMidi->_curKey].start_time) ++next;
  }
  // A group is a run of neighbours with equal start times. After the last group `next` equals
  // `count`, so the loop does not run and no key is marked.
  for (int i = next; i < count && notes[i].start_time == notes[next].start_time; ++i) {
    const int channel = coreMidi->practice.trainedChannel;
    // Tested before the trained channel, because channel 0 lets all other channels through.
    if (notes[i].channel == kBandChannel) continue;
    if (channel == 0 || notes[i].channel == channel) {
      const int key = coreMidi->KeyOfNote(i);
      // A note with no key on the keyboard gives a negative number and is passed over.
      if (key >= 0) keys[key] = true;
    }
  }
  return keys;
}

void NotePreview::MakeMarks() {
  for (int key = 0; key < static_cast<int>(coreAudio->btn_pianoKeys.size()); ++key) {
    engine::Image* picture = coreAudio->btn_pianoKeys[key].get();
    if (picture == nullptr || key >= CoreAudio::kKeyCount) continue;
    engine::SceneObject* holder =
        engine::SceneObject::Create("preview_mark", &picture->sceneObject().node());
    holder->AddComponent<engine::UiRect>()->SetAnchors({0.1f, 0.03f}, {0.9f, kMarkHeight});
    auto* image = holder->AddComponent<engine::Image>();
    image->color = mark;
    image->takesPointer = false;
    // Hidden until NextGroup asks for the key.
    holder->SetActiveOwn(false);
    marks_[key] = image;
  }
  // A flag of its own is needed, as marks_ has a fixed size and may hold empty entries even after
  // the marks are made.
  made_ = true;
}

void NotePreview::Update() {
  // The keyboard finds its keys when it starts, which may come after this component.
  if (!made_) {
    if (!coreAudio || coreAudio->btn_pianoKeys.empty()) return;
    MakeMarks();
  }
  const std::array<bool, CoreAudio::kKeyCount> next = NextGroup();
  for (int key = 0; key < CoreAudio::kKeyCount; ++key) {
    // Switches an object only when its state differs, so an unchanged group costs no activations.
    if (marks_[key] && marks_[key]->sceneObject().activeOwn() != next[key])
      marks_[key]->sceneObject().SetActiveOwn(next[key]);
  }
}

// Hides the marks at once but keeps them and made_, so enabling again reuses the same images.
void NotePreview::OnDisable() {
  for (const engine::Ref<engine::Image>& image : marks_) {
    if (image) image->sceneObject().SetActiveOwn(false);
  }
}

}  // namespace pianino
