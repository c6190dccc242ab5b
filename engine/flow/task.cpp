#include "engine/flow/task.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/flow/routine.h"

namespace engine {

using detail::Routine;

void Routine::Step() {
  if (finished()) {
    // A waiter that the pause holds back has yet to collect the result.
    if (!waiter_) Cancel();
  } else if (awaitsTask_) {
    if (!awaited_) return Cancel();
    if (awaited_->finished()) Resume();
  } else if (!waitBeganThisFrame()) {
    remaining_ -= WaitedThisFrame();
    if (remaining_ <= Time::TOLERANCE) Resume();
  }
}

void Routine::Reset() {
  if (error) Log::Exception(std::exchange(error, nullptr));
  if (coroutine) std::exchange(coroutine, nullptr).destroy();
  awaitsTask_ = false;
  awaited_ = waiter_ = nullptr;
}

void Routine::WaitFor(double seconds) {
  BeginWait();
  remaining_ = seconds;
}

void Routine::WaitFor(Routine& other) {
  if (other.waiter_) throw std::logic_error("a task can be awaited by only one other");
  awaitsTask_ = true;
  awaited_ = other;
  other.waiter_ = *this;
}

void Routine::Resume() {
  if (std::exchange(awaitsTask_, false)) awaited_->waiter_ = nullptr;
  coroutine.resume();
  if (!finished()) return;
  if (waiter_ && waiter_->runnable()) waiter_->Step();
  Step();
}

Task::promise_type::promise_type() : routine_(Start(Application::run())) {}

Routine& Task::promise_type::Start(const Tracked& owner) {
  return detail::Schedule<Routine>::Current().Add(owner);
}

Task Task::promise_type::get_return_object() {
  routine_.coroutine = Coroutine::from_promise(*this);
  Task task;
  task.routine_ = routine_;
  return task;
}

void Task::promise_type::unhandled_exception() const { routine_.error = std::current_exception(); }

bool Task::running() const { return routine_ && routine_->running() && !routine_->finished(); }

void Task::Stop() {
  if (routine_) routine_->Cancel();
}

bool Task::await_ready() const { return !routine_ || routine_->finished(); }

void Task::await_suspend(Coroutine waiter) const { waiter.promise().routine().WaitFor(*routine_); }

void Task::await_resume() const {
  if (routine_ && routine_->error) std::rethrow_exception(std::exchange(routine_->error, nullptr));
}

void Delay::await_suspend(Task::Coroutine coroutine) const {
  coroutine.promise().routine().WaitFor(seconds_);
}

}  // namespace engine
