#include "engine/storage/files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/storage/confinement.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view action, const fs::path& path, int error = errno) {
  throw std::system_error(std::error_code(error, std::generic_category()),
                          fmt::format("cannot {} {}", action, path.string()));
}

[[noreturn]] void Damaged(std::string_view problem, const fs::path& path, std::errc error) {
  throw DamagedFile(std::make_error_code(error), fmt::format("{} {}", path.string(), problem));
}

fs::path Normal(const fs::path& path) {
  std::error_code ignored;
  fs::path normal = fs::absolute(path, ignored).lexically_normal();
  return normal.has_filename() ? normal : normal.parent_path();
}

/// The confined folders, each with a handle of its own that lasts as long as any use of it.
struct Confined {
  fs::path folder;
  int owner;
  std::shared_ptr<const FileDescriptor> handle;
};

std::mutex confinedMutex;
std::vector<Confined> confined;

/// Where a file is: its name in a folder that is open. `confined` when it lies in the data folder.
struct Place {
  std::shared_ptr<const FileDescriptor> folder;
  std::string name;
  bool confined = false;

  int at() const { return folder->get(); }
};

/// Whether the folder `at`, the data folder or one in it, has been removed: nothing names the
/// folder that the handle holds any more.
bool Removed(int at, bool confined) {
  struct stat status {};
  return confined && fstat(at, &status) == 0 && status.st_nlink == 0;
}

/// Fails with errno, or with its own words when the folder `at` has been removed.
[[noreturn]] void FailAt(std::string_view action, int at, bool confined, const fs::path& path) {
  const int error = errno;
  if (Removed(at, confined)) {
    throw std::system_error(std::error_code(ENOENT, std::generic_category()),
                            fmt::format("cannot {} {}: the data folder was removed while in use",
                                        action, path.string()));
  }
  Fail(action, path, error);
}

[[noreturn]] void FailInPlace(std::string_view action, const Place& place, const fs::path& path) {
  FailAt(action, place.at(), place.confined, path);
}

/// The open folder `name` in `at`, never through a link; created when `create` says so.
std::shared_ptr<const FileDescriptor> OpenFolder(int at, const std::string& name, bool create,
                                                 const fs::path& path) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto folder = std::make_shared<const FileDescriptor>(
        openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (*folder) return folder;
    if (errno == ELOOP || errno == ENOTDIR) Fail("reach through a link or a file", path);
    if (errno != ENOENT || !create) FailAt("reach", at, true, path);
    if (mkdirat(at, name.c_str(), 0700) != 0 && errno != EEXIST) {
      FailAt("create the folder of", at, true, path);
    }
  }
  Fail("reach", path);
}

Place Locate(const fs::path& path, bool createFolders) {
  const fs::path normal = Normal(path);
  std::optional<Confined> owner;
  {
    const std::scoped_lock lock(confinedMutex);
    for (const Confined& entry : confined) {
      const auto [end, rest] =
          std::mismatch(entry.folder.begin(), entry.folder.end(), normal.begin(), normal.end());
      if (end == entry.folder.end()) owner = entry;
    }
  }
  if (!owner) {
    const fs::path parent = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code ignored;  // the opening below says what is wrong
    if (createFolders) fs::create_directories(parent, ignored);
    auto folder = std::make_shared<const FileDescriptor>(
        open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!*folder) Fail("reach", path);
    return {.folder = std::move(folder), .name = path.filename().string()};
  }
  const fs::path relative = normal.lexically_relative(owner->folder);
  std::vector<std::string> names;
  for (const fs::path& name : relative) {
    if (name != ".") names.push_back(name.string());
  }
  // The folder itself: its name in the folder above.
  if (names.empty()) return {.folder = owner->handle, .name = ".", .confined = true};
  Place place{.folder = owner->handle, .name = names.back(), .confined = true};
  for (size_t i = 0; i + 1 < names.size(); ++i) {
    place.folder = OpenFolder(place.at(), names[i], createFolders, path);
  }
  return place;
}

bool WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) bytes.remove_prefix(written);
  }
  return true;
}

