/*
 * Sends taps, presses and moves through the harness and checks which button or handler gets them.
 * Buttons note their name when clicked, and `Pad` notes the pointer, kind and height of its
 * events, so the expected lists show both receiver and order. `Press` and `Release` play a frame
 * themselves, which the checks of per-frame flags rely on, while input given to `QueueInput` waits
 * for the next frame.
 */
#include "engine/input/input.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

constexpr Rect LOWER_HALF{{0, 0}, {1080, 1080}};
constexpr Vec2 INSIDE{300, 300};
constexpr Vec2 OUTSIDE{300, 1500};

class InputTest : public EngineTest {
 protected:
  Button& AddButton(Object& parent, const std::string& name, const Rect& area = LOWER_HALF) {
    auto& button = AddAt(parent, name, area).Add<Button>();
    button.onClick.Add(button, Note(name));
    return button;
  }
  std::string TapResult(Vec2 point) {
    harness.Tap(point);
    // Taking the calls empties the list, so the next tap starts afresh.
    return calls.empty() ? "" : TakeCalls().at(0);
  }
};

TEST_F(InputTest, ATapReachesWhatThePlayerSeesOnTop) {
  // Fills the screen behind the tested button: "back" means that the tap passed through, and an
  // empty string that something in front took it without a click.
  AddButton(canvas, "back", Screen::AREA);
  const struct {
    const char* situation;
    std::function<void(Object&, Button&)> arrange;
    const char* clicked;
  } cases[] = {
      {"plain", [](auto&, auto&) {}, "front"},
      {"through a child", [](auto&, Button& b) { b.object().AddChild("").Stretch().Add<Image>(); },
       "front"},
      {"under an image", [](Object& o, auto&) { o.AddChild("").Stretch().Add<Image>(); }, ""},
      {"not interactable", [](auto&, Button& b) { b.SetInteractable(false); }, ""},
      {"inactive", [](Object& o, auto&) { o.SetActive(false); }, "back"},
      {"scaled to nothing", [](Object& o, auto&) { o.SetScale(0); }, "back"},
      {"turned away", [](Object& o, auto&) { o.SetRotation(180); }, "back"},
      {"transparent", [](Object& o, auto&) { o.Add<CanvasGroup>().SetAlpha(0); }, "front"},
      {"in a deaf group", [](Object& o, auto&) { o.Add<CanvasGroup>().SetInteractable(false); },
       ""},
      {"in a group that lets through",
       [](Object& o, auto&) { o.Add<CanvasGroup>().SetBlocksPointer(false); }, "back"},
      {"masked off",
       [](Object& o, auto&) {
         // The tap at (300, 300) now falls outside the small mask, where the button is hidden.
         o.SetSize({100, 100}).Add<Mask>();
       },
       "back"},
      {"in a hole", [](Object& o, auto&) { o.Add<InvertedMask>(); }, "back"},
      {"beside a hole",
       [](Object& o, auto&) {
         o.SetSize({100, 100}).Add<InvertedMask>();
       },
       "front"},
      {"on a lower canvas", [](Object& o, auto&) { o.SetParent(&AddCanvas("Low", -1)); }, "back"},
  };
  for (const auto& test : cases) {
    Object& holder = canvas.AddChild("Holder").Stretch();
    // The button is built before `arrange` runs, so an image that a case adds to the holder is a
    // later sibling and lies on top of it.
    test.arrange(holder, AddButton(holder, "front"));
    EXPECT_EQ(TapResult(INSIDE), test.clicked) << test.situation;
    holder.Destroy();
  }
}

TEST_F(InputTest, AClickNeedsThePressAndTheReleaseOnALivingButton) {
  Button& button = AddButton(canvas, "click");
  harness.Drag(INSIDE, OUTSIDE);
  harness.Drag(OUTSIDE, INSIDE);
  harness.Press(INSIDE);
  button.object().Destroy();
  // Lies where the pressed button was and gets just the release, which must not count as its
  // click.
  AddButton(canvas, "successor");
  harness.Release(INSIDE);
  EXPECT_THAT(calls, IsEmpty());

  harness.Drag(INSIDE, INSIDE + 100.0f);
  EXPECT_THAT(calls, ElementsAre("successor"));
}

