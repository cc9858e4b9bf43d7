#include "instrument/core_audio.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/platform/start_timeline.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/ui_rect.h"
#include "localization/text_for.h"

namespace pianino {

namespace {

using engine::Log;
using engine::SceneObject;

constexpr int kNotesPerOctave = 12;

SceneObject* FindRequired(const char* name) {
  SceneObject* found = SceneObject::Find(name);
  if (found == nullptr)
    Log::Error(std::string("no object named ") + name +
               " in the instrument scene: the keyboard cannot play");
  return found;
}

}  // namespace

std::string CoreAudio::NoteResourcePath(std::string_view effect, int midiNote) {
  std::string path = "Notes/";
  path += effect;
  path += '/';
  path += name_notes[midiNote % kNotesPerOctave];
  path += std::to_string(midiNote / kNotesPerOctave - 1);
  return path;
}

std::string CoreAudio::SampleResourcePath(std::string_view effect, int slot) {
  return NoteResourcePath(effect, kFirstBankNote + slot);
}

std::int32_t CoreAudio::fix_effectID(std::int32_t _id) {
  if (_id >= 6) return 0;
  if (_id < 0) return 5;
  return _id;
}

std::int32_t CoreAudio::Fix_octaveID(std::int32_t _id) {
  if (_id >= 3) return 1;
  if (_id <= 0) return 2;
  return _id;
}

void CoreAudio::Initialisation() {
  InitPianoKeys();
  InitAudioClips(std::string(name_effects[effectID]));
  _player = FindRequired("player_main");
}

void CoreAudio::InitPianoKeys() {
  sounding_slot_.fill(-1);
  pressed_.fill(false);
  btn_pianoKeys.assign(kKeyCount, nullptr);
  btn_pianoKeysState.fill(false);
  SceneObject* left = FindRequired("left_octave");
  SceneObject* right = FindRequired("right_octave");
  for (int k = 0; k < kKeyCount; ++k) {
    SceneObject* octave = k < kNotesPerOctave ? left : right;
    if (octave == nullptr) continue;
    const std::string name = "btn_" + std::string(name_notes[k % kNotesPerOctave]);
    engine::Node* key = octave->node().Find(name);
    engine::Image* picture =
        key != nullptr ? key->sceneObject().GetComponent<engine::Image>() : nullptr;
    if (picture == nullptr) {
      Log::Error("no key " + octave->name() + "/" + name +
                 " with a picture (Image) in the instrument scene: key " + std::to_string(k) +
                 " stays silent");
      continue;
    }
    btn_pianoKeys[k] = picture;
    AttachHandlers(k, key->sceneObject());
  }
}

void CoreAudio::AttachHandlers(int key, SceneObject& object) {
  auto* events = object.GetComponent<engine::PointerEvents>();
  if (events == nullptr) events = object.AddComponent<engine::PointerEvents>();
  KeyHandlers handlers;
  handlers.events = events;
  handlers.down = events->onDown.Add([this, key](const auto&) { OnKeyDown(key); });
  handlers.enter = events->onEnter.Add([this, key](const auto& e) { OnKeyEnter(key, e); });
  handlers.up = events->onUp.Add([this, key](const auto& e) { OnKeyUp(key, e); });
  handlers.leave = events->onLeave.Add([this, key](const auto&) { Release(key); });
  handlers_.push_back(handlers);
}

void CoreAudio::OnDestroy() {
  for (const KeyHandlers& handlers : handlers_) {
    engine::PointerEvents* events = handlers.events.get();
    if (events == nullptr) continue;
    events->onDown.Remove(handlers.down);
    events->onEnter.Remove(handlers.enter);
    events->onUp.Remove(handlers.up);
    events->onLeave.Remove(handlers.leave);
  }
  handlers_.clear();
}

void CoreAudio::OnKeyDown(int key) {
  Press(key, {});
}

// Slides play only for the pointer that is itself held: a mouse passing over the keys while a
// finger plays elsewhere must stay silent.
void CoreAudio::OnKeyEnter(int key, const engine::PointerEventData& event) {
  if (!event.held) return;
  Press(key, {.slid = true});
}

// The up goes to the key the pointer went down on; a pointer that slid on and stays where it
// was let go (the mouse does) would otherwise leave the key under it looking pressed.
void CoreAudio::OnKeyUp(int key, const engine::PointerEventData& event) {
  Release(key);
  engine::PointerRouter* events = engine::PointerRouter::current();
  if (events == nullptr) return;
  const int under = KeyIndexOf(events->HoveredObject(event.pointerId));
  if (under >= 0 && under != key) Release(under);
}

SceneObject* CoreAudio::Press(int key, const Touch& touch) {
  if (PictureOf(key) == nullptr) return nullptr;
  if (!touch.slid) effectHandler->SetEffectName(lastChoosenEffect);
  SceneObject* voice = SoundKey(key, touch);
  pressed_[key] = true;
  SetTexture(true, key);
  if (!touch.slid) effectHandler->SendAnalytics();
  onKeyPressed.Invoke(key, touch);
  return voice;
}

// A key not down keeps its picture: a mouse merely passing over a key that lit meanwhile must
// leave it lit.
void CoreAudio::Release(int key) {
  if (!IsPressed(key)) return;
  pressed_[key] = false;
  SetTexture(false, key);
  EndNote(key);
}

bool CoreAudio::IsPressed(int key) const {
  return key >= 0 && key < kKeyCount && pressed_[key];
}

bool CoreAudio::CanPress(int key) const {
  const engine::Image* picture = PictureOf(key);
  const engine::PointerRouter* events = engine::PointerRouter::current();
  return picture != nullptr && events != nullptr && events->CanReach(picture->sceneObject());
}

engine::Image* CoreAudio::PictureOf(int key) const {
  if (key < 0 || key >= static_cast<int>(btn_pianoKeys.size())) return nullptr;
  return btn_pianoKeys[key].get();
}

void CoreAudio::EndNote(int key) {
  if (key < 0 || key >= kKeyCount || sounding_slot_[key] < 0) return;
  onNote.Invoke(sounding_slot_[key], 0);
  sounding_slot_[key] = -1;
}

int CoreAudio::KeyIndexOf(const SceneObject* object) const {
  if (object == nullptr) return -1;
  for (int k = 0; k < static_cast<int>(btn_pianoKeys.size()); ++k) {
    if (btn_pianoKeys[k] && &btn_pianoKeys[k]->sceneObject() == object) return k;
  }
  return -1;
}

// A key's own labels and marks, a black key over a white one and the octaves holding the keys
// are all the keyboard.
bool CoreAudio::IsOfKeyboard(const SceneObject* object) const {
  for (; object != nullptr; object = object->parentObject()) {
    for (const engine::Ref<engine::Image>& key : btn_pianoKeys) {
      if (key && (&key->sceneObject() == object || key->sceneObject().parentObject() == object))
        return true;
    }
  }
  return false;
}

bool CoreAudio::KeysCovered() const {
  const engine::PointerRouter* events = engine::PointerRouter::current();
  if (events == nullptr) return false;
  for (const engine::Ref<engine::Image>& key : btn_pianoKeys) {
    const auto* rect = key ? key->sceneObject().GetComponent<engine::UiRect>() : nullptr;
    if (rect == nullptr || !key->sceneObject().activeInTree()) continue;
    const engine::Rect area = rect->screenRect();
    const SceneObject* hit = events->HitTest({area.x + area.width / 2, area.y + area.height / 2});
    // Nothing there takes pointers: a key switched off, with nothing over it.
    if (hit != nullptr && !IsOfKeyboard(hit)) return true;
  }
  return false;
}

void CoreAudio::InitAudioClips(const std::string& _effect) {
  const bool playing = !lastChoosenEffect.empty() && !bankPending;
  if (playing && _effect == lastChoosenEffect && !comingEffect.empty()) {
    // Back to the bank that plays before the one coming had come.
    comingEffect.clear();
    arrival_.reset();
    return;
  }
  BankFetcher& fetcher = BankFetcher::Current();
  std::shared_ptr<const BankArrival> arrival = fetcher.Fetch(_effect);
  if (arrival->state == BankArrival::State::kPresent &&
      !(playing && fetcher.DecodesBesideFrames())) {
    comingEffect.clear();
    arrival_.reset();
    LoadBank(_effect);
    return;
  }
  comingEffect = _effect;
  arrival_ = std::move(arrival);
  coming_since_ = std::chrono::steady_clock::now();
  told_of_coming_ = false;
  AwaitComingBank();
}

void CoreAudio::LoadBank(const std::string& effect) {
  pianoClips.assign(kSlotCount, nullptr);
  lastChoosenEffect = effect;
  bankPending = SampleBankPrefetch::Holds(effect);
  if (bankPending) {
    if (SampleBankPrefetch::Ready()) TakePrefetchedBank();
    return;
  }
  // A bank of another effect still decoding is of no use any more.
  SampleBankPrefetch::Take();
  const engine::StartPhase phase("sample bank decoding");
  TakeBank(SampleBankFiles(effect).Decode());
}

// Files that came are decoded off the frame loop, and the bank is swapped in when it is ready.
void CoreAudio::AwaitComingBank() {
  if (arrival_) {
    if (arrival_->state == BankArrival::State::kOnItsWay) return;
    if (arrival_->state == BankArrival::State::kFailed) {
      GiveUpComingBank();
      return;
    }
    arrival_.reset();
    // The first bank, if it still decodes, is taken before the background decoder moves on.
    if (bankPending) TakePrefetchedBank();
    SampleBankPrefetch::Start(comingEffect);
    return;  // swapped in at a frame from the next on
  }
  if (!SampleBankPrefetch::Holds(comingEffect) || !SampleBankPrefetch::Ready()) return;
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - coming_since_);
  Log::Info("the samples of " + comingEffect + " came and were decoded in " +
            std::to_string(waited.count()) + " ms");
  lastChoosenEffect = std::exchange(comingEffect, {});
  TakePrefetchedBank();
}

