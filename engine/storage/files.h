#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/file_descriptor.h"

// Each of these throws `std::system_error`, with the path in its text, when it fails.
//
// A path inside the locked data folder (`DataFolder`) is reached through the folder's own handle,
// one name at a time, and never through a symbolic link: so nothing is read or written outside the
// folder, and nothing at all once the folder that was locked has been removed.

namespace engine {

/// A file that is there but is none that the program could have written: a link, a FIFO or any
/// other thing that is not a regular file, or one larger than what was asked for. Its caller treats
/// it as damaged.
class DamagedFile : public std::system_error {
 public:
  using std::system_error::system_error;
};

/// What `ReadFile(path)` reads at most.
inline constexpr size_t DEFAULT_READ_LIMIT = 16 << 20;

/// Only a regular file can be read, and only one of at most `limit` bytes.
std::string ReadFile(const std::filesystem::path& path, size_t limit);
std::string ReadFile(const std::filesystem::path& path);

/// Whether there is anything at `path`, a dangling link included.
bool FileExists(const std::filesystem::path& path);

/// Creates or replaces a file, for its owner's eyes only, and returns once it is on the disk.
/// A kill or a power cut leaves the old contents or the new, never a mixture. A failure leaves the
/// old, unless only the last step failed: the new are then in place, but may not last a power cut.
/// Two threads must not replace the same file at once. The folders it lies in are created when
/// they are missing.
void ReplaceFile(const std::filesystem::path& path, std::string_view contents);

/// Removes the file, or the link, at `path`; nothing when there is none. A folder stays.
void RemoveFile(const std::filesystem::path& path);

/// Renames a damaged file to the first free name of `<name>.damaged-1`, `-2`, ... and returns that.
std::filesystem::path KeepAside(const std::filesystem::path& path);

/// A file that starts empty and grows at its end; it stays the file that was started, whatever
/// later takes its name.
class AppendedFile {
 public:
  /// Puts an empty file in the place of whatever non-folder is at `path`.
  explicit AppendedFile(std::filesystem::path path);

  /// All of `bytes`, or throws.
  void Append(std::string_view bytes);

 private:
  std::filesystem::path path_;
  FileDescriptor file_;
};

}  // namespace engine
