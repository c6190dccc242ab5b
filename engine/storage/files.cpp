#include "engine/storage/files.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/storage/file_descriptor.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view action, const fs::path& path) {
  const std::error_code error(errno, std::generic_category());
  throw std::system_error(error, fmt::format("cannot {} {}", action, path.string()));
}

bool WriteAll(const FileDescriptor& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file.get(), bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) bytes.remove_prefix(written);
  }
  return true;
}

/// Makes a rename last. File systems that have no such operation answer EINVAL.
void FlushFolderOf(const fs::path& path) {
  const fs::path name = path.has_parent_path() ? path.parent_path() : ".";
  const FileDescriptor folder(open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder || (fsync(folder.get()) != 0 && errno != EINVAL)) Fail("flush the folder of", path);
}

}  // namespace

std::string ReadFile(const fs::path& path) {
  // Not blocking, or else a FIFO in a file's place would hold the caller until a writer came.
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file) Fail("read", path);
  struct stat status {};
  if (fstat(file.get(), &status) != 0) Fail("read", path);
  if (!S_ISREG(status.st_mode)) {
    errno = EINVAL;
    Fail("read what is not a regular file:", path);
  }
  std::string contents;
  std::array<char, 16 * 1024> buffer;
  while (const ssize_t count = read(file.get(), buffer.data(), buffer.size())) {
    if (count < 0 && errno != EINTR) Fail("read", path);
    if (count > 0) contents.append(buffer.data(), count);
  }
  return contents;
}

void ReplaceFile(const fs::path& path, std::string_view contents) {
  // Always the same name, so that the next save clears away what a kill left behind.
  const fs::path temporary = path.parent_path() / fmt::format(".{}.tmp", path.filename().string());
  unlink(temporary.c_str());
  try {
    const FileDescriptor file(
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!file || !WriteAll(file, contents) || fsync(file.get()) != 0) Fail("write", path);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) Fail("replace", path);
  } catch (...) {
    unlink(temporary.c_str());
    throw;
  }
  FlushFolderOf(path);
}

fs::path KeepAside(const fs::path& path) {
  for (int number = 1;; ++number) {
    const fs::path copy = fmt::format("{}.damaged-{}", path.string(), number);
    if (fs::exists(fs::symlink_status(copy))) continue;
    if (std::rename(path.c_str(), copy.c_str()) != 0) Fail("keep aside", path);
    return copy;
  }
}

}  // namespace engine
