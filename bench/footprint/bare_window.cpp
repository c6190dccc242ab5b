// The least a program can do to show a window of the game's size: it opens one with the same
// flags and renderer as the game, presents cleared frames for a second, and prints when the first
// was presented and the peak of its resident memory.
//
//   footprint_bare SINCE_NS WIDTH HEIGHT

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <SDL.h>

#include "bench/footprint/process_status.h"

namespace {

constexpr auto HOLD = std::chrono::seconds(1);
constexpr auto PERIOD = std::chrono::microseconds(16'667);

int Fail(const char* what) {
  std::fprintf(stderr, "footprint_bare: %s: %s\n", what, SDL_GetError());
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: footprint_bare SINCE_NS WIDTH HEIGHT\n");
    return EXIT_FAILURE;
  }
  const int64_t since = std::stoll(argv[1]);
  const int width = std::stoi(argv[2]);
  const int height = std::stoi(argv[3]);

  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("cannot open the display");
  SDL_Window* window =
      SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return Fail("cannot open a window");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return Fail("cannot draw in the window");
  SDL_ShowWindow(window);

  double firstFrame = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; std::chrono::steady_clock::now() - start < HOLD; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 0x12, 0x0e, 0x1f, 0xff);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (frame == 0) firstFrame = bench::MillisecondsSince(since);
    std::this_thread::sleep_for(PERIOD);
  }
  std::printf("first_frame_ms %.1f\npeak_kib %lld\n", firstFrame,
              static_cast<long long>(bench::StatusKib("VmHWM")));

  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return EXIT_SUCCESS;
}
