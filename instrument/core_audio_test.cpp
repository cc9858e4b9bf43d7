/*
 * Drives the real keyboard component inside a KeyboardScene and checks bank loading, key-to-slot
 * mapping, the effect and octave arrows, and the voice cap. Each sample has its own level per
 * effect and slot, so comparing a level with LevelOf tells which sample was loaded or sounded.
 * effectID and octaveID are statics that outlive a scene, so a test that needs a certain value
 * sets it before building its scene. The first Tick must come before any press, because the bank
 * is taken there.
 */
#include "instrument/core_audio.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/testing/audio_fixtures.h"
#include "instrument/testing/keyboard_scene.h"

namespace pianino {
namespace {

using testing::KeyboardScene;

// Down and up happen in the same frame, with no Tick between. The voice outlives the release, so
// callers can still count it or render its level afterwards.
void Press(KeyboardScene& scene, int key, int pointer = 1) {
  scene.pointers().PressObject(pointer, scene.Key(key));
  scene.pointers().ReleasePointer(pointer);
}

// A slot's note is 36 + slot: slot 14 is note 50, and 50 % 12 = 2 gives "d" while 50 / 12 - 1 = 3
// gives the digit, so "d3".
TEST(CoreAudioBankTest, ResourcePathsJoinEffectNoteAndOctaveDigit) {
  struct Case {
    const char* effect;
    int slot;
    const char* path;
  };
  const Case cases[] = {
      {"classic", 0, "Notes/classic/c2"}, {"classic", 1, "Notes/classic/c#2"},
      {"reverb", 14, "Notes/reverb/d3"},  {"delay", 25, "Notes/delay/c#4"},
      {"chorus", 46, "Notes/chorus/a#5"}, {"flanger", 47, "Notes/flanger/b5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.effect) + " slot " + std::to_string(c.slot));
    EXPECT_EQ(CoreAudio::SampleResourcePath(c.effect, c.slot), c.path);
  }
}

TEST(CoreAudioBankTest, StartLoadsEverySlotOfTheCurrentEffect) {
  CoreAudio::effectID = 2;
  KeyboardScene scene;
  scene.Tick();
  EXPECT_EQ(scene.keyboard->lastChoosenEffect, "reverb");
  ASSERT_EQ(scene.keyboard->pianoClips.size(), 48u);
  for (int slot = 0; slot < 48; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    ASSERT_NE(scene.keyboard->pianoClips[slot], nullptr);
    EXPECT_EQ(scene.keyboard->pianoClips[slot]->data()->samples.front(),
              KeyboardScene::LevelOf(2, slot));
  }
}

// The files are changed after the scene is built but before its first Tick, so the bank load meets
// them. e2 is note 40 and so slot 4, f2 is slot 5; slot 6 shows that one bad file does not stop
// the slots after it.
TEST(CoreAudioBankTest, MissingOrBrokenSampleLeavesItsKeySilent) {
  KeyboardScene scene;
  std::filesystem::remove(scene.bankFolder() / "Notes/classic/e2.wav");
  std::ofstream(scene.bankFolder() / "Notes/classic/f2.wav") << "not a sound";
  scene.Tick();
  EXPECT_EQ(scene.keyboard->pianoClips[4], nullptr);
  EXPECT_EQ(scene.keyboard->pianoClips[5], nullptr);
  EXPECT_NE(scene.keyboard->pianoClips[6], nullptr);
  Press(scene, 4);
  Press(scene, 5);
  EXPECT_TRUE(scene.Voices().empty());
  EXPECT_EQ(scene.RenderLevel(), 0.0f);
}

TEST(CoreAudioPlayTest, KeyInOctaveSoundsItsSlot) {
  struct Case {
    int key, octave, slot;
  };
  // The cases take both ends of each octave group: key 12 in octave 2 is 12 + 24 * 2 - 24 = slot
  // 36, the first of the second half's upper octave.
  const Case cases[] = {{0, 1, 0},   {7, 1, 7},  {11, 1, 11}, {12, 1, 12},
                        {23, 1, 23}, {0, 2, 24}, {12, 2, 36}, {23, 2, 47}};
  for (const Case& c : cases) {
    SCOPED_TRACE("key " + std::to_string(c.key) + " octave " + std::to_string(c.octave));
    CoreAudio::octaveID = c.octave;
    KeyboardScene scene;
    scene.Tick();
    Press(scene, c.key);
    EXPECT_EQ(scene.RenderLevel(), KeyboardScene::LevelOf(0, c.slot));
  }
}

TEST(CoreAudioPlayTest, PressingAgainOverlapsAndEachVoiceEndsWithItsSample) {
  KeyboardScene scene;
  scene.Tick();
  Press(scene, 9);
  Press(scene, 9);
  EXPECT_EQ(scene.Voices().size(), 2u);
  // Both voices play the same sample in step, so the sum is exactly twice the level and needs no
  // tolerance.
  EXPECT_EQ(scene.RenderLevel(), 2 * KeyboardScene::LevelOf(0, 9));
  for (int frame = 0; frame < 8; ++frame) scene.Tick();  // the samples last six frames
  EXPECT_EQ(scene.keyboard->_player->node().childCount(), 0);
}

TEST(CoreAudioSwitchTest, EffectArrowsWrapAndReloadTheBank) {
  struct Case {
    int from;
    bool next;
    const char* shown;
    int to;
  };
  const Case cases[] = {{0, false, "flanger", 5},
                        {5, true, "classic", 0},
                        {2, true, "delay", 3},
                        {3, false, "reverb", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next" : " previous"));
    CoreAudio::effectID = c.from;
    KeyboardScene scene;
    scene.Tick();
    scene.keyboard->SetEffect(c.next);
    EXPECT_EQ(CoreAudio::effectID, c.to);
    EXPECT_EQ(scene.effectLabel->text, c.shown);
    EXPECT_EQ(scene.keyboard->lastChoosenEffect, c.shown);
    // No Tick runs between SetEffect and this check, so in this scene the new bank has to be in
    // place when SetEffect returns. The last slot stands for a bank loaded to its end.
    EXPECT_EQ(scene.keyboard->pianoClips[47]->data()->samples.front(),
              KeyboardScene::LevelOf(c.to, 47));
  }
}

TEST(CoreAudioSwitchTest, OctaveArrowsToggleBetweenOneAndTwo) {
  struct Case {
    int from;
    bool up;
    int to;
  };
  // One step past either end comes out at the other: 1 down gives 0, which folds to 2, and 2 up
  // gives 3, which folds to 1.
  const Case cases[] = {{1, false, 2}, {2, true, 1}, {1, true, 2}, {2, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.up ? " up" : " down"));
    CoreAudio::octaveID = c.from;
    KeyboardScene scene;
    scene.Tick();
    scene.keyboard->_setOctave(c.up);
    EXPECT_EQ(CoreAudio::octaveID, c.to);
    EXPECT_EQ(scene.octaveLabel->text, std::to_string(c.to));
  }
}

TEST(CoreAudioSwitchTest, WrapRulesFoldOutOfRangeValues) {
  struct Case {
    int id, effect, octave;
  };
  // The fold is no modulo: anything below the range becomes its top and anything above it the
  // bottom. Effect -2 gives 5, not 4, and 9 gives 0, not 3; octave -1 gives 2 and 6 gives 1.
  const Case cases[] = {{-2, 5, 2}, {-1, 5, 2}, {0, 0, 2}, {1, 1, 1}, {2, 2, 2},
                        {3, 3, 1},  {5, 5, 1},  {6, 0, 1}, {9, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("id " + std::to_string(c.id));
    EXPECT_EQ(CoreAudio::fix_effectID(c.id), c.effect);
    EXPECT_EQ(CoreAudio::Fix_octaveID(c.id), c.octave);
  }
}

TEST(CoreAudioVoiceTest, SixtyFifthPressSilencesAndRemovesTheOldest) {
  KeyboardScene scene;
  scene.Tick();
  // All 64 presses fall in one frame, so no sample reaches its end and the cap is met exactly.
  for (int press = 0; press < 64; ++press) Press(scene, press % 24);
  ASSERT_EQ(scene.Voices().size(), 64u);
  // A Ref turns false once its object is gone, which lets the test tell a voice marked for removal
  // (still true after the press) from one removed (false after the Tick).
  engine::Ref<engine::AudioSource> oldest =
      scene.Voices().front()->GetComponent<engine::AudioSource>();
  engine::Ref<engine::SceneObject> second = scene.Voices()[1];

  ASSERT_TRUE(oldest->isPlaying());
  Press(scene, 5);
  ASSERT_TRUE(oldest);
  EXPECT_FALSE(oldest->isPlaying()) << "fading out at once, not at the end of the frame";
  EXPECT_TRUE(oldest->sceneObject().isDestroying());
  // Voices() leaves out a voice being destroyed, so the count stays 64 and the former second voice
  // is now at the front.
  EXPECT_EQ(scene.Voices().size(), 64u);
  EXPECT_EQ(scene.Voices().front(), second.get());
  scene.Tick();
  EXPECT_FALSE(oldest);
  EXPECT_EQ(scene.keyboard->_player->node().childCount(), 64);
}

TEST(CoreAudioVoiceTest, BurstWithinOneFrameNeverExceedsTheCap) {
  KeyboardScene scene;
  scene.Tick();
  std::size_t most = 0;
  for (int press = 0; press < 300; ++press) {
    Press(scene, press % 24);
    // Sampled after every press, since a cap enforced only at the end of the frame would still
    // look right after the loop.
    most = std::max(most, scene.Voices().size());
  }
  EXPECT_EQ(most, 64u);
  scene.Tick();
  EXPECT_EQ(scene.keyboard->_player->node().childCount(), 64);
}

// Stolen voices fade for a few milliseconds and hold a mixer slot until then; within one frame
// the device renders nothing, so a burst would fill the mixer with them.
TEST(CoreAudioVoiceTest, BurstWithinOneFrameLeavesTheMixerRoom) {
  engine::testing::LogCapture log;
  KeyboardScene scene;
  scene.Tick();
  engine::Mixer& mixer = engine::AudioSystem::current()->mixer();
  int most = 0;
  for (int press = 0; press < 300; ++press) {
    Press(scene, press % 24);
    most = std::max(most, mixer.voiceCount());
  }
  // 64 sounding voices plus 64 stolen ones still fading make 128. From the 129th press on the
  // keyboard refuses, so the mixer's own limit is not reached and it logs no error; the many
  // refusals of one frame share a single warning.
  EXPECT_EQ(most, CoreAudio::kMaxMixerVoices);
  EXPECT_LT(most, engine::Mixer::kMaxVoices);
  EXPECT_EQ(engine::testing::CountLogged(log, engine::LogType::Error, "Mixer.Play"), 0);
  EXPECT_EQ(engine::testing::CountLogged(log, engine::LogType::Warning, "is not played"), 1);
  // Once the fades have played, presses sound again.
  scene.Tick();
  // Rendering is what moves the fades on; the Tick alone would leave the stolen voices in their
  // mixer slots.
  scene.RenderLevel();
  Press(scene, 3);
  EXPECT_LT(mixer.voiceCount(), CoreAudio::kMaxMixerVoices);
  // This is a new frame, so another refusal would log a second warning. A count still at 1 shows
  // that the press was taken.
  EXPECT_EQ(engine::testing::CountLogged(log, engine::LogType::Warning, "is not played"), 1);
}

}  // namespace
}  // namespace pianino
