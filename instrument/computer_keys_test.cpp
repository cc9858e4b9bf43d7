#include "instrument/computer_keys.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/ui/keyboard.h"
#include "instrument/testing/keyboard_scene.h"

namespace pianino {
namespace {

using engine::Keyboard;
using testing::KeyboardScene;

class ComputerKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Keyboard::Reset();
    scene.Tick();
  }
  std::vector<int> PressedKeys() { return scene.PressedKeys(); }

  KeyboardScene scene;
};

TEST_F(ComputerKeysTest, TwoRowsPlayTheTwoOctaves) {
  const char* rows = "zsxdcvgbhnjmq2w3er5t6y7u";
  for (int key = 0; key < CoreAudio::kKeyCount; ++key) {
    const SDL_Keycode code = Keyboard::FromName(std::string(1, rows[key]));
    SCOPED_TRACE(std::string("computer key ") + rows[key]);
    Keyboard::Press(code);
    EXPECT_EQ(PressedKeys(), std::vector<int>{key});
    EXPECT_EQ(scene.Voices().size(), static_cast<std::size_t>(key + 1));
    Keyboard::Release(code);
    EXPECT_TRUE(PressedKeys().empty());
  }
}

TEST_F(ComputerKeysTest, HeldKeyDoesNotRepeatAndKeysHeldTogetherStayApart) {
  Keyboard::Press(SDLK_z);
  Keyboard::Press(SDLK_z);
  Keyboard::Press(SDLK_x);
  EXPECT_EQ(scene.Voices().size(), 2u);
  Keyboard::Release(SDLK_z);
  EXPECT_EQ(PressedKeys(), std::vector<int>{2});
  Keyboard::Release(SDLK_x);
  EXPECT_TRUE(PressedKeys().empty());
}

TEST_F(ComputerKeysTest, KeyThatIsNotClickableStaysSilent) {
  scene.keyboard->btn_pianoKeys[0]->takesPointer = false;
  Keyboard::Press(SDLK_z);
  Keyboard::Release(SDLK_z);
  EXPECT_TRUE(scene.Voices().empty());
  EXPECT_FALSE(engine::PointerRouter::IsPrimaryPointerHeld());
}

// A finger could not reach the keys under a window, and neither can the computer keys.
TEST_F(ComputerKeysTest, KeysUnderAWindowStaySilentUntilItGoes) {
  engine::SceneObject* window = scene.CoverKeys();
  Keyboard::Press(SDLK_z);
  Keyboard::Release(SDLK_z);
  EXPECT_TRUE(scene.Voices().empty());
  window->SetActive(false);
  Keyboard::Press(SDLK_z);
  EXPECT_EQ(PressedKeys(), std::vector<int>{0});
  EXPECT_EQ(scene.Voices().size(), 1u);
  Keyboard::Release(SDLK_z);
}

TEST_F(ComputerKeysTest, WhileTheSoundIsPausedKeysGoDownNoMoreButComeUp) {
  const std::string effect = scene.effectLabel->text;
  Keyboard::Press(SDLK_z);
  engine::AudioListener::pause = true;
  Keyboard::Press(SDLK_x);
  Keyboard::Press(SDLK_RIGHT);
  Keyboard::Release(SDLK_z);
  EXPECT_TRUE(PressedKeys().empty());
  EXPECT_EQ(scene.Voices().size(), 1u);
  EXPECT_EQ(scene.effectLabel->text, effect);
  Keyboard::Release(SDLK_x);
  engine::AudioListener::pause = false;
  Keyboard::Press(SDLK_x);
  EXPECT_EQ(PressedKeys(), std::vector<int>{2});
}

TEST_F(ComputerKeysTest, ArrowsStepEffectAndOctave) {
  Keyboard::Press(SDLK_LEFT);
  EXPECT_EQ(scene.effectLabel->text, "flanger");
  Keyboard::Release(SDLK_LEFT);
  Keyboard::Press(SDLK_RIGHT);
  EXPECT_EQ(scene.effectLabel->text, "classic");
  Keyboard::Press(SDLK_DOWN);
  EXPECT_EQ(scene.octaveLabel->text, "2");
  Keyboard::Release(SDLK_DOWN);
  Keyboard::Press(SDLK_UP);
  EXPECT_EQ(scene.octaveLabel->text, "1");
}

}  // namespace
}  // namespace pianino
