/*
 * Drives the app-wide overlay services of Global and reads the outcome from the scene's objects
 * and labels, found by path or through Global::instance(). The fixture has already loaded a scene
 * with a Canvas and the Global object, and toasts appear as children of the latter. Animations and
 * loads advance as a test steps or runs the harness, so each is sampled at chosen moments. Tests
 * that load another scene register it first.
 */
#include "game/core/frame/global.h"

#include <gmock/gmock.h>

#include "engine/application.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/core/events/game_event.h"
#include "game/core/frame/loading_panel.h"
#include "game/core/frame/login_failed.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/core/ui/popup.h"
#include "tests/game/core/frame/frame_fixture.h"

namespace game {
namespace {

using namespace engine;

using GlobalTest = FrameTest;

TEST_F(GlobalTest, LoginFailedSplitsTitleFromBodyOnlyAtASingleHash) {
  struct Case {
    const char* message;
    const char* title;
    const char* body;
  };
  // The panel stays open between cases, so each call must overwrite both labels: "#b" has to
  // replace the title "a" with an empty one.
  const Object& panel = global().At("LoginFailed");
  for (const Case& c :
       {Case{"a#b", "a", "b"}, Case{"#b", "", "b"}, Case{"a#", "a", ""},
        Case{"a#b#c", "LOGIN Failed", "a#b#c"}, Case{"abc", "LOGIN Failed", "abc"}}) {
    Global::LoginFailed(c.message);
    EXPECT_TRUE(panel.active());
    EXPECT_EQ(panel.At("Root/Title").Get<Label>().text(), c.title) << c.message;
    EXPECT_EQ(panel.At("Root/Msg").Get<Label>().text(), c.body) << c.message;
  }
}

struct LoadSteps {
  std::vector<std::string> shown;
  // A count and not a flag, so that a callback run twice would show.
  int completions = 0;
};

/// Loads a scene through the panel and notes the percentage shown in each frame until it is done.
LoadSteps LoadAndWatch(test::Harness& harness, const std::string& scene) {
  LoadSteps steps;
  Global::LoadScene(scene, [&] { ++steps.completions; });
  // These references are held across the change of scene. They stay good because the panel hangs
  // under the Global object, which outlives the load.
  const Object& panel = *Scenes::Find(std::string(Global::NAME) + "/LoadingPanel");
  const Label& percent = panel.At("Progress/Text_Progress").Get<Label>();
  // The text is read before the step, so the first entry is what shows before any frame has
  // passed. The limit of 200 ends the loop if the panel does not close.
  for (int frame = 0; frame < 200 && panel.active(); ++frame) {
    steps.shown.push_back(percent.text());
    harness.Step();
  }
  return steps;
}

TEST_F(GlobalTest, SceneLoadFollowsTheEngineThenCountsOnToAHundredOneFrameAPercent) {
  Scenes::Register("Next", [](SceneBuilder& scene) { scene.AddRoot("Next"); });
  const LoadSteps steps = LoadAndWatch(harness, "Next");
  ASSERT_NE(Scenes::Find("Next"), nullptr);
  EXPECT_NE(Scenes::Find(Global::NAME), nullptr);  // it outlives the load
  EXPECT_EQ(steps.completions, 1);

  // The engine builds the scene over two frames and stops at 90% until it enters it.
  const auto at90 = std::find(steps.shown.begin(), steps.shown.end(), "90%");
  ASSERT_NE(at90, steps.shown.end());
  const auto tail = std::vector<std::string>(at90, steps.shown.end());
  std::vector<std::string> expected;
  for (int i = 90; i <= 100; ++i) expected.push_back(std::to_string(i) + "%");
  // How many frames show 90% is left open, so only the last ten entries are compared, with 91% to
  // 100%. A percent that was skipped or held for two frames would shift them.
  EXPECT_THAT(std::vector(tail.end() - 10, tail.end()),
              testing::ElementsAreArray(expected.begin() + 1, expected.end()));
  EXPECT_EQ(steps.shown.front(), "0%");
}

TEST_F(GlobalTest, EveryPercentOfTheCountShowsAsItself) {
  LoadingPanel& panel = *Global::instance()->loadingPanel;
  const Label& percent = *panel.progressText;
  // Many of these fractions have no exact float, and a product that landed just under i would show
  // one percent too few, so the whole range is walked.
  for (int i = 0; i <= 100; ++i) {
    panel.SetProgress(static_cast<float>(i) / 100);
    EXPECT_EQ(percent.text(), std::to_string(i) + "%");
  }
  // Part of a percent is dropped and not rounded up: 90.5 shows as 90.
  panel.SetProgress(0.905f);
  EXPECT_EQ(percent.text(), "90%");
}

TEST_F(GlobalTest, WithoutTheObjectAServiceDoesNothingAndALoadDropsItsCallback) {
  Scenes::Register("Bare", [](SceneBuilder& scene) { scene.AddRoot("Bare"); });
  Scenes::Load("Bare");
  // The object survived the load of "Bare", so it has to be destroyed by hand before instance()
  // can be null.
  Scenes::Find(Global::NAME)->Destroy();
  harness.Step();
  ASSERT_EQ(Global::instance(), nullptr);

  Global::ShowToast("nobody sees this");
  Global::ShowWait();
  Global::PlayClick(1);
  bool completed = false;
  // The load itself still goes ahead, as the Canvas of "Frame" shows. Only the callback is lost.
  Global::LoadScene("Frame", [&] { completed = true; });
  harness.Run(3);
  EXPECT_NE(Scenes::Find("Canvas"), nullptr);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(harness.audio.effects.empty());
}

TEST_F(GlobalTest, ToastsShownTogetherEachRiseAndFadeOnTheirOwn) {
  Global::ShowToast("first");
  Global::ShowToast("second");
  // The toasts remove themselves, and a Ref tests false once its object is gone, which the last
  // loop relies on.
  std::vector<Ref<Object>> toasts;
  for (int i = 0; i < global().childCount(); ++i) {
    if (global().child(i).name() == "Toast") toasts.emplace_back(global().child(i));
  }
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_EQ(toasts[0]->At("Text").Get<Label>().text(), "first");
  EXPECT_EQ(toasts[1]->At("Text").Get<Label>().text(), "second");
  const float y = toasts[0]->localPosition().y;

  // The three runs add up: risen by 100 at 0.5 s, partly faded at 1.5 s, gone by 2.6 s.
  harness.Run(0.5);
  for (const Ref<Object>& toast : toasts) EXPECT_NEAR(toast->localPosition().y, y + 100, 0.01f);
  harness.Run(1);
  for (const Ref<Object>& toast : toasts) {
    EXPECT_GT(toast->Get<CanvasGroup>().alpha(), 0.0f);
    EXPECT_LT(toast->Get<CanvasGroup>().alpha(), 1.0f);
  }
  harness.Run(1.1);
  for (const Ref<Object>& toast : toasts) EXPECT_FALSE(toast);
}

TEST_F(GlobalTest, AToastKeepsClearOfTheControlThatCausedItAndOfItsPopup) {
  struct Case {
    const char* situation;
    Vec2 panel;  // The popup's panel, centred; none when 0.
    // Height of the control in the canvas's coordinates, whatever the panel's position.
    float controlY;
    // Has a say only in cases with a panel. Without one, the root has no size and no overlap is
    // expected.
    bool clearOfPanel;
  };
  const Case cases[] = {
      {"a control where toasts start", {0, 0}, -560, true},
      {"a control elsewhere", {0, 0}, 400, true},
      {"in a popup with room below it", {900, 1400}, -560, true},
      {"in a popup with room above it only", {900, 1500}, -520, true},
      {"in a popup over the whole screen", {1080, 2160}, -560, false},
  };
  float undisturbed = 0;
  for (const Case& c : cases) {
    Object& window = canvas().AddChild("Window").Stretch();
    Object& root = window.AddChild("Root").SetSize(c.panel);
    if (c.panel.x > 0) {
      // Moved down by 290, the panel 1500 high spans -1040 to 460, which shifts the free room to
      // above it.
      root.SetLocalPosition({0, c.panel.y == 1500 ? -290 : 0});
      window.Add<Popup>();
    }
    Object& control = root.AddChild("Button").SetSize({300, 100});
    // Set through world space after the root was moved, so the shift of the panel does not carry
    // the control along.
    control.SetWorldPosition(canvas().LocalToWorld() * Vec2(0, c.controlY));
    control.Add<Image>(Color{});
    ExtendsEngineAPI::SetClickListener(control.Add<Button>(), [] { Global::ShowToast("no"); });
    harness.Step();
    // The toast has to come from a tap, because its place depends on the control that caused it.
    harness.Tap(control);
    ASSERT_NE(global().Find("Toast"), nullptr) << c.situation;
    Object& toast = global().At("Toast");
    // Where it stands now and once it has risen.
    const auto rect = [](const Object& object) {
      // Toast and control hang under different roots, so each rect goes through world space into
      // canvas units before they are compared.
      return canvas().LocalToWorld().Inverse().Bounds(object.LocalToWorld().Bounds(object.rect()));
    };
    const auto overlaps = [](const Rect& a, const Rect& b) { return !a.Intersection(b).empty(); };
    const Rect start = rect(toast);
    harness.Run(0.6);
    const Rect risen = rect(toast);
    // The toast moves upwards, so its first lower corner and its last upper corner enclose all it
    // passes over.
    const Rect swept{start.min, risen.max};
    const Rect screen = canvas().rect();
    EXPECT_FALSE(overlaps(swept, rect(control))) << c.situation;
    // An equality, so the panel over the whole screen must be overlapped: with nowhere clear to
    // go, the toast still appears.
    EXPECT_EQ(overlaps(swept, rect(root)), !c.clearOfPanel && c.panel.x > 0) << c.situation;
    EXPECT_GE(swept.min.y, screen.min.y) << c.situation;
    EXPECT_LE(swept.max.y, screen.max.y) << c.situation;
    // Holds for the second case alone, where the control at 400 is out of the way and no popup is
    // open.
    if (c.controlY > 0 && c.panel.x == 0) undisturbed = start.center().y;
    // Removed by hand, or the next case could find this toast in place of its own.
    toast.Destroy();
    window.Destroy();
    harness.Step();
  }
  // A toast that covers nothing in use stands where toasts always start.
  Global::ShowToast("no");
  EXPECT_EQ(global().At("Toast").localPosition().y, undisturbed);
}

TEST_F(GlobalTest, PromptErrorShowsOnlyCodesWithAText) {
  // The code without a text goes first, since a toast raised by 1001 would still be there to be
  // found.
  Global::PromptError(1203);
  EXPECT_EQ(global().Find("Toast"), nullptr);
  Global::PromptError(1001);
  ASSERT_NE(global().Find("Toast"), nullptr);
  EXPECT_EQ(global().At("Toast/Text").Get<Label>().text(), "Need more gold");
}

TEST_F(GlobalTest, SpinnerTurnsOncePerSecondUntilHidden) {
  Object& spinner = *Global::instance()->wait;
  Global::ShowWait();
  EXPECT_TRUE(spinner.parent()->active());
  harness.Run(0.25);
  // A quarter of a second at 360 degrees a second gives 90. After 1.25 s the angle is 450 or
  // already wrapped, hence the fmod below.
  EXPECT_NEAR(spinner.rotation(), 90, 1);
  harness.Run(1);
  EXPECT_NEAR(std::fmod(spinner.rotation(), 360.0f), 90, 1);
  Global::HideWait();
  EXPECT_FALSE(spinner.parent()->active());
  const float stopped = spinner.rotation();
  harness.Run(0.5);
  EXPECT_EQ(spinner.rotation(), stopped);
}

TEST_F(GlobalTest, TipRisesFadesAndAnotherCutsItShort) {
  Label& tip = *Global::instance()->tips;
  Object& root = *tip.object().parent();
  Global::ShowTips("Max Merge LV", {540, 800});
  EXPECT_TRUE(root.active());
  EXPECT_EQ(tip.text(), "Max Merge LV");
  harness.Run(1.5);
  EXPECT_LT(tip.alpha(), 1.0f);

  // Called while the first tip is fading: the second starts again at full opacity and at the given
  // height, and its time counts from here.
  Global::ShowTips("again", {540, 800});
  EXPECT_EQ(tip.alpha(), 1.0f);
  EXPECT_NEAR(root.worldPosition().y, 800, 0.01f);
  harness.Run(2.1);
  EXPECT_FALSE(root.active());
}

TEST_F(GlobalTest, MuteSettingsPersistAndSettingMusicAlwaysRaisesItsEvent) {
  int musicEvents = 0;
  // The listener is a plain function pointer, so its lambda can capture nothing and reaches the
  // local count through this static pointer.
  static int* counter = nullptr;
  counter = &musicEvents;
  const EventListener listener = +[] { ++*counter; };
  GameEvent::On(GameEvent::MUSIC_CHANGED, listener);

  EXPECT_FALSE(Global::MusicMute());
  Global::SetMusicMute(false);
  Global::SetMusicMute(false);
  // Both calls set the value that already held, and each still raised the event. The first was
  // also enough to write the key.
  EXPECT_EQ(musicEvents, 2);
  EXPECT_TRUE(Application::preferences().HasKey("MusicMute"));
  Global::SetMusicMute(true);
  Global::SetSFXMute(true);
  // Taken off before the relaunch and before musicEvents goes out of scope, since counter points
  // at that local.
  GameEvent::Off(GameEvent::MUSIC_CHANGED, listener);

  harness.Launch();  // the settings are read afresh from the preferences
  EXPECT_TRUE(Global::MusicMute());
  EXPECT_TRUE(Global::SFXMute());
  EXPECT_EQ(Application::preferences().GetInt("SFXMute"), 1);
}

}  // namespace
}  // namespace game
