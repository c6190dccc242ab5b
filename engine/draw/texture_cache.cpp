/*
 * Loads textures at first request, in the full or half size that the frame's scale calls for.
 * BeginFrame clears the used marks, Get sets them and DropUnused frees what is still unmarked, so
 * dropping belongs after the frame's drawing.
 */
#include "engine/draw/texture_cache.h"

#include <algorithm>
#include <utility>

#include <SDL_image.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Up to here the half-size pictures look as sharp as the full ones, in a quarter of the memory.
constexpr float HALF_SIZE_LIMIT = 0.55f;

}  // namespace

void TextureCache::BeginFrame(float pixelsPerUnit) {
  const bool halfSize = pixelsPerUnit <= HALF_SIZE_LIMIT;
  // Crossing the limit, say from 0.5 to 0.6, leaves the loaded pictures at the wrong size, so they
  // are all dropped and read again on demand.
  if (std::exchange(halfSize_, halfSize) != halfSize) entries_.clear();
  for (Entry& entry : entries_) entry.used = false;
}

SDL_Texture* TextureCache::Get(const Texture& texture) {
  auto entry = std::ranges::find(entries_, &texture, [](const Entry& e) { return e.source.get(); });
  // A failed load is stored as null too, which keeps the file from being tried again each frame.
  if (entry == entries_.end()) entry = entries_.insert(entry, {texture, Load(texture)});
  entry->used = true;
  return entry->loaded.get();
}

bool TextureCache::Holds(const Texture& texture) const {
  return std::ranges::find(entries_, &texture, [](const Entry& e) { return e.source.get(); }) !=
         entries_.end();
}

void TextureCache::DropUnused() {
  std::erase_if(entries_, [](const Entry& entry) { return !entry.used; });
}

SdlPtr<SDL_Texture> TextureCache::Load(const Texture& texture) const {
  std::filesystem::path file = texture.file;
  // For example, hero.png becomes hero.half.png.
  if (halfSize_) file.replace_extension(".half.png");
  SdlPtr<SDL_Texture> loaded(IMG_LoadTexture(renderer_, file.c_str()));
  if (loaded) {
    SDL_SetTextureBlendMode(loaded.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(loaded.get(), SDL_ScaleModeLinear);
  } else {
    Log::Error("Cannot load {}: {}", file.string(), SDL_GetError());
  }
  return loaded;
}

}  // namespace engine
