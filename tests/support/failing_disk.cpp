/*
 * Makes one chosen disk step fail on the current thread by standing between the project's calls
 * and the C library. Each wrapper asks `DiskCalls` whether its step is due to fail, then passes
 * the call on or returns -1 with errno set; a broken write may also go through in part.
 * `FailingDisk` objects form a stack through a thread-local pointer, so they must go in reverse
 * order of creation, on the thread that made them.
 */
#include "tests/support/failing_disk.h"

#include <cerrno>
#include <cstdarg>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace test {
namespace {

// Null while this thread has no `FailingDisk`; other threads then keep a working disk.
thread_local FailingDisk* current = nullptr;

}  // namespace

FailingDisk::FailingDisk(DiskStep step, int spared)
    : step_(step), spared_(spared), previous_(std::exchange(current, this)) {}

FailingDisk::~FailingDisk() { current = previous_; }

/// What the wrappers below ask of this thread's `FailingDisk`.
struct DiskCalls {
  // Each matching call spends one spared pass. With `spared` 2, two calls go through while the
  // count falls to 0, and the third and all later ones fail. It counts calls, so a save that
  // writes in several pieces spends several.
  static bool IsBroken(DiskStep step) {
    if (!current || current->step_ != step) return false;
    if (current->spared_ == 0) return true;
    --current->spared_;
    return false;
  }

  // Needs a current `FailingDisk`, which a true answer from `IsBroken` guarantees.
  static int Fail(int error) {
    ++current->failures_;
    errno = error;
    return -1;
  }
};

// The linker sends the project's calls of `open` to `__wrap_open`, and so on: see
// tests/CMakeLists.txt.
extern "C" {

int __real_open(const char* path, int flags, ...);
int __real_openat(int folder, const char* path, int flags, ...);
ssize_t __real_write(int file, const void* bytes, size_t count);
int __real_fsync(int file);
int __real_rename(const char* from, const char* to);
int __real_renameat(int fromFolder, const char* from, int toFolder, const char* to);

mode_t ModeOf(int flags, va_list arguments) {
  // `O_TMPFILE` shares a bit with `O_DIRECTORY`, so all its bits are compared. A plain test for
  // any of them would read a mode that the caller of a folder never passed.
  const bool takesMode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
  return takesMode ? va_arg(arguments, mode_t) : 0;
}

int __wrap_open(const char* path, int flags, ...) {
  if ((flags & O_CREAT) && DiskCalls::IsBroken(DiskStep::Create)) return DiskCalls::Fail(ENOSPC);
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  return __real_open(path, flags, mode);
}

int __wrap_openat(int folder, const char* path, int flags, ...) {
  if ((flags & O_CREAT) && DiskCalls::IsBroken(DiskStep::Create)) return DiskCalls::Fail(ENOSPC);
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  return __real_openat(folder, path, flags, mode);
}

ssize_t __wrap_write(int file, const void* bytes, size_t count) {
  if (!DiskCalls::IsBroken(DiskStep::Write)) return __real_write(file, bytes, count);
  // Half the bytes really reach the file. A caller that wants 10 written gets 5, goes on with 5, 3
  // and 2, and fails at the last single byte. Only that last call counts as a failure.
  return count > 1 ? __real_write(file, bytes, count / 2) : DiskCalls::Fail(ENOSPC);
}

int __wrap_fsync(int file) {
  struct stat status;
  // One function flushes both files and folders, so the descriptor's type picks the step. If
  // `fstat` fails, it counts as a file.
  const bool folder = fstat(file, &status) == 0 && S_ISDIR(status.st_mode);
  const DiskStep step = folder ? DiskStep::FlushFolder : DiskStep::Flush;
  return DiskCalls::IsBroken(step) ? DiskCalls::Fail(EIO) : __real_fsync(file);
}

int __wrap_rename(const char* from, const char* to) {
  return DiskCalls::IsBroken(DiskStep::Rename) ? DiskCalls::Fail(EIO) : __real_rename(from, to);
}

int __wrap_renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  return DiskCalls::IsBroken(DiskStep::Rename) ? DiskCalls::Fail(EIO)
                                               : __real_renameat(fromFolder, from, toFolder, to);
}

}  // extern "C"

}  // namespace test
