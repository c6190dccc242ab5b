#pragma once

#include <filesystem>

namespace engine {

/// While this exists, every file at or under `folder` is reached through `handle`, an open folder
/// that it does not own (see files.h).
class FolderConfinement {
 public:
  FolderConfinement(const std::filesystem::path& folder, int handle);
  FolderConfinement(const FolderConfinement&) = delete;
  FolderConfinement& operator=(const FolderConfinement&) = delete;
  ~FolderConfinement();

 private:
  int handle_;
};

}  // namespace engine
