/*
 * Frees each kind of SDL object with its own function, chosen by overload, and turns SDL's last
 * error into an exception.
 */
#include "engine/draw/sdl_ptr.h"

#include <stdexcept>

#include <SDL.h>
#include <fmt/core.h>

namespace engine {

void SdlDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void SdlDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void SdlDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

// Call this right after the failure, before another SDL call can replace the error text.
void ThrowSdlError(const char* failure) {
  throw std::runtime_error(fmt::format("{}: {}", failure, SDL_GetError()));
}

}  // namespace engine