/// A new file beside `place`'s own, with a name of its own. The usual name is tried first, so that
/// the next save clears away what a kill left behind; anything in its place that is not a file
/// only makes it take another.
std::pair<FileDescriptor, std::string> CreateTemporary(const Place& place, const fs::path& path,
                                                       int flags) {
  const std::string usual = fmt::format(".{}.tmp", place.name);
  unlinkat(place.at(), usual.c_str(), 0);
  std::string name = usual;
  std::random_device seed;
  for (int attempt = 0; attempt < 16; ++attempt) {
    FileDescriptor file(
        openat(place.at(), name.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file) return {std::move(file), name};
    if (errno != EEXIST && errno != EISDIR) FailInPlace("write", place, path);
    name = fmt::format("{}-{:08x}", usual, seed());
  }
  Fail("write", path, EEXIST);
}

/// Makes a rename last. File systems that have no such operation answer EINVAL.
void FlushFolder(const Place& place, const fs::path& path) {
  if (fsync(place.at()) != 0 && errno != EINVAL) Fail("flush the folder of", path);
}

/// Puts a new file with `contents` at `path` and returns it, open with `flags`.
FileDescriptor PutInPlace(const fs::path& path, std::string_view contents, int flags) {
  const Place place = Locate(path, true);
  auto [file, temporary] = CreateTemporary(place, path, flags);
  try {
    if (!WriteAll(file.get(), contents) || fsync(file.get()) != 0) Fail("write", path);
    // A link in the file's place is replaced, never followed; a folder there is left alone.
    if (renameat(place.at(), temporary.c_str(), place.at(), place.name.c_str()) != 0) {
      FailInPlace("replace", place, path);
    }
  } catch (...) {
    unlinkat(place.at(), temporary.c_str(), 0);
    throw;
  }
  FlushFolder(place, path);
  return std::move(file);
}

}  // namespace

FolderConfinement::FolderConfinement(const fs::path& folder, int handle) : handle_(handle) {
  auto own = std::make_shared<const FileDescriptor>(fcntl(handle, F_DUPFD_CLOEXEC, 0));
  if (!*own) Fail("hold", folder);
  const std::scoped_lock lock(confinedMutex);
  confined.push_back({.folder = Normal(folder), .owner = handle, .handle = std::move(own)});
}

FolderConfinement::~FolderConfinement() {
  const std::scoped_lock lock(confinedMutex);
  std::erase_if(confined, [this](const Confined& entry) { return entry.owner == handle_; });
}

std::string ReadFile(const fs::path& path) { return ReadFile(path, DEFAULT_READ_LIMIT); }

std::string ReadFile(const fs::path& path, size_t limit) {
  const Place place = Locate(path, false);
  // Not blocking, or else a FIFO in a file's place would hold the caller until a writer came.
  const int noLink = place.confined ? O_NOFOLLOW : 0;
  const FileDescriptor file(
      openat(place.at(), place.name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | noLink));
  if (!file && errno == ELOOP && place.confined) {
    Damaged("is a link, which is not followed", path, std::errc::too_many_symbolic_link_levels);
  }
  if (!file) FailInPlace("read", place, path);
  struct stat status {};
  if (fstat(file.get(), &status) != 0) Fail("read", path);
  if (!S_ISREG(status.st_mode)) {
    Damaged("is not a regular file", path, std::errc::invalid_argument);
  }
  if (static_cast<uintmax_t>(status.st_size) > limit) {
    Damaged(fmt::format("is larger than {} bytes", limit), path, std::errc::file_too_large);
  }
  std::string contents;
  std::array<char, 16 * 1024> buffer;
  while (const ssize_t count = read(file.get(), buffer.data(), buffer.size())) {
    if (count < 0 && errno != EINTR) Fail("read", path);
    if (count > 0) contents.append(buffer.data(), count);
    // It may grow while it is read.
    if (contents.size() > limit) {
      Damaged(fmt::format("is larger than {} bytes", limit), path, std::errc::file_too_large);
    }
  }
  return contents;
}

bool FileExists(const fs::path& path) {
  try {
    const Place place = Locate(path, false);
    struct stat status {};
    // Only what is surely missing counts as missing: a file that is there but can't be looked at
    // is left to the read, which says what is wrong, rather than written over.
    return fstatat(place.at(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 ||
           errno != ENOENT;
  } catch (const std::system_error&) {
    // A folder on the way that can't be reached holds nothing that could be read either.
    return false;
  }
}

void ReplaceFile(const fs::path& path, std::string_view contents) {
  PutInPlace(path, contents, O_WRONLY);
}

void RemoveFile(const fs::path& path) {
  const Place place = Locate(path, false);
  if (unlinkat(place.at(), place.name.c_str(), 0) == 0) return;
  const int error = errno;
  if (error == ENOENT && !Removed(place.at(), place.confined)) return;
  errno = error;
  FailInPlace("remove", place, path);
}

fs::path KeepAside(const fs::path& path) {
  const Place place = Locate(path, false);
  for (int number = 1;; ++number) {
    const std::string copy = fmt::format("{}.damaged-{}", place.name, number);
    struct stat status {};
    if (fstatat(place.at(), copy.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) continue;
    if (renameat(place.at(), place.name.c_str(), place.at(), copy.c_str()) != 0) {
      FailInPlace("keep aside", place, path);
    }
    return path.parent_path() / copy;
  }
}

AppendedFile::AppendedFile(fs::path path)
    : path_(std::move(path)), file_(PutInPlace(path_, "", O_WRONLY | O_APPEND)) {}

void AppendedFile::Append(std::string_view bytes) {
  if (!WriteAll(file_.get(), bytes)) Fail("append to", path_);
}

}  // namespace engine
