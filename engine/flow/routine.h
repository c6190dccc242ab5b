#pragma once

#include <coroutine>
#include <exception>

#include "engine/flow/schedule.h"

namespace engine::detail {

/// The job behind a `Task`. It owns the coroutine.
class Routine : public Job {
 public:
  ~Routine() override { Reset(); }

  void Step();
  void Reset();

  bool finished() const { return coroutine.done(); }
  void WaitFor(double seconds);
  void WaitFor(Routine& other);

  std::coroutine_handle<> coroutine;
  /// What the coroutine ended with, until the task that awaits it takes it.
  std::exception_ptr error;

 private:
  void Resume();

  double remaining_ = 0;
  bool awaitsTask_ = false;
  Ref<Routine> awaited_;
  Ref<Routine> waiter_;
};

}  // namespace engine::detail
