/*
 * Drives an engine frame by frame on a fake clock, so a test's seconds cost only the work of their
 * frames. Pointer input, `Run` and `RunUntil` all lead to `Step`, which waits for outside work,
 * moves the clock and then steps the engine. After `Quit`, `engine()` throws until the next
 * `Launch`.
 */
#include "tests/support/harness.h"

#include <cmath>

#include "engine/flow/main_thread.h"
#include "engine/input/input.h"
#include "engine/net/http_client.h"

namespace test {

using namespace engine;
using Kind = PointerInput::Kind;

namespace {

// Rounds to the nearest frame: 0.02 seconds is 1.2 frames and gives 1, while 0.008 gives none.
int FramesIn(double seconds) { return static_cast<int>(std::lround(seconds / Harness::FRAME)); }

}  // namespace

std::filesystem::path BuildFolder() { return BUILD_FOLDER; }

std::filesystem::path FixtureFolder() { return BuildFolder() / "tests" / "fixture"; }

Harness::Harness(std::filesystem::path assetRoot, std::function<void()> boot)
    : assetRoot_(std::move(assetRoot)), boot_(std::move(boot)) {
  Launch();
}

void Harness::Launch() { Launch(dataDir.path()); }

void Harness::Launch(const std::filesystem::path& folder) {
  Quit();
  engine_.emplace(EngineSetup{assetRoot_, folder, clock, host, audio});
  // The new engine is already in `engine_`, so `boot_` can work on it.
  if (boot_) boot_();
}

void Harness::Quit() { engine_.reset(); }

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // A thread that answers the app may be slow on a busy machine; it never gets a frame ahead
    // or behind for that. The limit keeps a thread that hangs from hanging the test.
    MainThread::WaitForOwed(std::chrono::seconds(5));
    if (waitsForServers) Application::http().WaitForReplies();
    // The clock moves first, so that the engine sees this frame's time during the frame.
    clock.now += FRAME;
    engine().Step(FRAME);
  }
}

void Harness::Run(double seconds) { Step(FramesIn(seconds)); }

bool Harness::RunUntil(const std::function<bool()>& done, double seconds) {
  // The condition is asked before the first frame and again after the last. One that already holds
  // takes no frame, and a limit of two frames gives three checks.
  for (int left = FramesIn(seconds); !done(); --left) {
    if (left <= 0) return false;
    Step();
  }
  return true;
}

void Harness::Press(Vec2 point, int pointerId) { Send({Kind::Down, pointerId, point}); }
void Harness::Move(Vec2 point, int pointerId) { Send({Kind::Move, pointerId, point}); }
void Harness::Release(Vec2 point, int pointerId) { Send({Kind::Up, pointerId, point}); }
void Harness::Wheel(Vec2 point, float notches) { Send({Kind::Wheel, 0, point, notches}); }

void Harness::Tap(Vec2 point) {
  Press(point);
  Release(point);
}

void Harness::Tap(const Object& object) { Tap(object.LocalToWorld() * object.rect().center()); }

void Harness::Drag(Vec2 from, Vec2 to, int frames) {
  Press(from);
  // Starts at 1, because the press already stands at `from`, and ends exactly on `to`. With 4
  // frames the moves come at 1/4, 1/2, 3/4 and 1, and press and release make it 6 frames in all.
  for (int i = 1; i <= frames; ++i) Move(glm::mix(from, to, static_cast<float>(i) / frames));
  Release(to);
}

Picture Harness::Screenshot(glm::ivec2 size) {
  Renderer renderer(size);
  engine().Draw(renderer);
  return renderer.ReadPixels();
}

void Harness::Send(const PointerInput& input) {
  engine().QueueInput(input);
  Step();
}

}  // namespace test
