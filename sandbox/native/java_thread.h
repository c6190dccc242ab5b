#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sandbox {

/// The thread on which the simulated native layer answers, as the Java layer of a phone answers on
/// threads of its own. Work runs in the order it was queued; what is left when it ends is dropped.
class JavaThread {
 public:
  JavaThread();
  /// Waits for the work that runs now, and drops the rest.
  ~JavaThread();

  JavaThread(const JavaThread&) = delete;
  JavaThread& operator=(const JavaThread&) = delete;

  /// Any thread may queue work.
  void Queue(std::function<void()> work);

 private:
  void Run(const std::stop_token& stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::function<void()>> work_;
  std::jthread thread_;
};

}  // namespace sandbox
