/*
 * Checks the small UI pieces on a live canvas: rolling numbers, the countdown, popups, click
 * listeners, button states and touches outside a panel. Each test builds its own objects, steps a
 * frame where components need to start, and then drives time or input through the harness. Results
 * are read from what a player would notice, such as label texts, scales, sprites and sounds, and
 * from counters in the callbacks.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "game/core/ui/count_down_text.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/core/ui/popup.h"
#include "game/core/ui/roll_digit.h"
#include "game/core/ui/touch_out_side.h"
#include "tests/game/core/frame/frame_fixture.h"

namespace game {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::Pair;

class UiKitTest : public FrameTest {
 protected:
  Label& AddLabel(std::string text) {
    Object& object = canvas().AddChild("Number").SetSize({300, 80});
    return object.Add<Label>(text);
  }
  Button& AddButton(Object& parent, std::string name) {
    Object& object = parent.AddChild(std::move(name)).SetSize({200, 100});
    object.Add<Image>(Color{});
    return object.Add<Button>();
  }
};

TEST_F(UiKitTest, RollTakesASixtiethOfASecondPerUnitAndAtMostOneSecond) {
  struct Case {
    int from;
    double seconds;
  };
  // The time is the distance divided by 60. From 40 to 100 is 60 units, so one second; from 90 it
  // is 10 units, a sixth of a second. From -5000 it would be 85 seconds, which the limit cuts to
  // one.
  for (const Case& roll : {Case{40, 1.0}, Case{90, 1.0 / 6}, Case{100, 0}, Case{-5000, 1.0}}) {
    Label& label = AddLabel(std::to_string(roll.from));
    RollDigit& digit = label.object().Add<RollDigit>();
    harness.Step();
    digit.SetValue(100, true);
    // value() gives the target at once, while the label is still on its way there.
    EXPECT_EQ(digit.value(), 100);
    if (roll.seconds > 0) {
      // Stops two frames short of the end, where the label must not show the target yet; the run
      // below covers the rest. A roll of no length skips this part.
      harness.Run(roll.seconds - 2 * test::Harness::FRAME);
      EXPECT_NE(label.text(), "100") << "from " << roll.from;
    }
    harness.Run(2 * test::Harness::FRAME + 0.001);
    EXPECT_EQ(label.text(), "100") << "from " << roll.from;
    label.object().Destroy();
  }
}

TEST_F(UiKitTest, ANewValueCutsTheRollShortAndRollsOnFromTheNumberShown) {
  Label& label = AddLabel("0");
  RollDigit& digit = label.object().Add<RollDigit>();
  harness.Step();
  digit.SetValue(60, true);
  harness.Run(0.5);
  // About halfway, near 30. The exact number depends on the frames, so the rest of the test is
  // built on what was read.
  const int shown = std::stoi(label.text());
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 60);

  digit.SetValue(shown + 30, true);  // half a second, from where the first roll stood
  harness.Run(0.25);
  EXPECT_GT(std::stoi(label.text()), shown);
  // 0.25 + 0.3 seconds is just past the half second that 30 units take.
  harness.Run(0.3);
  EXPECT_EQ(label.text(), std::to_string(shown + 30));

  // The target comes first and the start second. The label jumps to 440 at once, and the 60 units
  // to 500 take one second.
  digit.RollTo(500, 440);
  EXPECT_EQ(label.text(), "440");
  harness.Run(1);
  EXPECT_EQ(label.text(), "500");
}

TEST_F(UiKitTest, CountDownShowsHoursMinutesAndSecondsAndStopsAtZero) {
  Label& label = AddLabel("");
  CountDownText& countdown = label.object().Add<CountDownText>();
  harness.Step();
  EXPECT_EQ(label.text(), "00:00:00");

  countdown.SetTime(0);
  harness.Run(2);
  EXPECT_EQ(label.text(), "00:00:00");

  countdown.SetTime(3600);
  harness.Run(0.99);
  // SetTime leaves the label alone; the new time is first seen when a full second has passed, as
  // 3599 seconds.
  EXPECT_EQ(label.text(), "00:00:00");
  harness.Run(0.02);
  EXPECT_EQ(label.text(), "00:59:59");
  harness.Run(3599);
  EXPECT_EQ(label.text(), "00:00:00");
  EXPECT_EQ(countdown.time, 0);

  // 360062 seconds, less one for the first tick, is 100 hours, 1 minute and 1 second. Hours run on
  // past 24 and may take three digits.
  countdown.SetTime(100 * 3600 + 62);
  harness.Run(1.01);
  EXPECT_EQ(label.text(), "100:01:01");
}

// Counts the hides that arrive through the virtual call, to show that the close button reaches the
// override and not just the base class.
class TestPopup : public Popup {
 public:
  void Hide() override {
    ++ownHides;
    Popup::Hide();
  }
  int ownHides = 0;
};

TEST_F(UiKitTest, PopupPopsOpenAndItsCloseButtonHidesThroughTheSubclass) {
  Object& window = canvas().AddChild("Popup").Stretch();
  Object& root = window.AddChild("Root").SetSize({600, 600});
  Button& close = AddButton(root, "Button_Close");
  TestPopup& popup = window.Add<TestPopup>();
  int hides = 0;
  popup.onHide = [&] { ++hides; };
  harness.Step();

  popup.Show();
  // Opening starts at 0.9, overshoots to 1.1 after a tenth of a second and settles at 1 after
  // another.
  EXPECT_FLOAT_EQ(root.scale().x, 0.9f);
  harness.Run(0.1);
  EXPECT_NEAR(root.scale().x, 1.1f, 1e-4);
  harness.Run(0.1);
  EXPECT_NEAR(root.scale().x, 1.0f, 1e-4);

  harness.Tap(close.object());
  EXPECT_FALSE(window.active());
  EXPECT_EQ(popup.ownHides, 1);
  popup.Hide();  // already hidden: onHide still runs
  EXPECT_EQ(hides, 2);
  // One sound for the tap; the direct call to Hide() adds none.
  EXPECT_THAT(TakeSounds(), ElementsAre(Pair("click", 0.5f)));
}

TEST_F(UiKitTest, AButtonBoundTwiceRunsOnlyItsLatestActionAfterOneClick) {
  Button& button = AddButton(canvas(), "Button");
  std::vector<std::string> runs;
  // Added to the button directly and not through ExtendsEngineAPI, so it must survive each new
  // binding below.
  button.onClick.Add(button, [&] { runs.push_back("scene"); });
  ExtendsEngineAPI::SetClickListener(button, [&] { runs.push_back("first"); });
  ExtendsEngineAPI::AddClickListener(button, button, [&] { runs.push_back("beside"); });
  harness.Step();

  harness.Tap(button.object());
  EXPECT_THAT(runs, ElementsAre("scene", "first", "beside"));
  // Three listeners ran, but the click is heard once.
  EXPECT_THAT(TakeSounds(), ElementsAre(Pair("click", 0.5f)));

  // Binding anew removes every listener that code added, the one beside the action as well.
  runs.clear();
  ExtendsEngineAPI::SetClickListener(button, [&] { runs.push_back("second"); });
  harness.Tap(button.object());
  EXPECT_THAT(runs, ElementsAre("scene", "second"));
  EXPECT_THAT(TakeSounds(), ElementsAre(Pair("click", 0.5f)));

  runs.clear();
  // Muting silences the click and leaves the actions running.
  Global::SetSFXMute(true);
  harness.Tap(button.object());
  EXPECT_THAT(runs, ElementsAre("scene", "second"));
  EXPECT_THAT(TakeSounds(), testing::IsEmpty());
}

TEST_F(UiKitTest, AListenerAddedBesideTheActionEndsWithItsOwner) {
  Button& button = AddButton(canvas(), "Button");
  Object& owner = canvas().AddChild("Owner");
  int action = 0;
  int beside = 0;
  ExtendsEngineAPI::SetClickListener(button, [&] { ++action; });
  ExtendsEngineAPI::AddClickListener(button, owner, [&] { ++beside; });
  harness.Step();
  owner.Destroy();
  // A frame passes after the owner is destroyed and before the tap, which must then reach the
  // action alone.
  harness.Step();

  harness.Tap(button.object());
  EXPECT_EQ(action, 1);
  EXPECT_EQ(beside, 0);
}

TEST_F(UiKitTest, ClickStateGreysAButtonOutAndBack) {
  Button& button = AddButton(canvas(), "Button");
  // An empty sprite is enough, since the checks compare its address and not its content.
  const Sprite disabled;
  button.SetDisabledSprite(&disabled);
  Image& image = button.object().Get<Image>();

  ExtendsEngineAPI::SetClickState(button, false);
  EXPECT_FALSE(button.interactable());
  EXPECT_EQ(image.overrideSprite(), &disabled);
  ExtendsEngineAPI::SetClickState(button, true);
  EXPECT_TRUE(button.interactable());
  EXPECT_EQ(image.overrideSprite(), nullptr);

  // Greying alone changes the look: the button still takes clicks, unlike after
  // SetClickState(button, false).
  ExtendsEngineAPI::SetGrayState(button, true);
  EXPECT_TRUE(button.interactable());
  EXPECT_EQ(image.overrideSprite(), &disabled);
}

TEST_F(UiKitTest, TouchOutsideReactsOnlyToAPressBeyondItsRectangle) {
  Object& panel = canvas().AddChild("Panel").SetSize({400, 400});
  int outside = 0;
  panel.Add<TouchOutSide>().onTouchOutside.Add(panel, [&] { ++outside; });
  harness.Step();

  harness.Press(Screen::CENTER);
  harness.Release(Screen::CENTER);
  EXPECT_EQ(outside, 0);
  harness.Press({100, 100});
  // Holding the press for further frames and then releasing it must not count again.
  harness.Step(3);  // held
  harness.Release({100, 100});
  EXPECT_EQ(outside, 1);
}

}  // namespace
}  // namespace game
