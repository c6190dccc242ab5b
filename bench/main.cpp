#include <cstdlib>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/draw/sdl_ptr.h"
#include "tests/support/virtual_display.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;

  // A display of its own gives every machine the same driver, with nothing to pace the frames.
  const test::VirtualDisplay display;
  setenv("DISPLAY", display.name().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) engine::ThrowSdlError("cannot open the display");

  benchmark::RunSpecifiedBenchmarks();
  SDL_Quit();
}
