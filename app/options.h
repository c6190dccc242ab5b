#pragma once

#include <filesystem>
#include <optional>

namespace app {

/// What the command line asks for.
struct Options {
  /// Returns nothing after printing the help. Throws one line for a command line that is wrong.
  static std::optional<Options> Parse(int argc, const char* const* argv);

  std::filesystem::path dataDir;
  std::optional<std::filesystem::path> settingsFile;
  bool testLogin = false;
  /// Opens the SDK's demonstration screen in place of the game.
  bool demo = false;
};

}  // namespace app
