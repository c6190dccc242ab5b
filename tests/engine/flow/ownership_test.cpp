// Whatever the frame loop runs for an owner ends with it. Each callback here writes to its owner,
// so under AddressSanitizer a late one is reported even if it should go uncounted.

#include "engine/anim/skeleton.h"
#include "engine/flow/invoke.h"
#include "engine/flow/main_thread.h"
#include "engine/flow/sequence.h"
#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

struct Worker : Component {
  void Work() {
    // Written before `onWork`, which may destroy this worker; after that call no member may be
    // touched.
    ++ownCount;
    onWork();
  }
  Task WorkEachFrame() {
    // Lives in the coroutine's frame across the waits of an endless loop, so only destroying the
    // suspended task frees it.
    const std::vector<int> leakedUnlessTheTaskIsDestroyed(100);
    for (;;) {
      co_await NextFrame();
      Work();
    }
  }
  Task WorkAfter(Task other) {
    co_await other;
    Work();
  }
  void WorkThroughTheQueue() {
    MainThread::Post(*this, [this] {
      // Posts the next round first, because `Work` may destroy the worker. A third call that ends
      // its owner therefore leaves one action already queued, which must not run.
      WorkThroughTheQueue();
      Work();
    });
  }

  int ownCount = 0;
  std::function<void()> onWork;
};

Task Pause(int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
}

const std::pair<const char*, void (*)(Worker&)> KINDS_OF_WORK[] = {
    {"tween", [](Worker& w) { Sequence(w).Animate(9, [&](float) { w.Work(); }); }},
    {"steps of one frame",
     [](Worker& w) {
       Sequence loop(w);
       // The five calls take no time and fall into one frame. If the third ends the worker, the
       // fourth and fifth must be dropped within that same frame.
       for (int i = 0; i < 5; ++i) loop.Call([&] { w.Work(); });
       loop.Wait(0.01f).Loop();
     }},
    {"task", [](Worker& w) { w.WorkEachFrame(); }},
    {"awaiting tasks",
     [](Worker& w) {
       for (int i = 1; i < 30; ++i) w.WorkAfter(Pause(i));
     }},
    {"repeating call", [](Worker& w) { InvokeRepeating(w, 0, 0, [&] { w.Work(); }); }},
    {"delayed calls",
     [](Worker& w) {
       // Delays 5 ms apart are denser than frames of about 17 ms, so several calls fall due
       // together.
       for (int i = 0; i < 60; ++i) Invoke(w, 0.005f * i, [&] { w.Work(); });
     }},
    {"queued action", [](Worker& w) { w.WorkThroughTheQueue(); }},
    {"listener",
     [](Worker& w) {
       // The figure has its own root, so ending the worker, its object or its parent leaves the
       // event alive, and the listeners must go by their owner `w`.
       auto& figure =
           Scenes::AddRoot("").Add<Skeleton>(Assets::GetRig("Assets/Res/Rigs/Puppet.json"));
       figure.SetTimeScale(30);
       figure.Play("rest", true);
       for (int i = 0; i < 5; ++i) figure.onComplete.Add(w, [&](auto) { w.Work(); });
     }},
};

const std::pair<const char*, void (*)(Worker&)> WAYS_TO_END[] = {
    {"component", [](Worker& w) { w.Destroy(); }},
    {"object", [](Worker& w) { w.object().Destroy(); }},
    {"parent", [](Worker& w) { w.object().root().Destroy(); }},
    {"scene", [](Worker&) { Scenes::Load("Empty"); }},
};

TEST_F(EngineTest, AnOwnerDestroyedInTheMiddleOfItsWorkGetsNoLaterCall) {
  Scenes::Register("Empty", [](SceneBuilder&) {});
  for (const auto& work : KINDS_OF_WORK) {
    for (const auto& end : WAYS_TO_END) {
      for (const bool fromItsOwnCallback : {true, false}) {
        SCOPED_TRACE(fmt::format("{}, {}, {}", work.first, end.first, fromItsOwnCallback));
        const Ref<Worker> worker = Scenes::AddRoot("Parent").AddChild("Object").Add<Worker>();
        int count = 0;
        worker->onWork = [&] {
          if (++count == 3 && fromItsOwnCallback) end.second(*worker);
        };
        work.second(*worker);
        ASSERT_TRUE(harness.RunUntil([&] { return count >= 3; }, 1));
        // Ended from outside, the worker may already have run past 3, as with five calls in one
        // frame, so the count is taken before the end.
        const int countAtEnd = fromItsOwnCallback ? 3 : count;
        if (!fromItsOwnCallback) end.second(*worker);

        harness.Run(1);
        EXPECT_FALSE(worker);
        EXPECT_EQ(count, countAtEnd);
      }
    }
  }
}

}  // namespace
}  // namespace engine
