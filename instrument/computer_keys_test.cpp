/*
 * Sends key presses and releases through engine::Keyboard and reads what ComputerKeys made of them
 * from a KeyboardScene: the pressed piano keys, the voices and the effect and octave labels. The
 * keyboard state, AudioSystem::paused and ComputerKeys::layout() are shared by the whole process.
 * SetUp resets the first; a test that changes one of the others puts it back before it ends.
 */
#include "instrument/computer_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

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
  // The position in the string is the piano key: 'z' at 0 starts the left octave, 'q' at 12 the
  // right one.
  const char* rows = "zsxdcvgbhnjmq2w3er5t6y7u";
  for (int key = 0; key < CoreAudio::kKeyCount; ++key) {
    const SDL_Keycode code = Keyboard::FromName(std::string(1, rows[key]));
    SCOPED_TRACE(std::string("computer key ") + rows[key]);
    Keyboard::Press(code);
    EXPECT_EQ(PressedKeys(), std::vector<int>{key});
    // Released notes ring on, so each key adds one voice to those before it.
    EXPECT_EQ(scene.Voices().size(), static_cast<std::size_t>(key + 1));
    Keyboard::Release(code);
    EXPECT_TRUE(PressedKeys().empty());
  }
}

TEST_F(ComputerKeysTest, HeldKeyDoesNotRepeatAndKeysHeldTogetherStayApart) {
  Keyboard::Press(SDLK_z);
  Keyboard::Press(SDLK_z);
  Keyboard::Press(SDLK_x);
  // Three presses but two voices, as the second Z counts as the first still being held.
  EXPECT_EQ(scene.Voices().size(), 2u);
  Keyboard::Release(SDLK_z);
  EXPECT_EQ(PressedKeys(), std::vector<int>{2});
  Keyboard::Release(SDLK_x);
  EXPECT_TRUE(PressedKeys().empty());
}

TEST_F(ComputerKeysTest, KeyThatIsNotClickableStaysSilent) {
  scene.keyboard->btn_pianoKeys[0]->takesPointer = false;
  Keyboard::Press(SDLK_z);
  // The refused press never marked the key in pressed_, so this release has nothing to let go.
  Keyboard::Release(SDLK_z);
  EXPECT_TRUE(scene.Voices().empty());
  EXPECT_FALSE(engine::PointerRouter::IsPrimaryPointerHeld());
}

// A finger could not reach the keys under a window, and neither can the computer keys.
TEST_F(ComputerKeysTest, KeysUnderAWindowStaySilentUntilItGoes) {
  engine::SceneObject* window = scene.CoverKeys();
  Keyboard::Press(SDLK_z);
  // Let go before the window leaves, so that the next Z is a new press and not a held key
  // repeating.
  Keyboard::Release(SDLK_z);
  EXPECT_TRUE(scene.Voices().empty());
  window->SetActiveOwn(false);
  Keyboard::Press(SDLK_z);
  EXPECT_EQ(PressedKeys(), std::vector<int>{0});
  EXPECT_EQ(scene.Voices().size(), 1u);
  Keyboard::Release(SDLK_z);
}

TEST_F(ComputerKeysTest, WhileTheSoundIsPausedKeysGoDownNoMoreButComeUp) {
  const std::string effect = scene.effectLabel->text;
  Keyboard::Press(SDLK_z);
  engine::AudioSystem::paused = true;
  Keyboard::Press(SDLK_x);
  Keyboard::Press(SDLK_RIGHT);
  // Pausing stops only the way down; without this release the key would stay pressed after the
  // pause.
  Keyboard::Release(SDLK_z);
  EXPECT_TRUE(PressedKeys().empty());
  // The one voice is Z's from before the pause; X added none.
  EXPECT_EQ(scene.Voices().size(), 1u);
  EXPECT_EQ(scene.effectLabel->text, effect);
  // X was refused but is still down on the computer keyboard, and has to come up before it can
  // count as pressed again.
  Keyboard::Release(SDLK_x);
  engine::AudioSystem::paused = false;
  Keyboard::Press(SDLK_x);
  EXPECT_EQ(PressedKeys(), std::vector<int>{2});
}

// A layout that differs from the US one at a few places: the key code there, and back.
struct FakeLayout {
  // Static because Layout holds plain function pointers, which cannot carry a map of their own.
  static inline std::map<SDL_Scancode, SDL_Keycode> changed;

