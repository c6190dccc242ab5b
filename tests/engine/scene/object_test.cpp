/*
 * Checks the life cycle, placement and look-up of scene objects. `Probe` components write their
 * callbacks into a shared list, and a test may set `react` to act from within one, for instance to
 * destroy the object being called. Creation, showing, hiding and removal follow a change at once,
 * while starts and frames wait for `harness.Step`. Placement is worked out on a canvas of 1080 by
 * 2160 units.
 */
#include "engine/scene/object.h"

#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

using ObjectTest = EngineTest;

TEST_F(ObjectTest, CallbacksWaitForTheWholeTemplateAndFollowTheActiveState) {
  Object& popup = canvas.Instantiate([&](Object& built) {
    built.SetName("Popup");
    built.Add<Probe>(calls);
    built.AddChild("Child").Add<Probe>(calls);
    Object& later = built.AddChild("Later");
    later.Add<Probe>(calls);
    later.SetActive(false);
    EXPECT_THAT(calls, IsEmpty());
  });
  // Children come before their parent. "Later" is inactive and gets no callback, not even for its
  // creation.
  EXPECT_THAT(TakeCalls(),
              ElementsAre("Child created", "Popup created", "Child shown", "Popup shown"));

  harness.Step();
  EXPECT_THAT(TakeCalls(),
              ElementsAre("Child started", "Popup started", "Child frame", "Popup frame"));

  popup.SetActive(false);
  harness.Step();
  // Disabled while hidden, the child's component stays silent when the popup returns. The popup's
  // own is shown again but not started a second time.
  popup.At("Child").Get<Probe>().SetEnabled(false);
  popup.SetActive(true);
  harness.Step();
  EXPECT_THAT(TakeCalls(),
              ElementsAre("Child hidden", "Popup hidden", "Popup shown", "Popup frame"));

  const Ref<Object> child = popup.At("Child");
  // The reference must hold through the popup's "removed", although the child's own has come
  // before it.
  popup.Get<Probe>().react = [&](auto) { EXPECT_TRUE(child); };
  popup.Destroy();
  EXPECT_THAT(calls, ElementsAre("Popup hidden", "Child removed", "Popup removed"));
  EXPECT_FALSE(child);
  EXPECT_EQ(canvas.childCount(), 0);
}

TEST_F(ObjectTest, WhatIsShownLateInAFrameStartsBeforeItIsDrawn) {
  Object& late = canvas.AddChild("Late");
  late.SetActive(false);
  late.Add<Probe>(calls);
  canvas.Add<Probe>(calls).react = [&](auto callback) { late.SetActive(callback == "frame"); };
  harness.Step();
  EXPECT_EQ(calls.back(), "Late started");
  // Clean-up hides and removes this probe too, and its hook would then reach for `late` after the
  // test has ended.
  canvas.Get<Probe>().react = nullptr;
}

TEST_F(ObjectTest, DestroyedInItsOwnCallbackItGetsNoLaterOne) {
  // Destruction completes what was begun: what was shown is hidden, and what was created is
  // removed. Destroyed when "created", the component was not shown yet and skips "hidden".
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"created", {"created", "removed"}},
      {"shown", {"created", "shown", "hidden", "removed"}},
      {"started", {"created", "shown", "started", "hidden", "removed"}},
      {"frame", {"created", "shown", "started", "frame", "hidden", "removed"}},
      {"hidden", {"created", "shown", "started", "frame", "hidden", "removed"}},
      {"removed", {"created", "shown", "started", "frame", "hidden", "removed"}},
  };
  for (const auto& test : cases) {
    for (const std::string victim : {"component", "object", "parent"}) {
      SCOPED_TRACE(victim + " destroyed when " + test.first);
      std::vector<std::string> seen;
      const Ref<Object> parent = canvas.AddChild("Parent");
      const Ref<Object> object = parent->Instantiate([&](Object& built) {
        Probe& probe = built.Add<Probe>(calls);
        probe.react = [&, self = &probe](std::string_view callback) {
          seen.emplace_back(callback);
          if (callback != test.first) return;
          if (victim == "component") return self->Destroy();
          if (victim == "object") return self->object().Destroy();
          parent->Destroy();
        };
      });
      harness.Step();
      // Brings on "hidden" and "removed" for the last two cases. Where just the component was
      // destroyed, the object is still there, and ending it must not repeat them.
      if (object) object->Destroy();
      harness.Step(2);
      EXPECT_EQ(seen, test.second);
    }
  }
}

