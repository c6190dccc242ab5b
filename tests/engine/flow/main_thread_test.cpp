#include "engine/flow/main_thread.h"

#include <chrono>
#include <thread>

#include "engine/ui/button.h"
#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A thread that answers a tap, quick or slow as a busy machine makes it: its answer lands in the
// frame after the tap, never in the tap's own frame and never later.
TEST_F(EngineTest, AThreadsAnswerToATapLandsInTheNextFrame) {
  int frame = 0;
  int answeredIn = 0;
  std::jthread worker;
  std::chrono::milliseconds delay{};
  canvas.Add<Button>().onClick.Add(canvas, [&] {
    MainThread::Owe();
    worker = std::jthread([&, delay, owner = Ref<const Tracked>(canvas)] {
      std::this_thread::sleep_for(delay);
      MainThread::Post(owner, [&] { answeredIn = frame; });
      MainThread::Settled();
    });
    // A quick thread has answered before the queue of this frame is run.
    if (delay == 0ms) std::this_thread::sleep_for(20ms);
  });
  harness.Step();

  for (const auto wait : {0ms, 200ms}) {
    delay = wait;
    answeredIn = 0;
    harness.Press({540, 1080});
    frame = 1;
    harness.Release({540, 1080});
    frame = 2;
    harness.Step();
    EXPECT_EQ(answeredIn, 2) << wait.count() << " ms";
    worker.join();
  }
}

}  // namespace
}  // namespace engine
