#pragma once

#include <filesystem>
#include <stdexcept>

#include "engine/storage/confinement.h"
#include "engine/storage/file_descriptor.h"

namespace engine {

/// The refusal of a folder that another running copy holds.
class FolderInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The folder that holds everything a player keeps, locked against other copies of the program for
/// as long as this exists. Its files are reached through the handle that holds the lock (files.h).
class DataFolder {
 public:
  /// Creates the folder if it is missing. When it can't be used, changes nothing and throws
  /// `std::runtime_error` with one line for the user, `FolderInUse` when another copy holds it.
  explicit DataFolder(std::filesystem::path path);

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  FileDescriptor lock_;
  FolderConfinement confinement_;
};

}  // namespace engine
