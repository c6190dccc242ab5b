#pragma once

#include <vector>

#include "engine/draw/sdl_ptr.h"
#include "engine/draw/sprite.h"

namespace engine {

/// The textures that one renderer holds, at the baked size that suits its output.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  void BeginFrame(float pixelsPerUnit);
  /// Loads the texture at first use. Null, and logged once, when its file can't be read.
  SDL_Texture* Get(const Texture& texture);
  /// Whether the texture is loaded, or was tried.
  bool Holds(const Texture& texture) const;
  /// Frees what has not been asked for since `BeginFrame`.
  void DropUnused();

 private:
  struct Entry {
    Ref<const Texture> source;
    SdlPtr<SDL_Texture> loaded;
    bool used = false;
  };

  SdlPtr<SDL_Texture> Load(const Texture& texture) const;

  SDL_Renderer* renderer_;
  std::vector<Entry> entries_;
  bool halfSize_ = false;
};

}  // namespace engine
