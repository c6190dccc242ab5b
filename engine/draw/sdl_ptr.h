#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

struct SdlDeleter {
  void operator()(SDL_Renderer* renderer) const;
  void operator()(SDL_Surface* surface) const;
  void operator()(SDL_Texture* texture) const;
  void operator()(SDL_Window* window) const;
};

template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

/// Throws what SDL last reported, after a few words on what was being done.
[[noreturn]] void ThrowSdlError(const char* failure);

/// Owns what an SDL function returned, or throws when that is null.
template <class T>
SdlPtr<T> OwnOrThrow(T* created, const char* failure) {
  if (!created) ThrowSdlError(failure);
  return SdlPtr<T>(created);
}

}  // namespace engine
