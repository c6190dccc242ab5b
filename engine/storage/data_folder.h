#pragma once

#include <filesystem>

#include "engine/storage/file_descriptor.h"

namespace engine {

/// The folder that holds everything a player keeps, locked against other copies of the program for
/// as long as this exists.
class DataFolder {
 public:
  /// Creates the folder if it is missing. When it can't be used, changes nothing and throws
  /// `std::runtime_error` with one line for the user.
  explicit DataFolder(std::filesystem::path path);

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  FileDescriptor lock_;
};

}  // namespace engine
