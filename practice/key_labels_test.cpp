// Key labels: the note names by language, and the three kinds on the keys through the frame loop.
#include "practice/key_labels.h"

#include <gtest/gtest.h>

#include "localization/localizator.h"
#include "practice/testing/practice_scene.h"

namespace pianino {
namespace {

using testing::PracticeScene;

TEST(KeyLabelsTest, NoteNamesFollowTheLanguagesConvention) {
  // Keys from 12 up check the wrap into the second octave: 13 is note 1, 23 is note 11. German
  // changes only B, so its A# stays, and Chinese takes the letters by default.
  struct Case {
    int key;
    SystemLanguage language;
    const char* name;
  } cases[] = {
      {0, SystemLanguage::English, "C"},   {13, SystemLanguage::English, "C#"},
      {11, SystemLanguage::English, "B"},  {23, SystemLanguage::German, "H"},
      {10, SystemLanguage::German, "A#"},  {11, SystemLanguage::Chinese, "B"},
      {7, SystemLanguage::French, "Sol"},  {23, SystemLanguage::Russian, "Si"},
      {16, SystemLanguage::Italian, "Mi"}, {18, SystemLanguage::Spanish, "Fa#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeyLabels::NoteName(c.key, c.language), c.name);
  }
}

TEST(KeyLabelsTest, EachKindWritesEveryKeyAndOffLeavesTheKeysAsTheyWere) {
  PracticeScene scene({{"song", std::nullopt}});
  scene.Tick();
  scene.Ticks(2);
  EXPECT_EQ(scene.labels->Label(0), nullptr) << "off: no objects on the keys";
  EXPECT_EQ(scene.songs.keys.Key(0).node().children().size(), 0u);

  // Must come before SetKind, which reads the language while writing the names.
  Localizator::DefaultLanguage = SystemLanguage::Italian;
  scene.labels->SetKind(KeyLabels::Kind::kNoteNames);
  // No tick in between: SetKind itself has to build the labels, up to the last key.
  ASSERT_NE(scene.labels->Label(23), nullptr);
  EXPECT_EQ(scene.labels->Label(0)->text, "Do");
  EXPECT_EQ(scene.labels->Label(23)->text, "Si");

  // The caps are copied into the labels by SetKind, so this one is set first.
  scene.labels->computerKeys[0] = "Z";
  scene.labels->SetKind(KeyLabels::Kind::kComputerKeys);
  EXPECT_EQ(scene.labels->Label(0)->text, "Z");
  EXPECT_EQ(scene.labels->Label(1)->text, "") << "a key no computer key plays";

  EXPECT_TRUE(scene.songs.PressKey(0)) << "a label lets the press through to its key";
  scene.labels->SetKind(KeyLabels::Kind::kOff);
  // Label is dereferenced for every key, so this also needs the label objects to outlive the
  // switch to off.
  for (int key = 0; key < CoreAudio::kKeyCount; ++key)
    EXPECT_EQ(scene.labels->Label(key)->text, "");
}

}  // namespace
}  // namespace pianino