// The effect shown goes back to the one the keys play, which the player may leave or choose
// again (a new attempt).
void CoreAudio::GiveUpComingBank() {
  Log::Error("the samples of " + comingEffect + " could not be fetched (" + arrival_->error +
             "): the keys play " + (lastChoosenEffect.empty() ? "nothing" : lastChoosenEffect));
  arrival_.reset();
  comingEffect.clear();
  const auto playing = std::find(name_effects.begin(), name_effects.end(), lastChoosenEffect);
  if (playing == name_effects.end()) return;
  effectID = static_cast<std::int32_t>(playing - name_effects.begin());
  if (namePreset) namePreset->text = EffectCaption(effectID);
}

void CoreAudio::TellOfComingBank() {
  if (told_of_coming_) return;
  told_of_coming_ = true;
  Log::Info("a key was pressed while the samples of " + comingEffect + " were on their way: " +
            (lastChoosenEffect.empty() ? "it stays silent" : "it plays " + lastChoosenEffect) +
            " until they come");
}

void CoreAudio::TakeBank(SampleBank bank) {
  if (!bank.missing.empty()) {
    Log::Warning(std::to_string(bank.missing.size()) + " samples of the effect " + bank.effect +
                 " are missing (the first is " + bank.missing.front() +
                 "): build the sample_banks target, or point the resources at its output");
  }
  pianoClips = std::move(bank.clips);
}

