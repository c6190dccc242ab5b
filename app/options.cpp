/*
 * Turns the command line into Options, filling in a data folder from the environment when none is
 * named. Help yields no options, and a parser fault becomes a one-line exception for the caller to
 * print.
 */
#include "app/options.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

namespace app {
namespace {

namespace fs = std::filesystem;

/// The XDG rules say to ignore a path that is not absolute.
std::optional<fs::path> FolderNamedBy(const char* variable) {
  const char* value = std::getenv(variable);
  // An unset, empty or relative value counts as absent, so the caller moves on to its next choice.
  if (!value || !fs::path(value).is_absolute()) return {};
  return value;
}

fs::path DefaultDataDir() {
  // With XDG_DATA_HOME=/data the result is /data/quillmoor; if that is relative, HOME=/home/me
  // gives /home/me/.local/share/quillmoor.
  if (const auto dataHome = FolderNamedBy("XDG_DATA_HOME")) return *dataHome / "quillmoor";
  if (const auto home = FolderNamedBy("HOME")) return *home / ".local/share/quillmoor";
  throw std::runtime_error("HOME is not set, so there is no data folder; name one with --data-dir");
}

}  // namespace

std::optional<Options> Options::Parse(int argc, const char* const* argv) {
  Options options;
  // CLI11 takes a non-empty return as the error message and an empty one as a pass.
  const auto notEmpty = [](const std::string& path) { return path.empty() ? "it is empty" : ""; };

  CLI::App parser("Pack your bag, merge your gear and hold off the waves.", "quillmoor");
  parser.add_option("--data-dir", options.dataDir)
      ->description("Where progress is kept; by default quillmoor in the XDG data home")
      ->type_name("DIR")
      ->check(notEmpty);
  parser.add_option("--settings", options.settingsFile)
      ->description("JSON to merge over the shipped settings")
      ->type_name("FILE")
      ->check(notEmpty);
  parser.add_flag("--test-login", options.testLogin,
                  "Play as the test user, with no SDK and no login");
  parser.add_flag("--demo", options.demo,
                  "Open the SDK's demonstration screen in place of the game");
  try {
    parser.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << parser.help();
    return {};
  } catch (const CLI::ParseError& error) {
    throw std::runtime_error(fmt::format("{} (see --help)", error.what()));
  }
  // Resolved only now, so that neither --help nor an explicit --data-dir needs HOME.
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  return options;
}

}  // namespace app
