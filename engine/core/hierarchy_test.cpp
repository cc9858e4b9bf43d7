/*
 * Exercises the object tree on a small keyboard scene: lookup by name and path, sibling order and
 * reparenting, cloning with inner references, and component lookup. The fixture builds the same
 * tree anew for each test, with two keys that share one name under different parents, so a
 * mistaken match shows up as the other pointer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> ChildNames(const Node& parent) {
  std::vector<std::string> names;
  for (const Node* child : parent.children()) names.push_back(child->sceneObject().name());
  return names;
}

class HierarchyTest : public ::testing::Test {
 protected:
  // Declared first, because members are initialised in order and SceneObject::Create acts on the
  // current engine.
  Engine engine;
  SceneObject* canvas = SceneObject::Create("canvas");
  SceneObject* left = SceneObject::Create("left_octave", &canvas->node());
  SceneObject* right = SceneObject::Create("right_octave", &canvas->node());
  SceneObject* left_key = SceneObject::Create("btn_c#", &left->node());
  SceneObject* right_key = SceneObject::Create("btn_c#", &right->node());
};

TEST_F(HierarchyTest, FindByNameAndPath) {
  struct Case {
    const char* path;
    SceneObject* expected;
  };
  // A bare name gives the first match in scene order, here the key under left_octave. A leading
  // slash must start at a root, so "/left_octave" finds nothing although that object exists lower
  // down.
  const Case cases[] = {
      {"btn_c#", left_key},
      {"right_octave/btn_c#", right_key},
      {"canvas/left_octave/btn_c#", left_key},
      {"/canvas/right_octave", right},
      {"/left_octave", nullptr},
      {"left_octave/btn_d", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(SceneObject::Find(c.path), c.expected);
  }
  left->SetActiveOwn(false);
  EXPECT_EQ(SceneObject::Find("btn_c#"), right_key) << "inactive objects are not found";
  EXPECT_EQ(canvas->node().Find("left_octave/btn_c#"), &left_key->node())
      << "Node::Find sees inactive children";
}

TEST_F(HierarchyTest, SiblingOrderAndReparenting) {
  SceneObject* panel = SceneObject::Create("panel", &canvas->node());
  panel->node().SetOrder(0);
  EXPECT_THAT(ChildNames(canvas->node()), ElementsAre("panel", "left_octave", "right_octave"));
  panel->node().SetOrder(2);
  EXPECT_THAT(ChildNames(canvas->node()), ElementsAre("left_octave", "right_octave", "panel"));
  EXPECT_EQ(panel->node().order(), 2);
  // Three children have orders 0 to 2, so 99 is held to the last place.
  panel->node().SetOrder(99);
  EXPECT_EQ(panel->node().order(), 2);

  right_key->node().SetParent(&left->node());
  EXPECT_THAT(ChildNames(left->node()), ElementsAre("btn_c#", "btn_c#"));
  EXPECT_EQ(right->node().childCount(), 0);
  // left is a child of canvas, so this would close a loop; canvas stays a root.
  canvas->node().SetParent(&left->node());
  EXPECT_EQ(canvas->node().parent(), nullptr) << "a cycle is refused";
}

class Label : public Component {
 public:
  std::string text;
  Ref<SceneObject> target;
  // Map returns its argument when the target was not copied, so a reference outside the cloned
  // tree stays as it is.
  void RemapReferences(const CopyMap& copies) override { target = copies.Map(target.get()); }
};

TEST_F(HierarchyTest, ClonePointsInnerReferencesAtTheCopy) {
  auto* label = left->AddComponent<Label>();
  label->text = "C";
  label->target = left_key;
  SceneObject* copy = Object::Clone(*left, &canvas->node());
  auto* copied = copy->GetComponent<Label>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->text, "C");
  EXPECT_EQ(copied->target.get(), &copy->node().GetChild(0)->sceneObject());
  // The search starts at the component's own object, so the label finds itself.
  EXPECT_EQ(copied->FindInParents<Label>(), copied);
  EXPECT_EQ(copy->node().GetChild(0)->FindInParents<Label>(), copied);
}

struct Pitch : Component {};
struct Volume : Component {};

// Lookups are remembered per object, yet each answer follows the components as they come and go.
TEST_F(HierarchyTest, ComponentLookupsFollowComponentsThatComeAndGo) {
  // Asked before the component exists, so a remembered miss has to give way once AddComponent
  // runs.
  EXPECT_EQ(left_key->GetComponent<Pitch>(), nullptr);
  auto* pitch = left_key->AddComponent<Pitch>();
  EXPECT_EQ(left_key->GetComponent<Pitch>(), pitch);
  EXPECT_EQ(left_key->GetComponent<Volume>(), nullptr);
  auto* volume = right_key->AddComponent<Volume>();  // another object's change
  EXPECT_EQ(right_key->GetComponent<Volume>(), volume);
  EXPECT_EQ(left_key->GetComponent<Pitch>(), pitch);
  Object::Destroy(pitch);  // gone at once for lookups, though it lives to the frame's end
  EXPECT_EQ(left_key->GetComponent<Pitch>(), nullptr);
  auto* second = left_key->AddComponent<Pitch>();
  EXPECT_EQ(left_key->GetComponent<Pitch>(), second);
  // Ends the frame, and with it the destroyed first Pitch; the answer must stay with the second.
  engine.Tick();
  EXPECT_EQ(left_key->GetComponent<Pitch>(), second);
  Object::Destroy(right_key);
  EXPECT_EQ(right_key->GetComponent<Volume>(), nullptr);
}

}  // namespace
}  // namespace engine
