/*
 * Checks that a view counts the clicks of the button on its own object and of no other, through
 * binding, destruction and cloning. Clicks are made by invoking the button's event directly, so no
 * pointer input or drawing is involved.
 */
#include "services/abstract_button_view.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace pianino {
namespace {

using engine::Button;
using engine::SceneObject;

// OnButtonClicked is pure virtual, so the views need a subclass before one can be created; the
// base is a parameter so that one counter serves both.
template <typename Base>
class CountingButton : public Base {
 public:
  int clicks = 0;

 protected:
  void OnButtonClicked() override { ++clicks; }
};

class ButtonViewTest : public ::testing::Test {
 protected:
  engine::Engine engine;
};

TEST_F(ButtonViewTest, TheViewBindsTheButtonOnItsObjectAndUnbindsWhenDestroyed) {
  SceneObject* object = SceneObject::Create("button");
  auto* button = object->AddComponent<Button>();
  auto* view = object->AddComponent<CountingButton<AbstractButtonView>>();
  button->onClick.Invoke();
  EXPECT_EQ(view->clicks, 1);

  // Compared with a count taken beforehand, so other listeners on the button do not matter.
  const std::size_t bound = button->onClick.Count();
  engine::Object::Destroy(view);
  engine.Tick();
  EXPECT_EQ(button->onClick.Count(), bound - 1);
  button->onClick.Invoke();  // would reach a destroyed view if still bound
}

TEST_F(ButtonViewTest, AViewWithoutAButtonBindsNothingButAnAbstractButtonAddsOne) {
  SceneObject* plain = SceneObject::Create("plain");
  plain->AddComponent<CountingButton<AbstractButtonView>>();
  EXPECT_EQ(plain->GetComponent<Button>(), nullptr);

  SceneObject* object = SceneObject::Create("made clickable");
  auto* view = object->AddComponent<CountingButton<AbstractButton>>();
  auto* button = object->GetComponent<Button>();
  ASSERT_NE(button, nullptr);
  button->onClick.Invoke();
  EXPECT_EQ(view->clicks, 1);
  // An object that has a button keeps it.
  object->AddComponent<CountingButton<AbstractButton>>();
  // Two views now share the button that the first one added.
  EXPECT_EQ(object->GetComponents<Button>().size(), 1u);
}

TEST_F(ButtonViewTest, ACopyBindsItsOwnButtonOnly) {
  SceneObject* holder = SceneObject::Create("templates");
  holder->SetActiveOwn(false);
  SceneObject* original = SceneObject::Create("button", &holder->node());
  original->AddComponent<Button>();
  original->AddComponent<CountingButton<AbstractButtonView>>();

  SceneObject* copy = engine::Object::Clone(*original);
  copy->GetComponent<Button>()->onClick.Invoke();
  // Both counts matter: a copy still bound through the original would raise the wrong one.
  EXPECT_EQ(copy->GetComponent<CountingButton<AbstractButtonView>>()->clicks, 1);
  EXPECT_EQ(original->GetComponent<CountingButton<AbstractButtonView>>()->clicks, 0);
}

}  // namespace
}  // namespace pianino
