#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

/// The shipped settings, with the player's own file merged over them.
struct Settings {
  /// Throws one line, which names the file and quotes no value, when a file is missing or malformed
  /// or gives a setting a value of another kind than the shipped one.
  static Settings Load(const std::filesystem::path& assetRoot,
                       const std::optional<std::filesystem::path>& ownFile);

  std::string bundleId;
};

}  // namespace app
