/*
 * Runs the localized text components, the ingoing texts and TextFor against one small table and
 * compares the strings they show. Component tests build an inactive object, set its fields and
 * only then activate it, so the options are in place before the component first runs. Tests that
 * need a certain language set the device language before anything is localized.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "localization/component_ingoing_text.h"
#include "localization/custom_localize_view.h"
#include "localization/ingoing_text.h"
#include "localization/localizator.h"
#include "localization/localize_ui_text.h"
#include "localization/testing/loc_fixture.h"
#include "localization/text_for.h"

namespace pianino {
namespace {

class TextComponentsTest : public testing::LocFixture {
 protected:
  TextComponentsTest() {
    // The doubled backslash puts a backslash and an n into the table, not a real line break, so
    // turning it into one is left to the code under test.
    WriteResource(
        "loc",
        testing::LocFile(
            "<Line text=\"songs\"><en>Songs</en><de>Lieder</de><ru>песни</ru></Line>"
            "<Line text=\"two_lines\"><en>first\\nsecond</en></Line>"
            "<Line text=\"LOUD\"><en>LOUD WORDS</en></Line>"
            "<Line text=\"score\"><en>{0} of {1}\\nwell done</en><de>{0} von {1}</de></Line>"));
  }

  // A label showing `initial`, with the component T added before anything wakes.
  template <typename T>
  std::pair<engine::Text*, T*> Label(const std::string& initial, bool upper = false,
                                     bool first = false) {
    engine::SceneObject* object = engine::SceneObject::Create("label");
    object->SetActiveOwn(false);
    auto* text = object->AddComponent<engine::Text>();
    text->text = initial;
    T* component = object->AddComponent<T>();
    component->upperText = upper;
    component->firstToUpper = first;
    object->SetActiveOwn(true);
    engine.Tick();
    return {text, component};
  }

  // Shares its name with the namespace. `engine::Text` still works inside the class, because
  // lookup before :: ignores variables.
  engine::Engine engine;
};

TEST_F(TextComponentsTest, LocalizeUITextLocalizesOnceWithItsCaseOptionsAndLeaves) {
  SetDeviceLanguage("Russian");
  // Both bracketed keys are replaced first and the case is applied to the whole result, which is
  // why the n of the backslash pair turns into N as well.
  auto [text, component] = Label<LocalizeUIText>("[songs] \\n [songs]", true);
  EXPECT_EQ(text->text, "ПЕСНИ \\N ПЕСНИ") << "upper case for Cyrillic too; \\n stays";
  engine.Tick();
  EXPECT_EQ(text->sceneObject().GetComponent<LocalizeUIText>(), nullptr);
}

TEST_F(TextComponentsTest, CustomLocalizeViewShowsItsKeyLocalizedWithLineBreaks) {
  struct Case {
    const char* initial;
    bool upper;
    bool first;
    const char* shown;
  };
  // Text in brackets is looked up and the rest is kept, so "plain words" only changes case. With
  // `first`, "LOUD WORDS" is lowered before its first letter is raised, giving "Loud words".
  const Case cases[] = {
      {"[two_lines]", false, false, "first\nsecond"},
      {"[LOUD]", false, true, "Loud words"},
      {"plain words", true, false, "PLAIN WORDS"},
      {"[songs] and [songs]", false, false, "Songs and Songs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.initial);
    auto [text, view] = Label<CustomLocalizeView>(c.initial, c.upper, c.first);
    EXPECT_EQ(view->key, c.initial);
    EXPECT_EQ(text->text, c.shown);
    EXPECT_EQ(view->GetLocalization(), c.shown);
  }
}

TEST_F(TextComponentsTest, ForceNoLocalizeClearsAndRestoresTheText) {
  SetDeviceLanguage("German");
  auto [text, view] = Label<CustomLocalizeView>("[songs]");
  ASSERT_EQ(text->text, "Lieder");
  view->SetForceNoLocalize(true);
  EXPECT_EQ(text->text, "");
  // The text was emptied, so "Lieder" has to come back from the key the view kept.
  view->SetForceNoLocalize(false);
  EXPECT_EQ(text->text, "Lieder");
}

TEST_F(TextComponentsTest, IngoingTextsComposeFormatsColoursAndLocalizedKeys) {
  SetDeviceLanguage("German");
  // {1} gives "50", {0} gives "Lieder" and {{2}} is an escaped {2}. The index without an input,
  // the one too large for 64 bits and the unclosed brace must all come through as written.
  auto format = std::make_shared<IngoingText>("{1}: {0} {{2}} {5} {99999999999999999999} {0");
  auto formatted = std::make_shared<IngoingFormatedText>();
  formatted->formatedText = format;
  formatted->inputTexts = {std::make_shared<IngoingLocalize>("songs"),
                           std::make_shared<IngoingText>("50")};
  EXPECT_EQ(formatted->Text(), "50: Lieder {2} {5} {99999999999999999999} {0");

  IngoingColor red;
  red.abstractIngoingText = std::make_shared<IngoingText>("word");
  // The alpha of 0.5 does not appear in the tag, which carries red, green and blue only.
  red.color = {1, 0, 0, 0.5f};
  EXPECT_EQ(red.Text(), "<color=#FF0000>word</color>");
  EXPECT_EQ(static_cast<std::string>(red), red.ToString());
}

TEST_F(TextComponentsTest, ComponentIngoingTextShowsItsTextEachTimeItIsEnabled) {
  engine::SceneObject* object = engine::SceneObject::Create("label");
  object->SetActiveOwn(false);
  auto* text = object->AddComponent<engine::Text>();
  auto ingoing = std::make_shared<IngoingText>("one");
  object->AddComponent<ComponentIngoingText>()->ingoingText = ingoing;
  object->SetActiveOwn(true);
  EXPECT_EQ(text->text, "one");
  ingoing->text = "two";
  // Changing the shared text pushes nothing to the label; it is read again at the next activation.
  EXPECT_EQ(text->text, "one");
  object->SetActiveOwn(false);
  object->SetActiveOwn(true);
  EXPECT_EQ(text->text, "two");
}

TEST_F(TextComponentsTest, TextForFollowsTheTableWithItsLineBreaksElseTheBuiltInText) {
  struct Case {
    const char* language;
    const char* key;
    const char* shown;
  };
  // "absent" falls back to the built-in format, where {0} becomes 3 and the spare argument 4 is
  // ignored.
  const Case cases[] = {
      {"English", "two_lines", "first\nsecond"},
      {"English", "score", "3 of 4\nwell done"},
      {"German", "score", "3 von 4"},
      {"German", "absent", "built-in 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.key);
    SetDeviceLanguage(c.language);
    // TextFor calls Init only when IsInited() is false, so each case inits again after changing
    // the language.
    Localizator::Init();
    EXPECT_EQ(TextFor(c.key, "built-in {0}", {"3", "4"}), c.shown);
  }
}

}  // namespace
}  // namespace pianino
