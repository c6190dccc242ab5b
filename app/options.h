#pragma once

#include <filesystem>
#include <optional>

namespace app {

/// What the command line asks for.
struct Options {
  /// Returns nothing after printing the help. Throws one line for a command line that is wrong.
  static std::optional<Options> Parse(int argc, const char* const* argv);

  /// The folder of this launch's data. The demonstration is an app of its own: it keeps its
  /// preferences, save store, orders and accounts apart from the game's, in `DEMO_FOLDER` there.
  std::filesystem::path dataFolder() const { return demo ? dataDir / DEMO_FOLDER : dataDir; }
  static constexpr const char* DEMO_FOLDER = "demo";

  std::filesystem::path dataDir;
  std::optional<std::filesystem::path> settingsFile;
  bool testLogin = false;
  /// Opens the SDK's demonstration screen in place of the game.
  bool demo = false;
};

}  // namespace app
