#pragma once

#include <chrono>
#include <functional>

#include "engine/core/ref.h"

namespace engine {

/// The way back from other threads into the frame loop.
class MainThread {
 public:
  /// Queues `action` for the start of the next frame; it is dropped if `owner` is gone by then. Any
  /// thread may call this, with an `owner` that was made on the main thread.
  static void Post(Ref<const Tracked> owner, std::function<void()> action);

  /// Notes that another thread has taken on work that ends in a `Post`, until `Settled` is called
  /// once for it, posted or dropped. Any thread may call both.
  static void Owe();
  static void Settled();
  /// Waits until no other thread owes the frame loop anything, at most `longest` in real time.
  /// A frame loop that has to be repeatable, such as a test's, calls this before each frame, so
  /// that what a thread answers does not depend on how busy the machine is.
  static void WaitForOwed(std::chrono::milliseconds longest);

 private:
  friend class Engine;

  /// Takes what was posted before the frame begins. What is posted later, while the frame runs,
  /// waits for the next one, so that a thread's answer to this frame's input always lands in the
  /// next frame, however fast the thread is.
  static void TakeQueued();
  static void RunQueued();
  static void DropQueued();
};

}  // namespace engine
