/*
 * Checks Timer in two ways: stepped by hand, where elapsed time and results are exact, and
 * registered through Timer::Call, where the harness's frame loop steps it. The callback's return
 * value says whether the timer goes on.
 */
#include "game/core/time/timer.h"

#include <gmock/gmock.h>

#include "engine/application.h"
#include "engine/scene/scenes.h"
#include "tests/support/harness.h"

namespace game {
namespace {

TEST(TimerTest, CallsOncePerCrossedIntervalAndCarriesTheRemainder) {
  int calls = 0;
  Timer timer([&] { return ++calls, true; }, 1200);
  EXPECT_TRUE(timer.Step(1199));
  EXPECT_EQ(calls, 0);
  // 1199 + 2 = 1201 crosses the interval of 1200 once and leaves 1.
  EXPECT_TRUE(timer.Step(2));
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(timer.elapsed(), 1);
  // Three intervals at once give one call a frame until they are worked off.
  timer.Step(3600);
  // The timer stood at 1, so the step made it 3601. Each step takes off one interval, even a step
  // of 0: 2401, 1201, 1, which makes three more calls.
  timer.Step(0);
  timer.Step(0);
  EXPECT_EQ(calls, 4);
  timer.Step(0);
  EXPECT_EQ(calls, 4);
  EXPECT_FLOAT_EQ(timer.elapsed(), 1);
}

TEST(TimerTest, ResultOfTheCallDecidesWhetherItGoesOn) {
  int calls = 0;
  // The callback needs the timer that it is passed to, so the pointer is filled in once that timer
  // exists.
  Timer* self = nullptr;
  Timer overridden(
      [&] {
        self->Stop();
        return ++calls, true;
      },
      1);
  self = &overridden;
  overridden.Step(1);
  EXPECT_TRUE(overridden.active());  // a stop from inside the call gives way to its result

  Timer stopping([&] { return ++calls, false; }, 1);
  EXPECT_FALSE(stopping.Step(1));
  EXPECT_FALSE(stopping.Step(1));
  // One call from the first timer and one from the second: a step after the end returns false
  // without calling.
  EXPECT_EQ(calls, 2);
}

TEST(TimerTest, FrameLoopRunsRegisteredTimersUntilTheyEnd) {
  test::Harness harness;
  int ticks = 0;
  int stoppedTicks = 0;
  int lastTicks = 0;
  const std::shared_ptr<Timer> ticking = Timer::Call([&] { return ++ticks, true; }, 0.5f);
  // Held weakly, so that expiry shows when the frame loop has dropped its own reference.
  std::weak_ptr<Timer> stopped = Timer::Call([&] { return ++stoppedTicks, true; }, 0.5f);
  std::weak_ptr<Timer> last = Timer::Call([&] { return ++lastTicks, lastTicks < 2; }, 0.5f);
  stopped.lock()->Stop();

  // The extra hundredth keeps the fourth tick, due at 2.0, clear of rounding in the summed frame
  // times.
  harness.Run(2.01);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(stoppedTicks, 0);
  EXPECT_EQ(lastTicks, 2);
  // The frame loop lets go of what has ended; the creator's reference plays no part.
  EXPECT_TRUE(stopped.expired());
  EXPECT_TRUE(last.expired());

  ticking->Stop();
  harness.Run(1);
  EXPECT_EQ(ticks, 4);
}

TEST(TimerTest, StandsStillWhileTheAppIsPaused) {
  test::Harness harness;
  int ticks = 0;
  const std::shared_ptr<Timer> timer = Timer::Call([&] { return ++ticks, true; }, 1);
  harness.Run(0.51);
  engine::Object& cover = engine::Scenes::AddRoot("Cover");
  engine::Application::PauseBehind(cover);
  harness.Run(5);
  EXPECT_EQ(ticks, 0);
  EXPECT_NEAR(timer->elapsed(), 0.5f, 0.02f);

  cover.Destroy();
  // 0.51 before the pause and 0.51 after it pass the interval of 1 together; neither would alone.
  harness.Run(0.51);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace game
