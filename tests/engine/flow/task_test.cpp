/*
 * Runs coroutine tasks under the frame loop and checks in which frame they resume, fail or stop.
 * The fixture's `Outer` awaits a task such as `Inner`, and both note their progress with the frame
 * number, so one list shows order and timing at once. A task runs as soon as it is called, up to
 * its first wait, and goes on even if nobody keeps its handle.
 */
#include "engine/flow/task.h"

#include "engine/flow/sequence.h"
#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

class TaskTest : public EngineTest {
 protected:
  void Mark(const std::string& what) {
    calls.push_back(fmt::format("{} at {}", what, Time::frameCount()));
  }
  Task Inner(std::chrono::milliseconds wait, bool fails) {
    if (wait > 0ms) co_await Delay(wait);
    if (fails) throw std::runtime_error("failed");
    Mark("inner");
  }
  Task Outer(Task inner) {
    try {
      co_await inner;
      Mark("outer");
      co_await NextFrame();
      Mark("end");
    } catch (const std::exception& error) {
      Mark(error.what());
    }
  }
};

TEST_F(TaskTest, AWaiterGoesOnInTheFrameItsTaskEnds) {
  Outer(Inner(0ms, false));
  const Task slow = Outer(Inner(100ms, false));
  // At sixty frames a second 100 ms are 6 frames. The waiter resumes in that same frame 6, and its
  // `NextFrame` ends in 7.
  harness.Step(6);
  EXPECT_TRUE(slow.running());
  harness.Step();
  EXPECT_FALSE(slow.running());
  EXPECT_THAT(calls, ElementsAre("inner at 0", "outer at 0", "end at 1", "inner at 6", "outer at 6",
                                 "end at 7"));
}

TEST_F(TaskTest, AnExceptionGoesToTheWaiterOrElseToTheLog) {
  for (const auto wait : {0ms, 50ms}) {
    Outer(Inner(wait, true));
    Inner(wait, true);
  }
  harness.Run(1);
  EXPECT_THAT(calls, ElementsAre("failed at 0", "failed at 3"));
  EXPECT_THAT(harness.log.Take(LogLevel::Exception), ElementsAre("failed", "failed"));
}

TEST_F(TaskTest, AStoppedTaskTakesItsWaiterAlongButNotTheOtherWayRound) {
  Task inner = Inner(100ms, false);
  const Task abandoned = Outer(inner);
  Task outer = Outer(Inner(200ms, false));
  harness.Step();
  // Stopping `inner` ends `abandoned` without a mark, not even from its `catch`. Stopping `outer`
  // leaves its inner task running, which ends after 200 ms, in frame 12.
  inner.Stop();
  outer.Stop();
  harness.Run(1);
  EXPECT_THAT(calls, ElementsAre("inner at 12"));
  EXPECT_FALSE(abandoned.running());
}

TEST_F(TaskTest, AwaitingATaskThatEndedLongAgoStillTellsHow) {
  const Task succeeded = Inner(0ms, false);
  const Task failed = Inner(0ms, true);
  Task stopped = Inner(100ms, false);
  stopped.Stop();
  harness.Step(5);
  for (const Task& task : {succeeded, failed, stopped}) Outer(task);
  harness.Run(1);
  EXPECT_THAT(calls, ElementsAre("inner at 0", "outer at 5", "failed at 5", "end at 6"));
  // Logged once, when it failed with no waiter; the one that awaits it later still gets the
  // exception.
  EXPECT_THAT(harness.log.Take(LogLevel::Exception), ElementsAre("failed"));
}

Task SetActiveAfter(Object& object, Task task, bool active) {
  co_await task;
  object.SetActive(active);
}

TEST_F(TaskTest, ACoverCanAwaitATaskThatThePauseWouldHold) {
  canvas.IgnorePause();
  Application::PauseBehind(canvas);
  SetActiveAfter(canvas, Inner(100ms, false), false);
  harness.Run(1);
  // Deactivating the cover lifts the pause, so this holds only if the inner delay ran on during
  // the pause.
  EXPECT_FALSE(Application::paused());
}

Task KeepActiveWhileRunning(Object& object) {
  const auto deactivate = [](Object* target) { target->SetActive(false); };
  // The deleter deactivates the object and frees nothing. It runs when the coroutine's frame is
  // destroyed, which must happen while the object is still there.
  const std::unique_ptr<Object, decltype(deactivate)> guard(&object);
  co_await Delay(1h);
}

TEST_F(TaskTest, ItsLocalsEndBeforeItsOwnerIsFreed) {
  Object& doomed = canvas.AddChild("Doomed");
  KeepActiveWhileRunning(doomed);
  Sequence(doomed).Call([&] { doomed.Destroy(); });
  KeepActiveWhileRunning(canvas);
  harness.Step(2);
  harness.Quit();  // AddressSanitizer is the judge.
}

}  // namespace
}  // namespace engine
