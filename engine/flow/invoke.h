#pragma once

#include <functional>

#include "engine/core/ref.h"

namespace engine {

namespace detail {
class DelayedCall;
}

/// A handle to a delayed or repeating call. Dropping it does not cancel the call.
class Invocation {
 public:
  Invocation() = default;
  explicit Invocation(detail::DelayedCall& call);

  bool pending() const;
  void Cancel();

 private:
  Ref<detail::DelayedCall> call_;
};

/// Calls `callback` after `delay` seconds of frame time, unless `owner` is gone by then. An owner
/// that is merely inactive is still called. The call is never made from in here.
Invocation Invoke(const Tracked& owner, float delay, std::function<void()> callback);

/// As `Invoke`, and then every `interval` seconds, at most once a frame.
Invocation InvokeRepeating(const Tracked& owner, float delay, float interval,
                           std::function<void()> callback);

}  // namespace engine
