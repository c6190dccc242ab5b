#include "engine/flow/invoke.h"

#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

TEST_F(EngineTest, DelayedAndRepeatingCallsComeInTheirFrames) {
  std::vector<int64_t> once;
  std::vector<int64_t> repeated;
  const Invocation single = Invoke(canvas, 0.1f, [&] { once.push_back(Time::frameCount()); });
  Invocation repeating;
  repeating = InvokeRepeating(canvas, 0, 0.025f, [&] {
    repeated.push_back(Time::frameCount());
    if (repeated.size() == 5) repeating.Cancel();
  });
  // One that is planned during a frame does not count the time that led up to that frame.
  Invoke(canvas, 0.1f, [&] { Invoke(canvas, 0.1f, [&] { once.push_back(Time::frameCount()); }); });
  Invoke(canvas, 0.1f, Note("cancelled")).Cancel();
  canvas.SetActive(false);

  EXPECT_TRUE(single.pending());
  harness.Run(1);

  EXPECT_THAT(once, ElementsAre(6, 12));
  EXPECT_THAT(repeated, ElementsAre(1, 2, 3, 5, 6));
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_FALSE(single.pending());
}

}  // namespace
}  // namespace engine
