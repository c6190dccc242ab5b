/*
 * An overlay drawn by OnDrawGui must scroll, clip and take clicks, and keep them from the game's
 * button until it is destroyed.
 */
#include "engine/ui/gui.h"

#include "engine/ui/button.h"
#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

struct Overlay : Component {
  void OnDrawGui(Gui& gui) override {
    gui.Box({{100, 100}, {900, 1300}}, {0, 0, 0});
    // The offset is handed in and the new one kept. It ends at 2000 - 800 = 1200, the content less
    // the window.
    scrolled = gui.BeginScroll({{100, 200}, {900, 1000}}, scrolled, 2000);
    gui.Text({{0, 0}, {800, 800}}, "An entry", {});
    gui.Box({{0, 1000}, {800, 2000}}, {1, 0, 0});
    gui.EndScroll();
    if (gui.Button({{100, 1200}, {500, 1300}}, "Close", {}, {})) Destroy();
  }

  float scrolled = 0;
};

Vec2 FromTop(float x, float y) { return {x, Screen::SIZE.y - y}; }

TEST_F(EngineTest, AGuiOverlayScrollsTakesClicksAndShieldsTheGame) {
  canvas.Add<Button>().onClick.Add(canvas, Note("game"));
  const Ref<Overlay> overlay = canvas.Add<Overlay>();
  harness.Step();

  harness.Drag(FromTop(800, 900), FromTop(800, 400));
  EXPECT_NEAR(overlay->scrolled, 500, 0.1);
  const Picture picture = harness.Screenshot();
  // Scrolled by 500, the red box starts at 200 + 1000 - 500 = 700 and is cut off where the window
  // ends, at 1000.
  EXPECT_EQ(ColorAt(picture, FromTop(800, 690)), (Color{0, 0, 0}));
  EXPECT_EQ(ColorAt(picture, FromTop(800, 710)), (Color{1, 0, 0}));
  EXPECT_EQ(ColorAt(picture, FromTop(800, 1010)), (Color{0, 0, 0}));
  harness.Wheel(FromTop(800, 300), -99);
  EXPECT_EQ(overlay->scrolled, 1200);

  harness.Tap(FromTop(800, 1250));
  EXPECT_TRUE(overlay);
  harness.Tap(FromTop(300, 1250));
  EXPECT_FALSE(overlay);
  EXPECT_THAT(calls, IsEmpty());
  harness.Step();
  harness.Tap(FromTop(300, 1250));
  EXPECT_THAT(calls, ElementsAre("game"));
}

}  // namespace
}  // namespace engine
