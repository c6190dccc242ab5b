#include "engine/flow/task.h"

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
  inner.Stop();
  outer.Stop();
  harness.Run(1);
  EXPECT_THAT(calls, ElementsAre("inner at 12"));
  EXPECT_FALSE(abandoned.running());
}

}  // namespace
}  // namespace engine
