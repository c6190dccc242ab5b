/*
 * Both entry points fill a pooled job that the frame loop then steps until it is cancelled or its
 * owner goes; the returned handle only refers to that job.
 */
#include "engine/flow/invoke.h"

#include "engine/core/log.h"
#include "engine/flow/delayed_call.h"

namespace engine {

using detail::DelayedCall;

namespace {

Invocation Plan(const Tracked& owner, float delay, std::optional<float> interval,
                std::function<void()> callback) {
  DelayedCall& call = detail::Schedule<DelayedCall>::Current().Add(owner);
  call.remaining = delay;
  call.interval = interval;
  call.callback = std::move(callback);
  return Invocation(call);
}

}  // namespace

void DelayedCall::Step() {
  remaining -= WaitedThisFrame();
  if (remaining > Time::TOLERANCE) return;
  // Settled before the callback runs, so that a repeating callback can cancel itself. Adding keeps
  // the overshoot: at -0.03 with an interval of 0.5, the next call is due in 0.47 seconds.
  interval ? void(remaining += *interval) : Cancel();
  Guarded(callback);
}

Invocation::Invocation(DelayedCall& call) : call_(call) {}

bool Invocation::pending() const { return call_ && call_->running(); }

void Invocation::Cancel() {
  if (call_) call_->Cancel();
}

Invocation Invoke(const Tracked& owner, float delay, std::function<void()> callback) {
  return Plan(owner, delay, std::nullopt, std::move(callback));
}

Invocation InvokeRepeating(const Tracked& owner, float delay, float interval,
                           std::function<void()> callback) {
  return Plan(owner, delay, interval, std::move(callback));
}

}  // namespace engine
