/*
 * Builds the systems of a run, steps them once a frame in a fixed order and takes them down again.
 * Step handles input and queued work, runs the scene and the schedules, builds the GUI, frees
 * destroyed objects and arranges the view, which Draw then shows. Changes of the window's state go
 * through UpdateAppState, which tells the stage only when the resulting pause or focus differs.
 */
#include "engine/engine.h"

#include <utility>

#include "engine/anim/rig_player.h"
#include "engine/application.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/run_static.h"
#include "engine/draw/renderer.h"
#include "engine/flow/delayed_call.h"
#include "engine/flow/main_thread.h"
#include "engine/flow/routine.h"
#include "engine/flow/tween.h"
#include "engine/input/input.h"
#include "engine/net/http_client.h"
#include "engine/scene/scenes.h"
#include "engine/scene/stage.h"
#include "engine/scene/view.h"
#include "engine/storage/preferences.h"
#include "engine/text/fonts.h"
#include "engine/ui/gui.h"

namespace engine {
namespace {

constexpr double PREFERENCES_INTERVAL = 1;

}  // namespace

// Members are built in this order and destroyed in reverse, so what a later system uses of an
// earlier one is there for its whole life.
struct Engine::Run {
  explicit Run(const EngineSetup& setup)
      : application(setup.dataDir, setup.host),
        time(setup.wallClock),
        assets(setup.assetRoot),
        fonts(setup.assetRoot / "Assets" / "Fonts"),
        audio(setup.audio) {}

  Application application;
  Time time;
  Assets assets;
  Fonts fonts;
  Audio audio;
  Random random;
  Stage stage;
  Scenes scenes;
  View view;
  Input input;
  Gui gui;
  detail::Schedule<detail::DelayedCall> calls;
  detail::Schedule<detail::Routine> tasks;
  detail::Schedule<detail::Tween> tweens;
  detail::Schedule<RigPlayer::Ticker> animation;

  bool minimized = false;
  bool windowFocused = true;
  bool appFocused = true;
  double preferencesSavedAt = 0;
};

Engine::Engine(const EngineSetup& setup) : run_(std::make_unique<Run>(setup)) {}

Engine::~Engine() {
  run_->stage.AnnounceQuit();
  run_->stage.DestroyEverything();
  // Pending work is cancelled after the objects are destroyed but before their memory is freed,
  // because a task's locals may still refer to their owner.
  run_->tasks.CancelAll();
  run_->calls.CancelAll();
  run_->tweens.CancelAll();
  run_->stage.FreeDestroyed();
  detail::ResetRunStatics();
  MainThread::DropQueued();
  // The device came in through the setup and the log is global, so neither may carry this run's
  // state into what follows.
  run_->audio.device.SetPaused(false);
  Log::SetEnabled(true);
}

void Engine::QueueInput(const PointerInput& input) { run_->input.Queue(input); }

void Engine::SetMinimized(bool minimized) {
  run_->minimized = minimized;
  UpdateAppState();
}

void Engine::SetFocused(bool focused) {
  run_->windowFocused = focused;
  UpdateAppState();
}

void Engine::Step(double elapsed) {
  Run& run = *run_;
  MainThread::TakeQueued();
  UpdateAppState();
  run.time.BeginFrame(elapsed);
  run.stage.PrefetchShown();

  run.input.Dispatch();
  MainThread::RunQueued();
  Application::http().Poll();
  // Whatever the steps above created gets started before its first frame.
  run.stage.StartPending();
  run.stage.RunFrame();
  run.calls.Step();
  run.tasks.Step();
  run.tweens.Step();
  run.animation.Step();
  // Once more, so that nothing is drawn before it has started.
  run.stage.StartPending();
  run.gui.BeginFrame();
  run.stage.DrawGui(run.gui);
  run.gui.EndFrame();
  // A task's locals end while the memory of its owner is still there.
  while (run.tasks.Sweep()) continue;
  run.stage.FreeDestroyed();
  View::Arrange(run.stage.top());

  // After a save at 12.4 seconds, the next one here comes with the first frame at 13.4 or later. A
  // change of pause saves as well, without moving this timer.
  if (Time::realTime() >= run.preferencesSavedAt + PREFERENCES_INTERVAL) {
    run.preferencesSavedAt = Time::realTime();
    Application::preferences().Save();
  }
}

void Engine::Draw(Renderer& renderer) {
  // The renderer's BeginFrame is an argument, so it has finished before the view draws its first
  // quad.
  run_->view.Draw(renderer, renderer.BeginFrame());
  // Comes after the view, when the texture cache's used marks cover all that the view drew.
  run_->assets.Maintain(renderer.textures());
  renderer.EndFrame();
}

void Engine::UpdateAppState() {
  Run& run = *run_;
  const bool pauseChanged = run.application.UpdatePause(run.minimized);
  const bool paused = Application::paused();
  // A paused application counts as unfocused even if its window has the focus. Minimising a
  // focused window therefore announces the lost focus and then the pause; restoring it announces
  // the end of the pause and then the focus.
  const bool focused = run.windowFocused && !paused;
  const bool focusChanged = std::exchange(run.appFocused, focused) != focused;

  // As on a phone, the focus goes before a pause and comes back after it.
  if (focusChanged && !focused) run.stage.AnnounceFocus(false);
  if (pauseChanged) {
    run.input.CancelPresses();
    run.audio.device.SetPaused(paused);
    run.stage.AnnouncePause(paused);
    Application::preferences().Save();
  }
  if (focusChanged && focused) run.stage.AnnounceFocus(true);
}

}  // namespace engine
