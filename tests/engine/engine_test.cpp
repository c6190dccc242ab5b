/*
 * Checks the engine as a whole: the order of stages in a frame, the clock, a new launch, stored
 * preferences, and pausing by the window or by a covering canvas. Most tests hang callbacks on the
 * fixture's canvas, clear the notes made during the setup, step the harness and compare the list
 * of calls. Delays are counted in frames of 1/60 s, so 0.1 s is 6 steps.
 */
#include "engine/engine.h"

#include <thread>

#include "engine/core/random.h"
#include "engine/core/run_static.h"
#include "engine/flow/invoke.h"
#include "engine/flow/main_thread.h"
#include "engine/flow/sequence.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

// The callback is taken by value because it has to live in the coroutine across the wait. The body
// does not read the first parameter, but the test with the cover expects the task to wait while
// that object is paused.
Task CallNextFrame(const Tracked&, std::function<void()> callback) {
  co_await NextFrame();
  callback();
}

TEST_F(EngineTest, AFrameRunsItsStagesInOrderAndGoesOnAfterExceptions) {
  const auto failing = [&](std::string stage) {
    return [this, stage] {
      calls.push_back(stage);
      throw std::runtime_error(stage);
    };
  };
  canvas.Add<Button>().onClick.Add(canvas, failing("input"));
  harness.Press(Screen::CENTER);
  Sequence(canvas).Call(failing("tween"));
  CallNextFrame(canvas, failing("task"));
  Invoke(canvas, 0, failing("call"));
  canvas.Add<Probe>(calls).react = [](auto) { throw std::runtime_error("component"); };
  // The thread is joined here, so its post is already queued when the frame under test begins.
  std::thread(MainThread::Post, Ref<const Tracked>(canvas), failing("queue")).join();
  calls.clear();

  // The stages were set up in another order than the one expected below, so the order must come
  // from the frame itself.
  harness.Release(Screen::CENTER);

  EXPECT_THAT(calls, ElementsAre("input", "queue", "Canvas started", "Canvas frame", "call", "task",
                                 "tween"));
  EXPECT_THAT(harness.log.Take(LogLevel::Exception),
              ElementsAre("input", "queue", "component", "component", "call", "task", "tween"));
  // The probe is still to be told of its removal, and must not throw then.
  canvas.Get<Probe>().react = nullptr;
}

TEST_F(EngineTest, AStallIsNotPlayedBackAsOneLeap) {
  harness.engine().Step(5);
  // Game time is capped while real time takes the full 5 seconds.
  EXPECT_EQ(Time::deltaTime(), Time::MAX_DELTA);
  EXPECT_EQ(Time::realTime(), 5);
}

TEST_F(EngineTest, ANewRunKeepsTheStoredDataAndNothingElse) {
  static RunStatic<int> counter;
  *counter = 7;
  const Ref<Object> oldCanvas = canvas;
  const float firstDraw = Random::Value();
  Invoke(Application::run(), 0, Note("call"));
  MainThread::Post(Application::run(), Note("queue"));
  // Each callback overwrites the value, so finding "removed" later proves that preferences are
  // saved after the last component has gone.
  canvas.Add<Probe>(calls).react = [](std::string_view callback) {
    Application::preferences().SetString("last", callback);
  };
  calls.clear();

  // Ends the old run with its objects, so `canvas` must not be used from here on.
  harness.Launch();
  harness.Step();

  EXPECT_THAT(calls, ElementsAre("Canvas quit", "Canvas hidden", "Canvas removed"));
  EXPECT_EQ(Application::preferences().GetString("last"), "removed");
  EXPECT_EQ(*counter, 0);
  EXPECT_FALSE(oldCanvas);
  EXPECT_EQ(Random::Value(), firstDraw);
}

TEST_F(EngineTest, PreferencesReachTheDiskWithoutACleanExit) {
  // A fresh `Preferences` reads the file itself, not the values the engine holds in memory.
  const auto onDisk = [&] { return Preferences(harness.dataDir / "preferences.json").GetInt("n"); };
  Application::preferences().SetInt("n", 1);
  harness.Run(1.1);
  EXPECT_EQ(onDisk(), 1);

  Application::preferences().SetInt("n", 2);
  harness.engine().SetMinimized(true);
  EXPECT_EQ(onDisk(), 2);
}

TEST_F(EngineTest, MinimisingPausesTheAppAndItsSound) {
  canvas.Add<Probe>(calls);
  calls.clear();
  harness.engine().SetMinimized(true);
  EXPECT_TRUE(harness.audio.paused);
  // Minimising has already taken the focus away, so this adds no second "unfocused".
  harness.engine().SetFocused(false);
  harness.engine().SetMinimized(false);
  harness.engine().SetFocused(true);
  EXPECT_FALSE(harness.audio.paused);
  EXPECT_THAT(calls,
              ElementsAre("Canvas unfocused", "Canvas paused", "Canvas resumed", "Canvas focused"));
}

TEST_F(EngineTest, BehindACoverOnlyTheCoverRuns) {
  canvas.Add<Button>().onClick.Add(canvas, Note("game clicked"));
  canvas.Add<Probe>(calls);
  // Pressed before the cover appears and released behind it: this must not count as a click.
  harness.Press({100, 100});
  Invoke(canvas, 0.1f, Note("game call"));
  Sequence(canvas).Wait(0.1f).Call(Note("game tween"));
  CallNextFrame(canvas, Note("game task"));

  Object& cover = AddCanvas("Cover", 1);
  cover.IgnorePause();
  Object& close = AddAt(cover, "Close", {{900, 2000}, {1000, 2100}});
  close.Add<Button>().onClick.Add(cover, [&] { cover.Destroy(); });
  Invoke(close, 0.5f, Note("cover call"));
  Application::PauseBehind(cover);
  calls.clear();

  harness.Run(1);
  harness.Release({100, 100});
  harness.Tap({100, 100});
  harness.Tap(close);
  EXPECT_THAT(TakeCalls(), ElementsAre("Canvas unfocused", "Canvas paused", "cover call"));

  // The cover went during the last tap; the canvas resumes in the next frame.
  harness.Step();
  EXPECT_THAT(TakeCalls(),
              ElementsAre("Canvas resumed", "Canvas focused", "Canvas frame", "game task"));
  canvas.Get<Probe>().SetEnabled(false);
  // With the step before, this makes 6 frames, the full 0.1 s. The second spent behind the cover
  // did not count towards either delay.
  harness.Step(5);
  EXPECT_THAT(calls, ElementsAre("Canvas hidden", "game call", "game tween"));
}

TEST_F(EngineTest, OnlyWebAddressesAreOpened) {
  for (const char* url : {"https://example.com/privacy", "file:///etc/passwd", "--help", ""}) {
    Application::OpenUrl(url);
  }
  EXPECT_THAT(harness.host.openedUrls, ElementsAre("https://example.com/privacy"));
  // One of the four texts is opened; each of the other three leaves an error.
  EXPECT_EQ(harness.log.Take(LogLevel::Error).size(), 3);
}

}  // namespace
}  // namespace engine
