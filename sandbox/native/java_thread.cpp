/*
 * Runs queued work piece by piece on one thread, pairing the `MainThread::Owe` made in `Queue`
 * with a `Settled` once the work has run.
 */
#include "sandbox/native/java_thread.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/flow/main_thread.h"

namespace sandbox {

JavaThread::JavaThread() : thread_([this](const std::stop_token& stop) { Run(stop); }) {}

JavaThread::~JavaThread() {
  thread_.request_stop();
  thread_.join();
  for (size_t i = 0; i < work_.size(); ++i) engine::MainThread::Settled();
}

void JavaThread::Queue(std::function<void()> work) {
  {
    const std::scoped_lock lock(mutex_);
    engine::MainThread::Owe();
    work_.push_back(std::move(work));
  }
  wake_.notify_one();
}

void JavaThread::Run(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  while (wake_.wait(lock, stop, [this] { return !work_.empty(); })) {
    std::function<void()> next = std::move(work_.front());
    work_.pop_front();
    // Work runs without the lock, so it may call `Queue` itself; with the mutex held, that would
    // deadlock.
    lock.unlock();
    engine::Guarded(next);
    engine::MainThread::Settled();
    lock.lock();
  }
}

}  // namespace sandbox