void CoreAudio::TakePrefetchedBank() {
  bankPending = false;
  if (std::optional<SampleBank> bank = SampleBankPrefetch::Take()) TakeBank(std::move(*bank));
}

void CoreAudio::Update() {
  if (!comingEffect.empty()) AwaitComingBank();
  if (bankPending && SampleBankPrefetch::Ready()) TakePrefetchedBank();
}

void CoreAudio::PlayClip(int _id) {
  SoundKey(_id, {});
}

SceneObject* CoreAudio::SoundKey(int key, const Touch& touch) {
  if (key < 0 || key >= kKeyCount) return nullptr;
  EndNote(key);  // a second press of a sounding key, or a slide back onto it
  SceneObject* voice = PlaySlot(SlotFor(key, octaveID), touch);
  if (voice != nullptr) sounding_slot_[key] = SlotFor(key, octaveID);
  return voice;
}

SceneObject* CoreAudio::PlaySlot(int slot, const Touch& touch) {
  if (!_player) return nullptr;
  if (bankPending) {
    const auto asked = std::chrono::steady_clock::now();
    TakePrefetchedBank();
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - asked);
    Log::Info("a key was pressed before the samples of " + lastChoosenEffect +
              " were decoded: it waited " + std::to_string(waited.count()) + " ms for them");
  }
  if (!comingEffect.empty()) TellOfComingBank();
  const bool inBank = slot >= 0 && slot < static_cast<int>(pianoClips.size());
  const std::shared_ptr<engine::AudioClip> clip =
      inBank ? pianoClips[slot]
             : outer_notes_.Clip(name_effects[fix_effectID(effectID)], kFirstBankNote + slot);
  // An empty slot makes no voice: there would be nothing to end it.
  if (!clip || !MixerHasRoom()) return nullptr;
  SceneObject* voice = SceneObject::Create("note", &_player->node());
  voice->AddComponent<engine::AudioSource>()->PlayOneShot(clip, touch.volume);
  Destroy(voice, clip->length());
  LimitVoices();
  onNote.Invoke(slot, touch.velocity);
  return voice;
}

