// The keyboard's one way down and up (Press, Release, onKeyPressed) as each source uses it: a
// finger, a computer key and a MIDI note; a release of a key that is not down; two sources on
// one key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/keyboard.h"
#include "instrument/core_audio.h"
#include "instrument/midi_devices.h"
#include "instrument/midi_keys.h"
#include "instrument/testing/keyboard_scene.h"
#include "instrument/velocity_curve.h"

namespace pianino {
namespace {

using ::testing::ElementsAre;
using testing::KeyboardScene;
using ::testing::Pair;

constexpr int kMouse = 0;
constexpr int kFinger = 1;
constexpr int kKey = 4;               // white, under the computer key C
constexpr SDL_Keycode kCap = SDLK_c;  // plays kKey
constexpr int kNote = 40;             // plays kKey in octave 1

struct Pressed {
  int key;
  CoreAudio::Touch touch;
};

void Send(const MidiMessage& message) {
  MidiDevices::received().Invoke(message);
}

// The test keyboard with MIDI keys, and what it tells of its presses and notes.
struct PressScene {
  PressScene() {
    engine::Keyboard::Reset();
    engine::SettingsStore::OpenInMemory();
    MidiDevices::Start(nullptr).ChooseCurve(VelocityCurve::kLinear);
    scene.keyboard->sceneObject().AddComponent<MidiKeys>();
    scene.Tick();
    keys().onKeyPressed.Add([this](int key, const CoreAudio::Touch& touch) {
      pressed.push_back({key, touch});
    });
    keys().onNote.Add([this](int slot, int velocity) { notes.emplace_back(slot, velocity); });
  }
  ~PressScene() {
    MidiDevices::Stop();
    engine::SettingsStore::Close();
  }
  CoreAudio& keys() { return *scene.keyboard; }
  engine::SceneObject& key() { return scene.Key(kKey); }