  static SDL_Keycode KeyAt(SDL_Scancode place) {
    const auto found = changed.find(place);
    return found != changed.end() ? found->second : SDL_GetKeyFromName(SDL_GetScancodeName(place));
  }
  static SDL_Scancode PlaceOf(SDL_Keycode key) {
    for (const auto& [place, code] : changed) {
      if (code == key) return place;
    }
    const SDL_Scancode place = SDL_GetScancodeFromName(SDL_GetKeyName(key));
    // A code whose US place now prints something else lies nowhere. With é on the place of 2,
    // SDLK_2 finds that place taken and gets SDL_SCANCODE_UNKNOWN.
    return changed.contains(place) ? SDL_SCANCODE_UNKNOWN : place;
  }
};

// The keys play by their place: on a German layout the bottom row's first key prints Y and plays
// C, and Z sits where the US layout has Y; on a French one A and Q trade places and the digit
// row prints its accented letters. The caps read the layout's letters.
TEST_F(ComputerKeysTest, KeysPlayByTheirPlaceAndTheirCapsReadTheLayoutsLetters) {
  // A copy, since layout() returns the shared object itself. The checks below are EXPECTs, which
  // do not end the test, so the restoring line at the end is reached even when one fails.
  const ComputerKeys::Layout machine = ComputerKeys::layout();
  ComputerKeys::layout() = {&FakeLayout::PlaceOf, &FakeLayout::KeyAt};
  struct Case {
    const char* layout;
    std::map<SDL_Scancode, SDL_Keycode> changed;
    SDL_Keycode pressed;
    int pianoKey;
    std::string cap;
  };
  // The piano key follows from the place: German z lies at the US Y, index 21 in the table, and
  // French a at the US Q, index 12.
  const Case cases[] = {
      {"German", {{SDL_SCANCODE_Z, SDLK_y}, {SDL_SCANCODE_Y, SDLK_z}}, SDLK_y, 0, "Y"},
      {"German", {{SDL_SCANCODE_Z, SDLK_y}, {SDL_SCANCODE_Y, SDLK_z}}, SDLK_z, 21, "Z"},
      {"French", {{SDL_SCANCODE_Q, SDLK_a}, {SDL_SCANCODE_A, SDLK_q}}, SDLK_a, 12, "A"},
      {"French", {{SDL_SCANCODE_2, 0xE9}}, 0xE9, 13, "\u00e9"},
      {"US", {}, SDLK_z, 0, "Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " " + c.cap);
    FakeLayout::changed = c.changed;
    EXPECT_EQ(ComputerKeys::PianoKeyFor(c.pressed), c.pianoKey);
    EXPECT_EQ(ComputerKeys::CapOf(c.pianoKey), c.cap);
    Keyboard::Press(c.pressed);
    EXPECT_EQ(PressedKeys(), std::vector<int>{c.pianoKey});
    Keyboard::Release(c.pressed);
  }
  // Here q lies at the place of the US A, left of S, where the table's black keys begin.
  FakeLayout::changed = {{SDL_SCANCODE_Q, SDLK_a}, {SDL_SCANCODE_A, SDLK_q}};
  EXPECT_EQ(ComputerKeys::PianoKeyFor(SDLK_q), -1) << "the French Q lies where no piano key is";
  ComputerKeys::layout() = machine;
}

TEST_F(ComputerKeysTest, ArrowsStepEffectAndOctave) {
  Keyboard::Press(SDLK_LEFT);
  // Left from effect 0 gives -1, which wraps to 5, flanger; Right then gives 6, which wraps to 0,
  // classic.
  EXPECT_EQ(scene.effectLabel->text, "flanger");
  Keyboard::Release(SDLK_LEFT);
  Keyboard::Press(SDLK_RIGHT);
  EXPECT_EQ(scene.effectLabel->text, "classic");
  Keyboard::Press(SDLK_DOWN);
  // The octave only takes the values 1 and 2: Down from 1 gives 0, which wraps to 2, and Up from 2
  // gives 3, which wraps to 1.
  EXPECT_EQ(scene.octaveLabel->text, "2");
  Keyboard::Release(SDLK_DOWN);
  Keyboard::Press(SDLK_UP);
  EXPECT_EQ(scene.octaveLabel->text, "1");
}

}  // namespace
}  // namespace pianino
