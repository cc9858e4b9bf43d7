/*
 * Exercises PointerRouter against small scenes of overlapping boxes, checking both what a screen
 * point hits and which events an object receives in which order. Recorder components write their
 * events into one log shared by the fixture, so the order between different objects is tested as
 * well as the order within one. A test drives the router through screen positions or directly at
 * an object, then compares the log with the exact expected list. Taking the log empties it, so a
 * later check sees only what happened since the previous one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/testing/ui_scene.h"

namespace engine {
namespace {

// Writes every pointer event it gets as "name.kind" (with the pointer id when not 0).
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerLeaveHandler {
 public:
  // The log belongs to the fixture; the recorder only keeps a pointer, which lets several
  // recorders append to the same list.
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
  void OnPointerEnter(const PointerEventData& e) override {
    // The held state is read while the enter is being delivered, so the entry shows what a handler
    // would see at that moment, not what holds after the router call returns.
    Note(PointerRouter::IsPrimaryPointerHeld() ? "enter(held)" : "enter", e);
  }
  void OnPointerLeave(const PointerEventData& e) override { Note("leave", e); }

 private:
  void Note(const char* kind, const PointerEventData& e) {
    std::string entry = sceneObject().name() + "." + kind;
    // Mouse entries stay bare, such as "a.down", while touch 2 gives "a.down#2".
    if (e.pointerId != 0) entry += "#" + std::to_string(e.pointerId);
    log_->push_back(entry);
  }
  std::vector<std::string>* log_;
};

// Gives a test a fresh scene, its router and an empty log.
class PointerRouterTest : public ::testing::Test {
 protected:
  SceneObject* Recorded(SceneObject* object) {
    object->AddComponent<Recorder>(&log);
    return object;
  }
  // Hands over the entries so far and leaves the log empty for the next step.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  testing::UiScene scene;
  // Refers into the scene, so it must be declared after it: members are initialised in declaration
  // order.
  PointerRouter& router = scene.ui.pointers();
  std::vector<std::string> log;
};

TEST_F(PointerRouterTest, HitTestingTakesTheTopmostObjectThatPointersCanReach) {
  // Three boxes overlap at (150, 150); "front" is drawn last and so lies on top.
  SceneObject* back = scene.Box("back", 0, 0, 400, 400);
  SceneObject* middle = scene.Box("middle", 100, 100, 200, 200);
  SceneObject* front = scene.Box("front", 120, 120, 100, 100);
  SceneObject* child = scene.Box("child", 140, 140, 20, 20, front);

  // The changes are applied to the same scene one after another and are not undone, so a case
  // depends on those before it and reordering them changes the expected names.
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* expected;  // at (150, 150)
  };
  const Case cases[] = {
      {"a child draws over its parent", [] {}, "child"},
      {"a child that takes no pointers lets its parent be hit",
       [&] { child->GetComponent<Image>()->takesPointer = false; }, "front"},
      {"an inactive object is passed over", [&] { front->SetActiveOwn(false); }, "middle"},
      {"a group that lets pointers through passes its whole subtree",
       [&] {
         // Undoes the previous case first, so that only the group can explain the miss. The child
         // lies below the group and is skipped with it, which leaves "middle".
         front->SetActiveOwn(true);
         front->AddComponent<FadeGroup>()->blocksPointers = false;
       },
       "middle"},
      {"moving a sibling last puts it on top",
       [&] {
         // The group blocks again before the reordering, so "front" can be hit here and "back"
         // wins only because it is now drawn last.
         front->GetComponent<FadeGroup>()->blocksPointers = true;
         back->node().MoveLast();
       },
       "back"},
      {"a disabled image takes no pointers",
       [&] { back->GetComponent<Image>()->SetEnabled(false); }, "front"},
      {"a group's child may start afresh",
       [&] {
         // Moved last, "middle" would win over "front"; its group then lets pointers through, and
         // only the island, which ignores the groups above it, can still be hit.
         middle->node().MoveLast();
         middle->AddComponent<FadeGroup>()->blocksPointers = false;
         SceneObject* island = scene.Box("island", 140, 140, 20, 20, middle);
         island->AddComponent<FadeGroup>()->ignoreParentGroups = true;
       },
       "island"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    SceneObject* hit = router.HitTest({150, 150});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), c.expected);
  }
  // The largest box ends at 400 in both directions, so this point lies over nothing.
  EXPECT_EQ(router.HitTest({500, 500}), nullptr);
}

// A bar 200 wide and 20 high turned a quarter about its centre stands upright: pointers hit it
// where it is drawn, not where it lay, and its child goes round with it.
TEST_F(PointerRouterTest, ATurnedRectangleIsHitWhereItIsDrawn) {
  SceneObject* bar = scene.Box("bar", 400, 490, 200, 20);
  auto& rect = static_cast<UiRect&>(bar->node());
  rect.pivot = {0.5f, 0.5f};
  // Half the bar's size, 200 by 20, moves the pivot from the corner to the centre. The y part is
  // negative because offsets count upwards while screen positions count downwards.
  rect.offset = rect.offset + Point{100, -10};                 // the same place, centred
  SceneObject* tip = scene.Box("tip", 580, 490, 20, 20, bar);  // the bar's right end
  // The centre is (500, 500), so the upright bar covers x 490 to 510 and y 400 to 600. The tip's
  // centre lay 90 to the right at (590, 500) and goes to 90 above, (500, 410).
  rect.rotation = 90;                                          // anticlockwise: the tip goes up

  struct Case {
    Point at;
    SceneObject* expected;
  };
  const Case cases[] = {
      {{500, 430}, bar},      // above the centre, outside the bar as it lay
      {{500, 590}, bar},      // below the centre
      {{590, 500}, nullptr},  // where the right end lay
      {{500, 405}, tip},      // where the right end went
  };
  for (const Case& c : cases) {
    // Names the point in a failure message, since the cases have no text of their own.
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
    EXPECT_EQ(router.HitTest(c.at), c.expected);
  }
}

TEST_F(PointerRouterTest, ObjectsThatPointersCannotReachGetNothing) {
  SceneObject* shown = Recorded(scene.Box("shown", 0, 0, 100, 100));
  // Covers the same area as "shown", so the press on "shown" further down also has an object lying
  // over it.
  SceneObject* ghost = Recorded(scene.Box("ghost", 0, 0, 100, 100));
  ghost->GetComponent<Image>()->takesPointer = false;
  SceneObject* group = scene.Box("group", 200, 0, 100, 100);
  group->AddComponent<FadeGroup>()->blocksPointers = false;
  SceneObject* inside = Recorded(scene.Box("inside", 200, 0, 50, 50, group));

  EXPECT_FALSE(router.PressObject(0, *ghost));
  EXPECT_FALSE(router.PressObject(0, *inside));
  // A refused press must leave no trace: not even an enter is sent before the refusal.
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(router.PressObject(0, *shown));
  // Pressing an object directly moves the pointer onto it first, hence the enter before the down.
  EXPECT_EQ(Take(), (std::vector<std::string>{"shown.enter", "shown.down"}));
}

TEST_F(PointerRouterTest, EnterPlaysOnlyWhileThePrimaryPointerIsHeld) {
  Recorded(scene.Box("c", 0, 0, 100, 300));
  Recorded(scene.Box("d", 100, 0, 100, 300));

  router.MovePointer(0, {50, 50});
  router.MovePointer(0, {150, 50});  // hovering, button up
  // Neither enter is marked as held, because no button is down yet.
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.enter", "c.leave", "d.enter"}));

  router.PressPointer(0, {150, 50});
  router.MovePointer(0, {50, 50});  // sliding back with the button down
  router.ReleasePointer(0);
  // There is no second enter for "d", as the mouse was already over it when pressed. The up goes
  // to "d", which took the down, although the pointer is over "c" by then; "c" gets neither an up
  // nor a click.
  EXPECT_EQ(Take(), (std::vector<std::string>{"d.down", "d.leave", "c.enter(held)", "d.up"}));
  EXPECT_FALSE(PointerRouter::IsPrimaryPointerHeld());
}

TEST_F(PointerRouterTest, AClickIsADownAndAnUpOnTheSameObject) {
  SceneObject* a = Recorded(scene.Box("a", 0, 0, 100, 100));
  Recorded(scene.Box("b", 100, 0, 100, 100));

  router.PressPointer(0, {50, 50});
  router.ReleasePointer(0);
  // The mouse is still over "a" after its release, so this press logs a down without a new enter.
  router.PressPointer(0, {50, 50});
  router.MovePointer(0, {150, 50});
  // Released over "b": "a" gets its up but no click, and "b" only the enter.
  router.ReleasePointer(0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.enter", "a.down", "a.up", "a.click", "a.down",
                                              "a.leave", "b.enter(held)", "a.up"}));

  auto* button = a->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  router.PressObject(0, *a);
  router.ReleaseOverObject(0, *a);
  // The same press and release is repeated with the button switched off, so the count must stay at
  // the one click from before.
  button->interactable = false;
  router.PressObject(0, *a);
  router.ReleaseOverObject(0, *a);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouterTest, TwoPointersAreHeldAndReleasedIndependently) {
  Recorded(scene.Box("c", 0, 0, 100, 300));
  Recorded(scene.Box("e", 200, 0, 100, 300));

  router.PressPointer(1, {50, 50});
  router.PressPointer(2, {250, 50});
  router.ReleasePointer(1);
  // Pointer 1 is up while pointer 2 is still down, so the question about one pointer and the
  // question about any pointer must give different answers.
  EXPECT_FALSE(router.IsPointerHeld(1));
  EXPECT_TRUE(router.IsPointerHeld(2));
  EXPECT_TRUE(PointerRouter::IsPrimaryPointerHeld());
  router.ReleasePointer(2);
  // A touch leaves what it was over when it lifts; each keeps its own press for its click.
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.enter#1", "c.down#1", "e.enter(held)#2",
                                              "e.down#2", "c.up#1", "c.click#1", "c.leave#1",
                                              "e.up#2", "e.click#2", "e.leave#2"}));
}

}  // namespace
}  // namespace engine
