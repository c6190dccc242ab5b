#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/draw/sdl_ptr.h"

namespace engine {

struct GlyphBitmap;

/// The glyphs that one renderer has drawn, rasterised at their real size in pixels.
class GlyphCache {
 public:
  struct Glyph {
    /// Null for a blank.
    SDL_Texture* page = nullptr;
    /// In pixels from the pen, y up.
    Rect rect;
    Rect uv;
  };

  explicit GlyphCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  /// Starts afresh when glyphs have piled up, as they do while the window is being resized.
  void BeginFrame();
  /// With an `outline` in pixels, the glyph is grown by that much on every side.
  const Glyph& Get(char32_t code, int pixelSize, float outline);
  /// How many glyphs are rasterised.
  size_t size() const { return glyphs_.size(); }

 private:
  /// The glyph of that key, rasterised now if `isNew`. Elements of the map never move, so what
  /// it returns stays valid while other glyphs are added.
  const Glyph& Find(char32_t code, int pixelSize, uint16_t steps, bool& isNew);
  Glyph Store(const GlyphBitmap& bitmap);
  glm::ivec2 Reserve(glm::ivec2 size);

  SDL_Renderer* renderer_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::vector<SdlPtr<SDL_Texture>> pages_;
  // The newest page fills row by row.
  glm::ivec2 cursor_{0};
  int rowHeight_ = 0;
};

}  // namespace engine
