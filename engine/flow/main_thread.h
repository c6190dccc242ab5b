#pragma once

#include <functional>

#include "engine/core/ref.h"

namespace engine {

/// The way back from other threads into the frame loop.
class MainThread {
 public:
  /// Queues `action` for the start of the next frame; it is dropped if `owner` is gone by then. Any
  /// thread may call this, with an `owner` that was made on the main thread.
  static void Post(Ref<const Tracked> owner, std::function<void()> action);

 private:
  friend class Engine;

  static void RunQueued();
  static void DropQueued();
};

}  // namespace engine
