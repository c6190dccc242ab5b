#pragma once

#include <coroutine>
#include <memory>

#include "engine/flow/schedule.h"
#include "engine/flow/task.h"

namespace engine::detail {

/// The job behind a `Task`. It owns the coroutine.
class Routine : public Job {
 public:
  ~Routine() override { Reset(); }

  void Step();
  void Reset();

  /// While the app is paused, a task also runs for the sake of one that awaits it.
  bool runnable() const { return Job::runnable() || (running() && waiter_ && waiter_->runnable()); }
  bool finished() const { return outcome->finished; }
  void WaitFor(double seconds);
  void WaitFor(Routine& other);

  std::coroutine_handle<> coroutine;
  std::shared_ptr<Outcome> outcome;

 private:
  void Resume();

  double remaining_ = 0;
  bool awaitsTask_ = false;
  Ref<Routine> awaited_;
  Ref<Routine> waiter_;
};

}  // namespace engine::detail