void CoreAudio::Damp(SceneObject* voice) {
  if (voice == nullptr) return;
  if (auto* source = voice->GetComponent<engine::AudioSource>()) source->Stop();
  Destroy(voice);
}

// Voices already on their way out do not count, so a burst of presses within one frame still
// leaves at most kMaxVoices sounding.
void CoreAudio::LimitVoices() {
  SceneObject* oldest = nullptr;
  int sounding = 0;
  for (engine::Node* child : _player->node().children()) {
    if (child->sceneObject().isDestroying()) continue;
    if (oldest == nullptr) oldest = &child->sceneObject();
    ++sounding;
  }
  if (sounding <= kMaxVoices) return;
  // Faded out now rather than when the object goes at the end of the frame, so that its mixer
  // slot comes free as soon as the fade has played.
  Damp(oldest);
}

bool CoreAudio::MixerHasRoom() {
  engine::AudioSystem* audio = engine::AudioSystem::current();
  if (audio == nullptr) return true;
  engine::Mixer& mixer = audio->mixer();
  mixer.Collect();
  if (mixer.voiceCount() < kMaxMixerVoices) return true;
  if (refused_in_frame_ != engine::Time::frameCount()) {
    refused_in_frame_ = engine::Time::frameCount();
    Log::Warning("A key press is not played: " + std::to_string(mixer.voiceCount()) +
                 " voices are still sounding or fading out");
  }
  return false;
}

void CoreAudio::SetTexture(bool _press, int _id) {
  engine::Image* picture = PictureOf(_id);
  if (picture == nullptr) return;
  int black = kBlackNormal;
  int white = kWhiteNormal;
  if (typePlaying == kChordShown && btn_pianoKeysState[_id]) {
    black = kBlackLit;
    white = kWhiteLit;
  }
  if (typePlaying == kTrainingRuns && btn_pianoKeysState[_id]) {
    btn_pianoKeysState[_id] = false;
    black = kBlackLit;
    white = kWhiteLit;
  }
  const bool isBlack = picture->sceneObject().name().ends_with('#');
  const int shown = isBlack ? (_press ? kBlackPressed : black) : (_press ? kWhitePressed : white);
  picture->sprite = spritesKey[shown];
}

// The release of a key that takes no pointers may never come to it (a release at the key is
// refused), so its press ends here rather than when the pointer goes up.
void CoreAudio::SetClickable(int _id, bool clickable) {
  engine::Image* picture = PictureOf(_id);
  if (picture == nullptr) return;
  picture->takesPointer = clickable;
  const bool pressed =
      picture->sprite == spritesKey[kBlackPressed] || picture->sprite == spritesKey[kWhitePressed];
  if (!clickable && pressed) SetTexture(false, _id);
}

std::string CoreAudio::EffectCaption(std::int32_t _id) {
  const std::string name(name_effects[fix_effectID(_id)]);
  return TextFor("effect_" + name, name);
}

void CoreAudio::SetEffect(bool _side) {
  effectID = fix_effectID(effectID + (_side ? 1 : -1));
  const std::string name(name_effects[effectID]);
  if (namePreset) namePreset->text = EffectCaption(effectID);
  InitAudioClips(name);
}

void CoreAudio::_setOctave(bool _side) {
  octaveID = Fix_octaveID(octaveID + (_side ? 1 : -1));
  if (numberOctave) numberOctave->text = std::to_string(octaveID);
}

}  // namespace pianino
