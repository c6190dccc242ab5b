/*
 * Rasterises glyphs on demand and packs them into texture pages. Get expresses the outline in
 * quarter pixels and asks Find, which on a miss passes the grown bitmap to Store, and Reserve
 * picks its place in the newest page. BeginFrame drops the map and the pages together, so a
 * returned Glyph must not be kept across frames.
 */
#include "engine/draw/glyph_cache.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SDL.h>

#include "engine/text/fonts.h"

namespace engine {
namespace {

constexpr int PAGE_SIZE = 1024;
constexpr size_t MAX_PAGES = 3;
constexpr int OUTLINE_STEPS_PER_PIXEL = 4;

}  // namespace

// The limit is checked only between frames, because quads gathered during a frame still point at
// the pages. A busy frame may thus go past three pages. The cursor needs no reset here: Reserve
// starts over when there is no page.
void GlyphCache::BeginFrame() {
  if (pages_.size() <= MAX_PAGES) return;
  glyphs_.clear();
  pages_.clear();
}

const GlyphCache::Glyph& GlyphCache::Get(char32_t code, int pixelSize, float outline) {
  // Rounding lets nearly equal outlines share a glyph: 1.3 pixels becomes 5 steps, which Find
  // turns back into 1.25.
  const auto steps = static_cast<uint16_t>(std::lround(outline * OUTLINE_STEPS_PER_PIXEL));
  bool isNew = false;
  const Glyph& glyph = Find(code, pixelSize, steps, isNew);
  // A number that changes, such as a shield or a score, soon shows digits it has not shown yet;
  // drawing all ten with the first keeps the frames after it from rasterising and allocating.
  if (isNew && code >= U'0' && code <= U'9') {
    for (char32_t digit = U'0'; digit <= U'9'; ++digit) Find(digit, pixelSize, steps, isNew);
  }
  return glyph;
}

const GlyphCache::Glyph& GlyphCache::Find(char32_t code, int pixelSize, uint16_t steps,
                                          bool& isNew) {
  // The code takes the upper 32 bits, the size the next 16 and the steps the lowest 16, so sizes
  // must lie within 0 to 65535 to keep keys distinct.
  const uint64_t key = uint64_t{code} << 32 | static_cast<uint64_t>(pixelSize) << 16 | steps;
  const auto [entry, inserted] = glyphs_.try_emplace(key);
  isNew = inserted;
  if (inserted) {
    const GlyphBitmap bitmap = Fonts::Rasterize(code, pixelSize);
    // A blank keeps its default entry with a null page, so it is not rasterised again.
    if (!bitmap.coverage.empty()) {
      entry->second = Store(bitmap.Grown(static_cast<float>(steps) / OUTLINE_STEPS_PER_PIXEL));
    }
  }
  return entry->second;
}

GlyphCache::Glyph GlyphCache::Store(const GlyphBitmap& bitmap) {
  if (bitmap.size.x > PAGE_SIZE || bitmap.size.y > PAGE_SIZE) return {};
  std::vector<SDL_Color> pixels;
  pixels.reserve(bitmap.coverage.size());
  for (const uint8_t coverage : bitmap.coverage) pixels.push_back({255, 255, 255, coverage});

  // Reserve may add a page, so the newest page is looked up only after it.
  const glm::ivec2 corner = Reserve(bitmap.size);
  const SDL_Rect area{corner.x, corner.y, bitmap.size.x, bitmap.size.y};
  SDL_Texture* page = pages_.back().get();
  SDL_UpdateTexture(page, &area, pixels.data(), area.w * static_cast<int>(sizeof(SDL_Color)));

  // The quad leaves out the outermost pixels, which are blank, so filtering finds no neighbour.
  const Vec2 topLeft = Vec2(corner) + 1.0f;
  const Vec2 size = Vec2(bitmap.size) - 2.0f;
  // The rectangle has y up while texture rows run down, so the bottom left corner takes the larger
  // texture y. A 12 by 18 bitmap with left 0 and top 15 gives a 10 by 16 rectangle starting at (1,
  // -2).
  return {.page = page,
          .rect = Rect::FromSize({bitmap.left + 1, bitmap.top - 1 - size.y}, size),
          .uv = {Vec2(topLeft.x, topLeft.y + size.y) / float{PAGE_SIZE},
                 Vec2(topLeft.x + size.x, topLeft.y) / float{PAGE_SIZE}}};
}

glm::ivec2 GlyphCache::Reserve(glm::ivec2 size) {
  // A full row ends here, and the next begins below its tallest glyph: at x 1000, a width of 30
  // would reach 1030 and wraps.
  if (cursor_.x + size.x > PAGE_SIZE) cursor_ = {0, cursor_.y + std::exchange(rowHeight_, 0)};
  if (pages_.empty() || cursor_.y + size.y > PAGE_SIZE) {
    pages_.push_back(OwnOrThrow(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                                  SDL_TEXTUREACCESS_STATIC, PAGE_SIZE, PAGE_SIZE),
                                "cannot make a texture for text"));
    SDL_SetTextureBlendMode(pages_.back().get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(pages_.back().get(), SDL_ScaleModeLinear);
    cursor_ = {0, 0};
    rowHeight_ = 0;
  }
  rowHeight_ = std::max(rowHeight_, size.y);
  return std::exchange(cursor_, {cursor_.x + size.x, cursor_.y});
}

}  // namespace engine
