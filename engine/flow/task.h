#pragma once

#include <chrono>
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>

#include "engine/core/ref.h"

namespace engine {

namespace detail {

class Routine;

/// How a task ended. It lasts as long as any `Task` for it, which may be awaited much later.
struct Outcome {
  bool finished = false;
  std::exception_ptr error;
  bool errorSeen = false;
};

}  // namespace detail

/// A coroutine that the frame loop resumes. It starts at once and runs on when its `Task` is
/// dropped.
///
/// Its owner is its first parameter, `this` for a member function, when that is `Tracked`; it is
/// never resumed once the owner is gone. Any other coroutine belongs to the run. Take the other
/// parameters by value, and never make a lambda a coroutine: it would have no owner.
///
/// Awaiting a task passes its exception on; one that nobody awaits yet is logged. A task that is
/// stopped, or loses its owner, takes the one that awaits it along.
class Task {
 public:
  class promise_type {
   public:
    promise_type();
    // Not std::derived_from: for `this`, g++ 12 deduces Owner as a reference.
    template <std::convertible_to<const Tracked&> Owner, class... Args>
    explicit promise_type(const Owner& owner, const Args&...) : routine_(Start(owner)) {}

    Task get_return_object();
    std::suspend_never initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept;
    void return_void() const {}
    void unhandled_exception() const;

    detail::Routine& routine() const { return routine_; }

   private:
    static detail::Routine& Start(const Tracked& owner);

    // The routine owns the coroutine that this promise is part of.
    detail::Routine& routine_;
  };
  using Coroutine = std::coroutine_handle<promise_type>;

  Task() = default;

  bool running() const;
  /// Ends the task where it waits. A task that stops itself goes on until its next wait.
  void Stop();

  bool await_ready() const;
  void await_suspend(Coroutine waiter) const;
  void await_resume() const;

 private:
  Ref<detail::Routine> routine_;
  std::shared_ptr<detail::Outcome> outcome_;
};

/// `co_await Delay(80ms)` waits for that much frame time, and at least until the next frame.
class Delay {
 public:
  explicit Delay(std::chrono::duration<double> duration) : seconds_(duration.count()) {}

  bool await_ready() const { return false; }
  void await_suspend(Task::Coroutine coroutine) const;
  void await_resume() const {}

 private:
  double seconds_;
};

/// `co_await NextFrame()`.
class NextFrame : public Delay {
 public:
  NextFrame() : Delay(std::chrono::seconds(0)) {}
};

}  // namespace engine
