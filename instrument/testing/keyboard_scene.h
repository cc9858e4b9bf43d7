#pragma once
// KeyboardScene: a keyboard to play in tests. A bank of tiny sample files whose every sample
// holds one value naming its effect and slot (so the mixed output tells which sample sounds), or
// whose samples are sine tones at their notes' pitches (so a measured pitch tells which note),
// the offline audio device, and a canvas with the 24 keys under left_octave and right_octave,
// player_main, the two labels and CoreAudio with ComputerKeys on one object. The first Tick
// starts the keyboard.

#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/platform/device.h"
#include "engine/storage/resources.h"
#include "engine/storage/testing/temp_folder.h"
#include "engine/ui/testing/ui_scene.h"
#include "engine/ui/text.h"
#include "instrument/computer_keys.h"
#include "instrument/core_audio.h"
#include "localization/localizator.h"

namespace pianino::testing {

class KeyboardScene {
 public:
  static constexpr int kSampleFrames = 4800;  // 0.1 s at 48 kHz: six frames of the test clock

  // The value every sample of (effect, slot) holds; exact in 32-bit float.
  static float LevelOf(int effect, int slot) {
    return static_cast<float>(1 + slot + CoreAudio::kSlotCount * effect) / 1024.0f;
  }

  // What the bank's samples hold.
  enum class Bank { kLevels, kSines };
  static constexpr int kSineFrames = 19200;  // 0.4 s: long enough for a fine pitch

  // The equal-tempered pitch of slot `slot`: slot 0 is c2, 65.4 Hz.
  static double PitchOf(int slot) { return 440.0 * std::exp2((slot + 36 - 69) / 12.0); }

  explicit KeyboardScene(Bank bank = Bank::kLevels) : bank_kind_(bank) {
    for (int effect = 0; effect < static_cast<int>(CoreAudio::name_effects.size()); ++effect) {
      for (int slot = 0; slot < CoreAudio::kSlotCount; ++slot) WriteSample(effect, slot);
    }
    engine::Resources::SetRoots({bank_.path()});
    // The labels' texts, in English whatever the machine's locale, are settled before a test
    // starts to read the log.
    engine::Device::state().language = "English";
    Localizator::Init();
    audio_ = &engine::AudioSystem::StartOffline();
    engine::SceneObject::Create("player_main");
    effectLabel = AddLabel("effect_label");
    octaveLabel = AddLabel("octave_label");
    engine::SceneObject* holder = engine::SceneObject::Create("keyboard");
    keyboard = holder->AddComponent<CoreAudio>();
    holder->AddComponent<ComputerKeys>();
    keyboard->namePreset = effectLabel;
    keyboard->numberOctave = octaveLabel;
    const char* names[] = {"key_black", "key_black_pressed", "key_black_lit",
                           "key_white", "key_white_pressed", "key_white_lit"};
    for (int i = 0; i < 6; ++i) {
      keyboard->spritesKey[i] =
          engine::Sprite::Paint(names[i], 1, 1, [](int, int) { return engine::Color::White(); });
    }
    for (const char* octave : {"left_octave", "right_octave"}) {
      engine::SceneObject* holder = scene_.Box(octave, 0, 500, 1920, 500);
      for (int note = 0; note < 12; ++note) {
        const std::string name = "btn_" + std::string(CoreAudio::name_notes[note]);
        const float left = (octave[0] == 'l' ? 0 : 960) + 80.0f * note;
        engine::SceneObject* key = scene_.Box(name, left, 500, 70, 400, holder);
        key->GetComponent<engine::Image>()->sprite =
            keyboard->spritesKey[name.ends_with('#') ? CoreAudio::kBlackNormal
                                                     : CoreAudio::kWhiteNormal];
      }
    }
  }
  // The play state is the process's: a test leaves it as the app starts, for the next one (which
  // may set some of it before it makes its scene).
  ~KeyboardScene() {
    engine::AudioSystem::Shutdown();
    CoreAudio::effectID = 0;
    CoreAudio::octaveID = 1;
    CoreAudio::typePlaying = CoreAudio::kFreePlay;
    PianoEffectHandler::Shared() = PianoEffectHandler();
  }

  void Tick() { scene_.engine.Tick(); }
  // A window over the keys, as a full-screen picture drawn after them that takes pointers.
  engine::SceneObject* CoverKeys() { return scene_.Box("window", 0, 0, 1920, 1080); }
  engine::PointerRouter& pointers() { return scene_.ui.pointers(); }
  engine::SceneObject& Key(int key) { return keyboard->btn_pianoKeys.at(key)->sceneObject(); }
  // The name of the picture key `key` shows.
  std::string Picture(int key) { return keyboard->btn_pianoKeys.at(key)->sprite->name(); }
  // The keys that show a pressed picture.
  std::vector<int> PressedKeys() {
    std::vector<int> pressed;
    for (int key = 0; key < CoreAudio::kKeyCount; ++key) {
      if (Picture(key).ends_with("_pressed")) pressed.push_back(key);
    }
    return pressed;
  }
  // The voices that still sound: children of player_main not on their way out.
  std::vector<engine::SceneObject*> Voices() const {
    std::vector<engine::SceneObject*> voices;
    for (engine::Node* child : keyboard->_player->node().children()) {
      if (!child->sceneObject().isDestroying()) voices.push_back(&child->sceneObject());
    }
    return voices;
  }
  // Renders one frame of audio and gives the left channel of its last frame.
  float RenderLevel() { return audio_->RenderFrame().end()[-2]; }
  // Renders `frames` frames of audio and gives their left channel.
  std::vector<float> RenderLeft(int frames) {
    const std::span<const float> block = audio_->Render(frames);
    std::vector<float> left;
    for (std::size_t i = 0; i < block.size(); i += 2) left.push_back(block[i]);
    return left;
  }

  const std::filesystem::path& bankFolder() const { return bank_.path(); }
  // A mono 48 kHz sound among the scene's resources, as the resource path `resource` finds it.
  void WriteResource(const std::string& resource, const std::vector<float>& samples) {
    const std::filesystem::path file = bank_ / (resource + ".wav");
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(out);
  }

  CoreAudio* keyboard = nullptr;
  engine::Text* effectLabel = nullptr;
  engine::Text* octaveLabel = nullptr;

 private:
  void WriteSample(int effect, int slot) {
    std::vector<float> samples(kSampleFrames, LevelOf(effect, slot));
    if (bank_kind_ == Bank::kSines) {
      samples.resize(kSineFrames);
      for (int i = 0; i < kSineFrames; ++i)
        samples[i] = 0.25f * static_cast<float>(std::sin(2 * M_PI * PitchOf(slot) * i / 48000));
    }
    WriteResource(CoreAudio::SampleResourcePath(CoreAudio::name_effects[effect], slot), samples);
  }
  engine::Text* AddLabel(const char* name) {
    return engine::SceneObject::Create(name, &scene_.canvas->node())->AddComponent<engine::Text>();
  }

  Bank bank_kind_;
  engine::testing::TempFolder bank_;
  engine::OfflineAudioDevice* audio_ = nullptr;
  engine::testing::UiScene scene_;
};

}  // namespace pianino::testing
