#include <cstdio>
#include <cstdlib>
#include <exception>

#include <fmt/core.h>

#include "app/boot.h"
#include "app/options.h"
#include "app/settings.h"
#include "engine/desktop/desktop.h"
#include "engine/storage/data_folder.h"

int main(int argc, char** argv) try {
  const std::optional<app::Options> options = app::Options::Parse(argc, argv);
  if (!options) return EXIT_SUCCESS;

  // The data folder comes last, so that a launch that fails leaves it untouched.
  const std::filesystem::path assetRoot = engine::Desktop::ProgramDir();
  const app::Settings settings = app::Settings::Load(assetRoot, options->settingsFile);
  engine::Desktop desktop("Quillmoor", assetRoot / "Assets/Res/Picture/WindowIcon.png");
  engine::Engine engine(desktop.Setup(assetRoot, options->dataFolder()));

  app::Boot(settings, *options);
  desktop.Run(engine);
  return EXIT_SUCCESS;
} catch (const engine::FolderInUse& refusal) {
  // Started from a desktop, the player sees no standard error.
  std::fprintf(stderr, "quillmoor: %s\n", refusal.what());
  engine::Desktop::ShowError("Quillmoor is already running",
                             fmt::format("Quillmoor can't start: {}.", refusal.what()));
  return EXIT_FAILURE;
} catch (const std::exception& error) {
  std::fprintf(stderr, "quillmoor: %s\n", error.what());
  return EXIT_FAILURE;
}
