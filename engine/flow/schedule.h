#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/application.h"
#include "engine/core/prefetch.h"
#include "engine/core/ref.h"
#include "engine/core/service.h"
#include "engine/core/time.h"

namespace engine::detail {

/// Work that the frame loop advances until it ends, is cancelled or loses its owner.
class Job : public Tracked {
 public:
  bool running() const { return alive() && owner_; }
  void Cancel() { Revoke(); }

 protected:
  bool runnable() const { return running() && Application::Runs(*owner_); }

  /// The time of the frame in which a wait begins has passed already, so it does not count.
  void BeginWait() { waitFrame_ = Time::frameCount(); }
  bool waitBeganThisFrame() const { return waitFrame_ == Time::frameCount(); }
  float WaitedThisFrame() const { return waitBeganThisFrame() ? 0 : Time::deltaTime(); }

 private:
  template <class T>
  friend class Schedule;

  Ref<const Tracked> owner_;
  int64_t waitFrame_ = 0;
};

/// The jobs of one kind, oldest first. A kind has `Step()` and `Reset()`; ended jobs are reset and
/// used again, so a steady flow of them allocates nothing.
template <class T>
class Schedule : public Service<Schedule<T>> {
 public:
  T& Add(const Tracked& owner) {
    if (spare_.empty()) spare_.push_back(std::make_unique<T>());
    T& job = *jobs_.emplace_back(std::move(spare_.back()));
    spare_.pop_back();
    job.Renew();
    job.owner_ = owner;
    job.BeginWait();
    return job;
  }

  /// Advances every job. Those that are added meanwhile wait for the next frame.
  void Step() {
    for (const auto& job : jobs_) Prefetch(job.get());
    for (size_t i = 0, count = jobs_.size(); i < count; ++i) {
      if (jobs_[i]->runnable()) jobs_[i]->Step();
    }
    Sweep();
  }

  void CancelAll() {
    for (const auto& job : jobs_) job->Cancel();
    Sweep();
  }

  const std::vector<std::unique_ptr<T>>& jobs() const { return jobs_; }

  /// Lets go of the jobs that have ended, and returns whether there were any.
  bool Sweep() {
    for (auto& job : jobs_) {
      if (!job->running()) ended_.push_back(std::move(job));
    }
    if (ended_.empty()) return false;
    std::erase(jobs_, nullptr);
    // Resetting destroys the caller's captures, which may add or cancel jobs in turn.
    for (auto& job : ended_) {
      job->Cancel();
      job->Reset();
      spare_.push_back(std::move(job));
    }
    ended_.clear();
    return true;
  }

 private:
  std::vector<std::unique_ptr<T>> jobs_;
  std::vector<std::unique_ptr<T>> ended_;
  std::vector<std::unique_ptr<T>> spare_;
};

}  // namespace engine::detail
