/*
 * Drives a scroll view by drag, fling, wheel and jump, and tells from the numbers of the clicked
 * buttons which part of the content is in the window.
 */
#include "engine/ui/scroll_view.h"

#include "engine/ui/button.h"
#include "engine/ui/layouts.h"
#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

/// Ten buttons, each 500 high, behind a window 1000 high.
class ScrollViewTest : public EngineTest {
 protected:
  ScrollViewTest() {
    view.content().Add<ColumnLayout>(LayoutOptions{.fitsHeight = true});
    for (int i = 0; i < 10; ++i) {
      Object& card = view.content().AddChild("Card").SetSize({1000, 500});
      card.Add<Button>().onClick.Add(card, Note(std::to_string(i)));
    }
    view.SetVerticalPosition(1);
  }
  // Position 1 is the top and 0 the bottom; 5000 of content less the window of 1000 leaves 4000 to
  // scroll.
  float Scrolled() const { return (1 - view.verticalPosition()) * 4000; }

  ScrollView& view = AddAt(canvas, "View", {{0, 0}, {1080, 1000}}).Add<ScrollView>();
};

TEST_F(ScrollViewTest, ADragScrollsAndClicksNothing) {
  harness.Press({500, 100});
  harness.Move({500, 700});
  // Holding still before the release lets the speed die away, so no glide adds to the 600.
  harness.Run(0.5);
  harness.Release({500, 700});
  harness.Run(1);
  EXPECT_NEAR(Scrolled(), 600, 0.1);
  EXPECT_THAT(calls, IsEmpty());

  // Five units are too few for a drag and count as a click.
  harness.Drag({500, 900}, {500, 905});
  harness.Tap({500, 1100});
  EXPECT_THAT(calls, ElementsAre("1"));
}

TEST_F(ScrollViewTest, AFlingGlidesUntilItIsCaughtOrReachesTheEnd) {
  harness.Drag({500, 100}, {500, 500});
  harness.Run(0.1);
  EXPECT_GT(Scrolled(), 500);
  harness.Press({500, 500});
  const float caughtAt = Scrolled();
  harness.Run(1);
  harness.Release({500, 500});
  harness.Run(1);
  EXPECT_EQ(Scrolled(), caughtAt);

  harness.Drag({500, 900}, {500, 400}, 2);
  harness.Run(2);
  EXPECT_EQ(Scrolled(), 0);
}

TEST_F(ScrollViewTest, TheWheelAndAJumpStayWithinTheContent) {
  harness.Wheel({500, 500}, -2);
  harness.Wheel({500, 1500}, -2);
  harness.Run(3);
  EXPECT_NEAR(Scrolled(), 440, 5);

  view.SetVerticalPosition(0);
  harness.Tap({500, 100});
  view.content().child(9).SetActive(false);
  // The layout shrinks the content to 4500 in this step, so the bottom is now at 3500 and the same
  // tap meets button 8.
  harness.Step();
  harness.Tap({500, 100});
  EXPECT_THAT(calls, ElementsAre("9", "8"));
}

}  // namespace
}  // namespace engine