TEST_F(ObjectTest, NothingEscapesFromADyingObjectOrLivesOnInIt) {
  Object& dying = canvas.AddChild("Dying");
  const Ref<Object> leaver = dying.AddChild("Leaver");
  const Ref<Object> joiner = canvas.AddChild("Joiner").Add<Probe>(calls).object();
  dying.Add<Probe>(calls).react = [&](std::string_view callback) {
    if (callback != "removed") return;
    // Both moves come while the object is dying: the child that leaves ends all the same, and the
    // newcomer ends with it.
    leaver->SetParent(&canvas);
    joiner->SetParent(&dying);
  };
  dying.Destroy();
  EXPECT_FALSE(leaver);
  EXPECT_EQ(calls.back(), "Joiner removed");
  EXPECT_FALSE(dying.AddChild("Late").Add<Probe>(calls).alive());
}

TEST_F(ObjectTest, RectanglesFollowTheirAnchors) {
  Object& panel = canvas.AddChild("Panel").Stretch({.left = 100, .top = 60, .bottom = 100});
  Object& corner = panel.AddChild("Corner").SetAnchor({1, 1}).SetPivot({1, 1}).SetSize({80, 40});
  corner.SetAnchoredPosition({-10, -10});
  EXPECT_THAT(panel.size(), IsAt(980, 2000));
  // The panel's upper right corner is at (1080, 2160 − 60 = 2100), and 10 less each way gives
  // (1070, 2090). Being 80 wide, `corner` begins at x = 990, between the two points tested below.
  EXPECT_THAT(corner.worldPosition(), IsAt(1070, 2090));
  EXPECT_TRUE(corner.Contains({991, 2051}));
  EXPECT_FALSE(corner.Contains({989, 2051}));

  panel.SetSize({500, 500}).SetWorldPosition({250, 250});
  EXPECT_THAT(corner.worldPosition(), IsAt(490, 490));
  panel.SetScale(0);
  EXPECT_FALSE(corner.Contains(corner.worldPosition()));
}

TEST_F(ObjectTest, ANewParentKeepsTheLocalOrTheWorldPlacement) {
  Object& turned = canvas.AddChild("Turned").SetLocalPosition({100, 0}).SetRotation(90).SetScale(2);
  Object& piece = canvas.AddChild("Piece").Stretch().SetLocalPosition({100, 50});

  piece.SetParent(&turned, Object::Keep::World);
  // The world offset from the new parent is (0, 50). Turned back by 90 degrees it is (50, 0), and
  // divided by the scale of 2 it is (25, 0).
  EXPECT_THAT(piece.localPosition(), IsAt(25, 0));
  EXPECT_THAT(piece.LocalToWorld() * piece.rect().max, IsAt(1180, 2210));

  piece.SetParent(&canvas);
  EXPECT_THAT(piece.localPosition(), IsAt(25, 0));
  EXPECT_THROW(canvas.SetParent(&piece), std::logic_error);
}

TEST_F(ObjectTest, AFailedLookUpSaysWhatIsMissing) {
  canvas.AddChild("Root").AddChild("Text").SetActive(false);
  EXPECT_EQ(canvas.At("Root/Text").Path(), "Canvas/Root/Text");
  // `At` finds inactive objects, while `Find` passes them over.
  EXPECT_EQ(Scenes::Find("Canvas/Root/Text"), nullptr);
  EXPECT_THAT([&] { canvas.At("Root/Icon"); },
              testing::ThrowsMessage<std::exception>(HasSubstr("Root/Icon")));
  EXPECT_THAT([&] { canvas.Get<Probe>(); },
              testing::ThrowsMessage<std::exception>(HasSubstr("Probe")));
}

}  // namespace
}  // namespace engine
