#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> ChildNames(const Transform& parent) {
  std::vector<std::string> names;
  for (const Transform* child : parent.children()) names.push_back(child->gameObject().name());
  return names;
}

class HierarchyTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject* canvas = GameObject::Create("canvas");
  GameObject* left = GameObject::Create("left_octave", &canvas->transform());
  GameObject* right = GameObject::Create("right_octave", &canvas->transform());
  GameObject* left_key = GameObject::Create("btn_c#", &left->transform());
  GameObject* right_key = GameObject::Create("btn_c#", &right->transform());
};

TEST_F(HierarchyTest, FindByNameAndPath) {
  struct Case {
    const char* path;
    GameObject* expected;
  };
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
    EXPECT_EQ(GameObject::Find(c.path), c.expected);
  }
  left->SetActive(false);
  EXPECT_EQ(GameObject::Find("btn_c#"), right_key) << "inactive objects are not found";
  EXPECT_EQ(canvas->transform().Find("left_octave/btn_c#"), &left_key->transform())
      << "Transform::Find sees inactive children";
}

TEST_F(HierarchyTest, SiblingOrderAndReparenting) {
  GameObject* panel = GameObject::Create("panel", &canvas->transform());
  panel->transform().SetSiblingIndex(0);
  EXPECT_THAT(ChildNames(canvas->transform()), ElementsAre("panel", "left_octave", "right_octave"));
  panel->transform().SetSiblingIndex(2);
  EXPECT_THAT(ChildNames(canvas->transform()), ElementsAre("left_octave", "right_octave", "panel"));
  EXPECT_EQ(panel->transform().GetSiblingIndex(), 2);
  panel->transform().SetSiblingIndex(99);
  EXPECT_EQ(panel->transform().GetSiblingIndex(), 2);

  right_key->transform().SetParent(&left->transform());
  EXPECT_THAT(ChildNames(left->transform()), ElementsAre("btn_c#", "btn_c#"));
  EXPECT_EQ(right->transform().childCount(), 0);
  canvas->transform().SetParent(&left->transform());
  EXPECT_EQ(canvas->transform().parent(), nullptr) << "a cycle is refused";
}

class Label : public Component {
 public:
  std::string text;
  Ref<GameObject> target;
  void RemapReferences(const CopyMap& copies) override { target = copies.Map(target.get()); }
};

TEST_F(HierarchyTest, InstantiatePointsInnerReferencesAtTheCopy) {
  auto* label = left->AddComponent<Label>();
  label->text = "C";
  label->target = left_key;
  GameObject* copy = Object::Instantiate(*left, &canvas->transform());
  auto* copied = copy->GetComponent<Label>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->text, "C");
  EXPECT_EQ(copied->target.get(), &copy->transform().GetChild(0)->gameObject());
  EXPECT_EQ(copied->GetComponentInParent<Label>(), copied);
  EXPECT_EQ(copy->transform().GetChild(0)->GetComponentInParent<Label>(), copied);
}

}  // namespace
}  // namespace engine
