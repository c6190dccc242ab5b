#pragma once

#include <functional>
#include <optional>

#include "engine/flow/schedule.h"

namespace engine::detail {

/// The job behind an `Invocation`.
class DelayedCall : public Job {
 public:
  void Step();
  void Reset() { callback = nullptr; }

  double remaining = 0;
  std::optional<float> interval;
  std::function<void()> callback;
};

}  // namespace engine::detail
