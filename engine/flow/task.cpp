/*
 * Runs coroutines as jobs of the frame loop. Calling one constructs its promise, which adds a
 * Routine to the schedule, and the body then runs at once up to its first wait. An await records
 * in the Routine what it waits for, either time or another Routine, and Step resumes it when that
 * is over. The result travels through a shared Outcome, which outlives the coroutine.
 */
#include "engine/flow/task.h"

#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/flow/routine.h"

namespace engine {

using detail::Routine;

void Routine::Step() {
  if (finished()) {
    // A waiter that the pause holds back has yet to collect the result.
    if (!waiter_) Cancel();
  } else if (awaitsTask_) {
    // The awaited task was stopped or lost its owner before it finished. One that has finished
    // stays until its waiter has collected the result.
    if (!awaited_) return Cancel();
    if (awaited_->finished()) Resume();
  } else if (!waitBeganThisFrame()) {
    remaining_ -= WaitedThisFrame();
    if (remaining_ <= Time::TOLERANCE) Resume();
  }
}

void Routine::Reset() {
  if (outcome && outcome->error && !outcome->errorSeen) Log::Exception(outcome->error);
  outcome = nullptr;
  // The handle is cleared before the coroutine's locals are destroyed, so a further Reset finds
  // nothing left to destroy.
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
  // Walks up through the tasks that wait for this one. If A awaits B and B then awaits A, the walk
  // goes from B to A and throws, and the exception surfaces at B's co_await.
  for (const Routine* above = this; above; above = above->waiter_.get()) {
    if (above == &other) throw std::logic_error("a task would wait for itself");
  }
  awaitsTask_ = true;
  awaited_ = other;
  other.waiter_ = *this;
}

void Routine::Resume() {
  // The link is undone first, since the resumed body may begin another wait at once and set these
  // members again.
  if (std::exchange(awaitsTask_, false)) awaited_->waiter_ = nullptr;
  coroutine.resume();
  if (!finished()) return;
  // The waiter is stepped in the same frame, so a chain of finished tasks unwinds without losing a
  // frame at each link. The Step that follows ends this routine if its result was collected.
  if (waiter_ && waiter_->runnable()) waiter_->Step();
  Step();
}

Task::promise_type::promise_type() : routine_(Start(Application::run())) {}

Routine& Task::promise_type::Start(const Tracked& owner) {
  return detail::Schedule<Routine>::Current().Add(owner);
}

Task Task::promise_type::get_return_object() {
  // The body starts right after this function, so the handle and the outcome must be in place by
  // then.
  routine_.coroutine = Coroutine::from_promise(*this);
  Task task;
  task.routine_ = routine_;
  task.outcome_ = routine_.outcome = std::make_shared<detail::Outcome>();
  return task;
}

// Also reached after an exception. Staying suspended here keeps the coroutine alive until
// Routine::Reset destroys it.
std::suspend_always Task::promise_type::final_suspend() const noexcept {
  routine_.outcome->finished = true;
  return {};
}

void Task::promise_type::unhandled_exception() const {
  routine_.outcome->error = std::current_exception();
}

bool Task::running() const { return routine_ && routine_->running() && !routine_->finished(); }

void Task::Stop() {
  if (routine_) routine_->Cancel();
}

bool Task::await_ready() const { return !outcome_ || outcome_->finished; }

void Task::await_suspend(Coroutine waiter) const {
  Routine& waiting = waiter.promise().routine();
  // The outcome is unfinished here, so an empty reference means that the task was stopped, and the
  // waiter ends with it.
  routine_ ? waiting.WaitFor(*routine_) : waiting.Cancel();
}

void Task::await_resume() const {
  if (!outcome_ || !outcome_->error) return;
  outcome_->errorSeen = true;
  std::rethrow_exception(outcome_->error);
}

void Delay::await_suspend(Task::Coroutine coroutine) const {
  coroutine.promise().routine().WaitFor(seconds_);
}

}  // namespace engine