TEST_F(InputTest, AListenerAddedDuringAClickHearsTheNextOneOnly) {
  Button& button = canvas.Add<Button>();
  button.onClick.Add(button, [&] { button.onClick.Add(button, Note("new")); });
  button.onClick.Add(button, Note("second"));
  harness.Tap(INSIDE);
  harness.Tap(INSIDE);
  // The first tap gives "second" alone. The second tap gives "second" and the "new" added by the
  // first, but not the one added just then.
  EXPECT_THAT(calls, ElementsAre("second", "second", "new"));
}

class Pad : public PointerHandler {
 public:
  explicit Pad(std::vector<std::string>& calls)
      : PointerHandler(Takes::PressesAndDrags), calls_(calls) {}

  void OnPointerDown(const PointerEvent& event) override { Note("down", event); }
  void OnDrag(const PointerEvent& event) override { Note("drag", event); }
  void OnPointerUp(const PointerEvent& event) override { Note("up", event); }

 private:
  void Note(const char* what, const PointerEvent& event) {
    calls_.push_back(fmt::format("{} {} at {}{}", event.pointerId, what, event.position.y,
                                 event.dragging ? " dragging" : ""));
  }

  std::vector<std::string>& calls_;
};

TEST_F(InputTest, EachFingerKeepsItsHandlerAndOnlyTheFirstIsPrimary) {
  AddAt(canvas, "Pad", LOWER_HALF).Add<Pad>(calls);
  harness.Press({300, 300}, 1);
  EXPECT_TRUE(Input::pressedThisFrame());
  harness.Press({600, 600}, 2);
  EXPECT_FALSE(Input::pressedThisFrame());
  // Five units are too little to count as dragging. The next move is enough and leaves the pad,
  // yet the pad keeps getting the events of the finger that pressed it.
  harness.Move({300, 305}, 1);
  harness.Move({300, 1500}, 1);
  harness.Release({600, 600}, 2);
  EXPECT_FALSE(Input::releasedThisFrame());
  EXPECT_THAT(Input::position(), IsAt(300, 1500));
  harness.Release({300, 1500}, 1);
  EXPECT_TRUE(Input::releasedThisFrame());

  EXPECT_THAT(calls,
              ElementsAre("1 down at 300", "2 down at 600", "1 drag at 305",
                          "1 drag at 1500 dragging", "2 up at 600", "1 up at 1500 dragging"));
}

TEST_F(InputTest, ATapWithinOneFrameIsStillAPressAndThenARelease) {
  AddButton(canvas, "click");
  harness.Press(OUTSIDE);  // Whose release is lost.
  // Queued without a frame of its own, so press and release arrive together. The press shows in
  // this frame, the release and its click in the next.
  harness.engine().QueueInput({PointerInput::Kind::Down, 0, INSIDE});
  harness.Release(INSIDE);
  EXPECT_TRUE(Input::pressedThisFrame());
  EXPECT_THAT(calls, IsEmpty());
  harness.Step();
  EXPECT_TRUE(Input::releasedThisFrame());
  EXPECT_THAT(calls, ElementsAre("click"));
}

TEST_F(InputTest, AHeldPointerIsLiftedWhenTheAppIsPaused) {
  canvas.Add<Pad>(calls);
  harness.Press(INSIDE);
  harness.engine().SetMinimized(true);
  harness.engine().SetMinimized(false);
  // The pointer was already lifted at its last position, 300, when the app was minimized, so this
  // release adds no second "up".
  harness.Release(OUTSIDE);
  EXPECT_THAT(calls, ElementsAre("0 down at 300", "0 up at 300"));
}

}  // namespace
}  // namespace engine
