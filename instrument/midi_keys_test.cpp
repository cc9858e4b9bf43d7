// MIDI keys on the test keyboard, their messages handed over as the main thread gets them: which
// key or bank slot a note plays in each play mode, the velocity through each curve, the damper
// at note-off and the sustain pedal holding voices within the cap.
#include "instrument/midi_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/settings_store.h"
#include "instrument/midi_devices.h"
#include "instrument/testing/keyboard_scene.h"

namespace pianino {
namespace {

using testing::KeyboardScene;

void Send(const MidiMessage& message) {
  MidiDevices::received().Invoke(message);
}

struct MidiKeyboard {
  MidiKeyboard() {
    engine::SettingsStore::OpenInMemory();
    devices = &MidiDevices::Start(nullptr);
    scene.keyboard->sceneObject().AddComponent<MidiKeys>();
    scene.Tick();
  }
  ~MidiKeyboard() { MidiDevices::Stop(); }

  KeyboardScene scene;
  MidiDevices* devices = nullptr;
};

TEST(MidiKeysTest, NotePlaysItsShownKeyOrInFreePlayItsBankSlot) {
  struct Case {
    const char* what;
    std::int32_t octave, mode;
    int note;
    int key;   // shown pressed, -1 none
    int slot;  // sounding, -1 none
  };
  const Case cases[] = {
      {"lowest shown key", 1, CoreAudio::kFreePlay, 36, 0, 0},
      {"highest shown key", 1, CoreAudio::kFreePlay, 59, 23, 23},
      {"above the shown keys", 1, CoreAudio::kFreePlay, 60, -1, 24},
      {"octave 2 shows it", 2, CoreAudio::kFreePlay, 60, 0, 24},
      {"below octave 2's keys", 2, CoreAudio::kFreePlay, 40, -1, 4},
      {"below the bank, no sample there", 1, CoreAudio::kFreePlay, 35, -1, -1},
      {"above the bank, no sample there", 2, CoreAudio::kFreePlay, 84, -1, -1},
      {"training: shown key", 1, CoreAudio::kTrainingRuns, 43, 7, 7},
      {"training: not shown", 1, CoreAudio::kTrainingRuns, 60, -1, -1},
      {"chord shown: not shown", 1, CoreAudio::kChordShown, 60, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MidiKeyboard midi;
    CoreAudio::octaveID = c.octave;
    CoreAudio::typePlaying = c.mode;
    Send(MidiMessage::NoteOn(c.note, 127, 3));
    EXPECT_EQ(midi.scene.PressedKeys(), c.key < 0 ? std::vector<int>{} : std::vector<int>{c.key});
    EXPECT_EQ(midi.scene.keyboard->IsPressed(c.key), c.key >= 0);
    EXPECT_EQ(midi.scene.Voices().size(), c.slot < 0 ? 0u : 1u);
    EXPECT_EQ(midi.scene.RenderLevel(), c.slot < 0 ? 0.0f : KeyboardScene::LevelOf(0, c.slot));
    // Note-on at velocity 0 is a note-off: the key lets go and the damper ends the voice.
    Send(MidiMessage::NoteOn(c.note, 0, 3));
    EXPECT_TRUE(midi.scene.PressedKeys().empty());
    EXPECT_FALSE(midi.scene.keyboard->IsPressed(c.key));
    EXPECT_TRUE(midi.scene.Voices().empty());
    midi.scene.RenderLevel();  // the damper's fade
    EXPECT_EQ(midi.scene.RenderLevel(), 0.0f);
  }
}

// An 88-key keyboard's notes beyond the bank sound the piano's own samples of them, in the
// effect chosen; notes beyond the piano sound nothing.
TEST(MidiKeysTest, NotesBeyondTheBankPlayThePianosOwnNotesInTheEffectChosen) {
  struct Case {
    const char* what;
    std::int32_t effect;
    int note;
    float level;  // of its sample; 0 for none
  };
  const Case cases[] = {
      {"a0, the piano's lowest", 0, 21, 0.125f},
      {"b1, just below c2", 0, 35, 0.25f},
      {"c6, just above b5", 0, 84, 0.375f},
      {"c8, the piano's highest", 0, 108, 0.5f},
      {"c8 in another effect", 1, 108, 0.625f},
      {"below the piano", 0, 20, 0},
      {"above the piano", 0, 109, 0},
  };
  MidiKeyboard midi;
  for (const Case& c : cases) {
    if (c.level > 0) {
      const std::string effect(CoreAudio::name_effects[c.effect]);
      midi.scene.WriteResource(CoreAudio::NoteResourcePath(effect, c.note),
                               std::vector<float>(KeyboardScene::kSampleFrames, c.level));
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CoreAudio::effectID = c.effect;
    Send(MidiMessage::NoteOn(c.note, 127, 3));
    EXPECT_TRUE(midi.scene.PressedKeys().empty());
    EXPECT_EQ(midi.scene.Voices().size(), c.level > 0 ? 1u : 0u);
    EXPECT_EQ(midi.scene.RenderLevel(), c.level);
    Send(MidiMessage::NoteOff(c.note, 3));
    EXPECT_TRUE(midi.scene.Voices().empty());
    midi.scene.RenderLevel();  // the damper's fade
  }
}

// A keyboard that sends no note-off between two note-ons of one note: the second lets go of the
// first, so that one voice sounds and the one note-off ends it.
TEST(MidiKeysTest, NoteOnAgainWithoutANoteOffLetsGoOfTheHeldNoteFirst) {
  struct Case {
    const char* what;
    int note;
    int key;  // shown pressed, -1 none
    int slot;
  };
  const Case cases[] = {
      {"shown key", 43, 7, 7},
      {"bank slot above the shown keys", 64, -1, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MidiKeyboard midi;
    Send(MidiMessage::NoteOn(c.note, 127));
    Send(MidiMessage::NoteOn(c.note, 127));
    EXPECT_EQ(midi.scene.PressedKeys(), c.key < 0 ? std::vector<int>{} : std::vector<int>{c.key});
    EXPECT_EQ(midi.scene.Voices().size(), 1u) << "the first voice is damped";
    midi.scene.RenderLevel();  // the damper's fade
    EXPECT_EQ(midi.scene.RenderLevel(), KeyboardScene::LevelOf(0, c.slot));
    Send(MidiMessage::NoteOff(c.note));
    EXPECT_TRUE(midi.scene.PressedKeys().empty());
    EXPECT_TRUE(midi.scene.Voices().empty()) << "the one note-off ends the second";
  }
}

TEST(MidiKeysTest, KeyThatIsNotClickableTakesNoNote) {
  MidiKeyboard midi;
  midi.scene.keyboard->SetClickable(3, false);
  Send(MidiMessage::NoteOn(39, 90));
  EXPECT_TRUE(midi.scene.Voices().empty());
  EXPECT_FALSE(midi.scene.keyboard->IsPressed(3));
  Send(MidiMessage::NoteOff(39));
  EXPECT_TRUE(midi.scene.PressedKeys().empty());
}

TEST(MidiKeysTest, NotesUnderAWindowStartNoVoiceOnOrOffTheKeys) {
  MidiKeyboard midi;
  midi.scene.CoverKeys();
  for (const int note : {39, 60}) {  // a shown key, and a bank slot above the keys
    SCOPED_TRACE(note);
    Send(MidiMessage::NoteOn(note, 90));
    EXPECT_TRUE(midi.scene.Voices().empty());
    Send(MidiMessage::NoteOff(note));
  }
}

TEST(MidiKeysTest, VelocityScalesTheVoiceThroughTheChosenCurveAndOtherKeysStayFull) {
  for (const VelocityCurve curve :
       {VelocityCurve::kLinear, VelocityCurve::kSoft, VelocityCurve::kHard}) {
    SCOPED_TRACE(std::string(kVelocityCurveNames[static_cast<int>(curve)]));
    MidiKeyboard midi;
    float pressedAt = 0;
    midi.scene.keyboard->onKeyPressed.Add(
        [&](int, const CoreAudio::Touch& touch) { pressedAt = touch.volume; });
    midi.devices->ChooseCurve(curve);
    Send(MidiMessage::NoteOn(40, 50));
    EXPECT_FLOAT_EQ(midi.scene.RenderLevel(),
                    KeyboardScene::LevelOf(0, 4) * VoiceVolume(curve, 50));
    Send(MidiMessage::NoteOff(40));
    midi.scene.RenderLevel();
    // A finger on the same key right after: full volume whatever the curve.
    midi.scene.pointers().PressObject(0, midi.scene.Key(4));
    EXPECT_EQ(midi.scene.RenderLevel(), KeyboardScene::LevelOf(0, 4));
    EXPECT_EQ(pressedAt, 1.0f);
  }
}

TEST(MidiKeysTest, PedalHoldsReleasedVoicesUntilItGoesUp) {
  MidiKeyboard midi;
  Send(MidiMessage::Controller(MidiKeys::kSustainPedal, 127));
  Send(MidiMessage::NoteOn(40, 127));
  Send(MidiMessage::NoteOff(40));
  Send(MidiMessage::NoteOn(43, 127));
  Send(MidiMessage::NoteOff(43));
  EXPECT_TRUE(midi.scene.PressedKeys().empty()) << "the keys let go";
  EXPECT_EQ(midi.scene.Voices().size(), 2u) << "their voices sound on";
  EXPECT_EQ(midi.scene.RenderLevel(), KeyboardScene::LevelOf(0, 4) + KeyboardScene::LevelOf(0, 7));
  // A key still down when the pedal goes up keeps sounding; the released ones end.
  Send(MidiMessage::NoteOn(45, 127));
  Send(MidiMessage::Controller(MidiKeys::kSustainPedal, 10));
  EXPECT_EQ(midi.scene.Voices().size(), 1u);
  midi.scene.RenderLevel();
  EXPECT_EQ(midi.scene.RenderLevel(), KeyboardScene::LevelOf(0, 9));
  Send(MidiMessage::NoteOff(45));
  EXPECT_TRUE(midi.scene.Voices().empty());
}

TEST(MidiKeysTest, PedalHeldVoicesStillKeepTheCap) {
  MidiKeyboard midi;
  Send(MidiMessage::Controller(MidiKeys::kSustainPedal, 64));
  for (int press = 0; press < CoreAudio::kMaxVoices + 10; ++press) {
    const int note = 36 + press % 24;
    Send(MidiMessage::NoteOn(note, 100));
    Send(MidiMessage::NoteOff(note));
    ASSERT_LE(midi.scene.Voices().size(), static_cast<std::size_t>(CoreAudio::kMaxVoices));
  }
  EXPECT_EQ(midi.scene.Voices().size(), static_cast<std::size_t>(CoreAudio::kMaxVoices));
  Send(MidiMessage::Controller(MidiKeys::kSustainPedal, 0));
  EXPECT_TRUE(midi.scene.Voices().empty());
}

}  // namespace
}  // namespace pianino
