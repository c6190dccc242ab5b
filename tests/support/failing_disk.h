#pragma once

#include <array>

namespace test {

/// The steps of `engine::ReplaceFile`, in order. `Rename` is also the one step of `KeepAside`.
enum class DiskStep { Create, Write, Flush, Rename, FlushFolder };

inline constexpr std::array DISK_STEPS = {DiskStep::Create, DiskStep::Write, DiskStep::Flush,
                                          DiskStep::Rename, DiskStep::FlushFolder};

/// While it exists, one step of every save on this thread fails; a write does so part-way, as on a
/// full disk. After `FlushFolder` fails the file holds the new contents, after the others the old.
/// With `spared`, that step first goes through so many times: a run killed after so many saves.
class FailingDisk {
 public:
  explicit FailingDisk(DiskStep step, int spared = 0);
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;
  ~FailingDisk();

  /// How often the step has failed so far.
  int failures() const { return failures_; }

 private:
  friend struct DiskCalls;

  DiskStep step_;
  int spared_;
  int failures_ = 0;
  FailingDisk* previous_;
};

}  // namespace test
