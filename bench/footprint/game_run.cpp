// The game as its own program runs it, in a real window on the desktop loop, with a driver that
// looks after each presented frame and prints what it measured.
//
//   footprint_game SINCE_NS DATA_DIR SETTINGS_FILE BATTLES FIGHT_SECONDS

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <SDL.h>

#include "app/boot.h"
#include "app/options.h"
#include "app/settings.h"
#include "bench/footprint/battle_driver.h"
#include "engine/desktop/desktop.h"

namespace {

bench::BattleDriver* driver = nullptr;

}  // namespace

// The program is linked with every call of SDL_RenderPresent sent here, which is how the driver
// sees each frame without the game knowing of it.
extern "C" void __real_SDL_RenderPresent(SDL_Renderer* renderer);
extern "C" void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
  __real_SDL_RenderPresent(renderer);
  if (driver) driver->OnPresent(SDL_RenderGetWindow(renderer));
}

int main(int argc, char** argv) try {
  if (argc != 6) {
    std::fprintf(stderr,
                 "usage: footprint_game SINCE_NS DATA_DIR SETTINGS_FILE BATTLES FIGHT_SECONDS\n");
    return EXIT_FAILURE;
  }
  bench::BattleDriver battles({.battles = std::stoi(argv[4]), .fightSeconds = std::stod(argv[5])},
                              std::stoll(argv[1]));
  const app::Options options{.dataDir = argv[2], .settingsFile = argv[3]};

  {
    const std::filesystem::path assetRoot = engine::Desktop::ProgramDir();
    const app::Settings settings = app::Settings::Load(assetRoot, options.settingsFile);
    engine::Desktop desktop("Quillmoor", assetRoot / "Assets/Res/Picture/WindowIcon.png");
    engine::Engine engine(desktop.Setup(assetRoot, options.dataDir));
    app::Boot(settings, options);
    driver = &battles;
    desktop.Run(engine);
    driver = nullptr;
  }

  std::printf("first_frame_ms %.1f\nwindow %d %d\n", battles.firstFrameMs, battles.windowSize.x,
              battles.windowSize.y);
  for (size_t i = 0; i < battles.peakInBattleKib.size(); ++i) {
    std::printf("battle %zu %lld %lld\n", i + 1, static_cast<long long>(battles.peakInBattleKib[i]),
                static_cast<long long>(i < battles.menuRssKib.size() ? battles.menuRssKib[i] : 0));
  }
  if (!battles.failure.empty()) {
    std::printf("failure %s\n", battles.failure.c_str());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  std::fprintf(stderr, "footprint_game: %s\n", error.what());
  return EXIT_FAILURE;
}