  KeyboardScene scene;
  std::vector<Pressed> pressed;
  std::vector<std::pair<int, int>> notes;  // onNote: slot, velocity (0 = let go)
};

TEST(KeyPressTest, EverySourcePressesAndReleasesThroughTheKeyboardOnce) {
  struct Source {
    const char* what;
    std::function<void(PressScene&)> down, up;
    int velocity;
    float volume;
  };
  const Source sources[] = {
      {"finger", [](PressScene& s) { s.scene.pointers().PressObject(kFinger, s.key()); },
       [](PressScene& s) { s.scene.pointers().ReleasePointer(kFinger); }, CoreAudio::kFixedVelocity,
       1.0f},
      {"mouse", [](PressScene& s) { s.scene.pointers().PressObject(kMouse, s.key()); },
       [](PressScene& s) { s.scene.pointers().ReleasePointer(kMouse); }, CoreAudio::kFixedVelocity,
       1.0f},
      {"computer key", [](PressScene&) { engine::Keyboard::Press(kCap); },
       [](PressScene&) { engine::Keyboard::Release(kCap); }, CoreAudio::kFixedVelocity, 1.0f},
      {"MIDI note", [](PressScene&) { Send(MidiMessage::NoteOn(kNote, 64)); },
       [](PressScene&) { Send(MidiMessage::NoteOff(kNote)); }, 64,
       VoiceVolume(VelocityCurve::kLinear, 64)},
  };
  for (const Source& source : sources) {
    SCOPED_TRACE(source.what);
    PressScene s;
    source.down(s);
    ASSERT_EQ(s.pressed.size(), 1u);
    EXPECT_EQ(s.pressed[0].key, kKey);
    EXPECT_EQ(s.pressed[0].touch.velocity, source.velocity);
    EXPECT_FLOAT_EQ(s.pressed[0].touch.volume, source.volume);
    EXPECT_FALSE(s.pressed[0].touch.slid);
    EXPECT_TRUE(s.keys().IsPressed(kKey));
    EXPECT_EQ(s.scene.PressedKeys(), std::vector<int>{kKey});
    EXPECT_FLOAT_EQ(s.scene.RenderLevel(), KeyboardScene::LevelOf(0, kKey) * source.volume);
    source.up(s);
    EXPECT_FALSE(s.keys().IsPressed(kKey));
    EXPECT_TRUE(s.scene.PressedKeys().empty());
    EXPECT_EQ(s.pressed.size(), 1u) << "letting go is no press";
    EXPECT_THAT(s.notes, ElementsAre(Pair(kKey, source.velocity), Pair(kKey, 0)));
  }
}

TEST(KeyPressTest, PressGivesTheVoiceItStartedAtTheTouchsVolume) {
  PressScene s;
  engine::SceneObject* voice = s.keys().Press(kKey, {.volume = 0.5f, .velocity = 30});
  ASSERT_NE(voice, nullptr);
  EXPECT_THAT(s.scene.Voices(), ElementsAre(voice));
  EXPECT_FLOAT_EQ(s.scene.RenderLevel(), KeyboardScene::LevelOf(0, kKey) * 0.5f);
  EXPECT_THAT(s.notes, ElementsAre(Pair(kKey, 30)));
  ASSERT_EQ(s.pressed.size(), 1u);
  EXPECT_EQ(s.pressed[0].touch.velocity, 30);
}

TEST(KeyPressTest, SlidingOnIsAPressMarkedSlid) {
  PressScene s;
  s.scene.pointers().PressObject(kFinger, s.scene.Key(0));
  s.scene.pointers().EnterObject(kFinger, s.scene.Key(2));
  ASSERT_EQ(s.pressed.size(), 2u);
  EXPECT_EQ(s.pressed[0].key, 0);
  EXPECT_FALSE(s.pressed[0].touch.slid);
  EXPECT_EQ(s.pressed[1].key, 2);
  EXPECT_TRUE(s.pressed[1].touch.slid);
  EXPECT_FALSE(s.keys().IsPressed(0)) << "sliding off lets go";
  EXPECT_TRUE(s.keys().IsPressed(2));
}

// A release is the end of a press: with none, no note ends and the picture stays as it is, so
// that a mouse merely passing over the keys leaves the key the training lit still lit.
TEST(KeyPressTest, ReleaseOfAKeyNotDownChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(PressScene&)> before, after;  // the key lights between the two
  };
  const auto none = [](PressScene&) {};
  const Case cases[] = {
      {"Release itself", none, [](PressScene& s) { s.keys().Release(kKey); }},
      {"keys out of range", none,
       [](PressScene& s) {
         s.keys().Release(-1);
         s.keys().Release(CoreAudio::kKeyCount);
       }},
      {"a mouse passing over the key", none,
       [](PressScene& s) {
         s.scene.pointers().EnterObject(kMouse, s.key());
         s.scene.pointers().LeaveObject(kMouse, s.key());
       }},
      {"a mouse let go on the key before it lit, then moving off",
       [](PressScene& s) {
         s.scene.pointers().PressObject(kMouse, s.key());
         s.scene.pointers().ReleasePointer(kMouse);
       },
       [](PressScene& s) { s.scene.pointers().LeaveObject(kMouse, s.key()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PressScene s;
    c.before(s);
    CoreAudio::typePlaying = CoreAudio::kTrainingRuns;
    s.keys().btn_pianoKeysState[kKey] = true;
    s.keys().SetTexture(false, kKey);  // how the training lights a key
    ASSERT_EQ(s.scene.Picture(kKey), "key_white_lit");
    s.notes.clear();
    s.pressed.clear();
    c.after(s);
    EXPECT_EQ(s.scene.Picture(kKey), "key_white_lit");
    EXPECT_TRUE(s.notes.empty());
    EXPECT_TRUE(s.pressed.empty());
    EXPECT_FALSE(s.keys().IsPressed(kKey));
  }
}

// Each press of a key that is down starts its note again; the first source to let go lets go of
// the key, and the other's release then ends nothing more.
TEST(KeyPressTest, TwoSourcesOnOneKeyLetGoAtTheFirstRelease) {
  PressScene s;
  s.scene.pointers().PressObject(kFinger, s.key());
  Send(MidiMessage::NoteOn(kNote, 90));
  EXPECT_EQ(s.pressed.size(), 2u);
  EXPECT_EQ(s.scene.Voices().size(), 2u) << "the finger's voice rings on";
  EXPECT_THAT(s.notes,
              ElementsAre(Pair(kKey, CoreAudio::kFixedVelocity), Pair(kKey, 0), Pair(kKey, 90)));
  s.notes.clear();
  Send(MidiMessage::NoteOff(kNote));
  EXPECT_FALSE(s.keys().IsPressed(kKey));
  EXPECT_TRUE(s.scene.PressedKeys().empty());
  EXPECT_THAT(s.notes, ElementsAre(Pair(kKey, 0)));
  s.scene.pointers().ReleasePointer(kFinger);
  EXPECT_THAT(s.notes, ElementsAre(Pair(kKey, 0))) << "no second end";
}

// A source lets go only of what it pressed itself: a computer key that went down while the sound
// was paused, or a note that a key switched off refused, leaves the finger's press alone.
TEST(KeyPressTest, AReleaseOfWhatASourceDidNotPressLeavesTheKeyDown) {
  PressScene s;
  s.scene.pointers().PressObject(kFinger, s.key());
  engine::AudioSystem::paused = true;
  engine::Keyboard::Press(kCap);
  engine::AudioSystem::paused = false;
  engine::Keyboard::Release(kCap);
  EXPECT_TRUE(s.keys().IsPressed(kKey));
  EXPECT_EQ(s.scene.PressedKeys(), std::vector<int>{kKey});
  s.keys().SetClickable(kKey, false);
  Send(MidiMessage::NoteOn(kNote, 90));
  Send(MidiMessage::NoteOff(kNote));
  EXPECT_TRUE(s.keys().IsPressed(kKey));
  EXPECT_EQ(s.pressed.size(), 1u);
}

}  // namespace
}  // namespace pianino
