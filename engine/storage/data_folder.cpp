/*
 * Claims a folder for one running copy: it is created if missing, opened and locked, file access
 * is confined to the locked handle, and last a trial file shows whether it can be written. A step
 * that fails throws a message for the user.
 */
#include "engine/storage/data_folder.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Refusal(const fs::path& path, std::string_view problem, int error = 0) {
  const std::string reason = error ? ": " + std::generic_category().message(error) : "";
  return fmt::format("the data folder \"{}\" {}{}", path.string(), problem, reason);
}

[[noreturn]] void Refuse(const fs::path& path, std::string_view problem, int error = 0) {
  throw std::runtime_error(Refusal(path, problem, error));
}

/// Creates the folder and those above it: all of them, or none.
void Create(const fs::path& path) {
  std::error_code error;
  std::vector<fs::path> missing;
  // Gathers the missing folders deepest first: for /a/b/c with only /a there, /a/b/c and then
  // /a/b. The clean-up needs that order, since rmdir removes only empty folders; it leaves any
  // that others have filled.
  for (fs::path at = path; at.has_relative_path() && !fs::exists(at, error);
       at = at.parent_path()) {
    missing.push_back(at);
  }
  fs::create_directories(path, error);
  if (!error) return;
  for (const fs::path& folder : missing) rmdir(folder.c_str());
  Refuse(path, "cannot be created", error.value());
}

FileDescriptor Lock(const fs::path& path) {
  std::error_code ignored;
  if (!fs::exists(path, ignored)) Create(path);
  if (!fs::is_directory(path, ignored)) Refuse(path, "is not a folder");

  FileDescriptor folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder) Refuse(path, "cannot be opened", errno);
  // Fails at once instead of waiting for the other copy. The lock belongs to the open folder, so
  // it lasts while the returned handle or a duplicate of it is open.
  if (flock(folder.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) throw FolderInUse(Refusal(path, "is in use by another running copy"));
    Refuse(path, "cannot be locked", errno);
  }
  return folder;
}

/// Only making a file tells, since permissions say yes to root everywhere. A nameless file leaves
/// no trace, but not every file system has those.
void CheckWritable(const fs::path& path) {
  if (FileDescriptor(open(path.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600))) return;
  std::string name = path / ".probe-XXXXXX";
  // Writes the name it chose into the string, which the unlink below relies on.
  const FileDescriptor probe(mkostemp(name.data(), O_CLOEXEC));
  if (!probe) Refuse(path, "cannot be written", errno);
  unlink(name.c_str());
}

}  // namespace

// The members' order in the class matters: the lock needs the path, and the confinement needs the
// lock's handle. They go in reverse, so the confinement ends before that handle is closed, also
// when the check in the body throws.
DataFolder::DataFolder(fs::path path)
    : path_(std::move(path)), lock_(Lock(path_)), confinement_(path_, lock_.get()) {
  CheckWritable(path_);
}

}  // namespace engine
