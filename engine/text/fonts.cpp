#include "engine/text/fonts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SDL_ttf.h>

#include "engine/draw/sdl_ptr.h"

namespace engine {

/// One font file, opened when it is first needed.
class Fonts::Face {
 public:
  explicit Face(std::filesystem::path file) : file_(std::move(file)) {}
  Face(const Face&) = delete;
  ~Face() {
    if (!font_) return;
    TTF_CloseFont(font_);
    TTF_Quit();
  }

  bool Has(char32_t code) { return TTF_GlyphIsProvided32(font_ ? font_ : AtSize(1), code); }

  TTF_Font* AtSize(int pixelSize) {
    if (!font_) Open();
    if (std::exchange(pixelSize_, pixelSize) != pixelSize) TTF_SetFontSize(font_, pixelSize);
    return font_;
  }

 private:
  void Open() {
    if (TTF_Init() != 0) ThrowSdlError("cannot draw text");
    font_ = TTF_OpenFont(file_.c_str(), 1);
    if (!font_) {
      TTF_Quit();
      ThrowSdlError("cannot open a font");
    }
    TTF_SetFontHinting(font_, TTF_HINTING_NONE);
  }

  std::filesystem::path file_;
  TTF_Font* font_ = nullptr;
  int pixelSize_ = 0;
};

GlyphBitmap GlyphBitmap::Grown(float radius) const {
  constexpr int RIM = 2;
  const int reach = static_cast<int>(std::ceil(radius));
  const int margin = reach + RIM;
  GlyphBitmap grown{.size = size + 2 * margin, .left = left - margin, .top = top + margin};
  grown.coverage.resize(static_cast<size_t>(grown.size.x * grown.size.y));

  const auto at = [&](int x, int y) -> int {
    const bool inside = x >= 0 && y >= 0 && x < size.x && y < size.y;
    return inside ? coverage[static_cast<size_t>(y * size.x + x)] : 0;
  };
  const auto cover = [&](int x, int y, float amount) {
    uint8_t& pixel = grown.coverage[static_cast<size_t>((y + margin) * grown.size.x + x + margin)];
    pixel = std::max(pixel, static_cast<uint8_t>(std::clamp(amount, 0.0f, 255.0f)));
  };

  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      if (at(x, y) == 0) continue;
      // Only the edge spreads. A partly covered pixel says how far into it the edge lies.
      const bool edge = std::min({at(x - 1, y), at(x + 1, y), at(x, y - 1), at(x, y + 1)}) < 255;
      const int spread = edge ? reach : 0;
      for (int dy = -spread; dy <= spread; ++dy) {
        for (int dx = -spread; dx <= spread; ++dx) {
          const float beyond = glm::length(Vec2(dx, dy)) - radius;
          cover(x + dx, y + dy, static_cast<float>(at(x, y)) - 255 * beyond);
        }
      }
    }
  }
  return grown;
}

Fonts::Fonts(const std::filesystem::path& folder)
    : main_(std::make_unique<Face>(folder / "Dosis-ExtraBold.otf")),
      fallback_(std::make_unique<Face>(folder / "wqy-microhei.ttc")) {}

Fonts::~Fonts() = default;

float Fonts::Advance(char32_t code) {
  Fonts& fonts = Current();
  if (const auto known = fonts.advances_.find(code); known != fonts.advances_.end()) {
    return known->second;
  }
  // As the glyph cache does, a first digit measures all ten, so that a changing number, such as a
  // damage number or a score, allocates nothing when it later shows a digit it has not shown yet.
  if (code >= U'0' && code <= U'9') {
    for (char32_t digit = U'0'; digit <= U'9'; ++digit) fonts.Measure(digit);
    return fonts.advances_.at(code);
  }
  return fonts.Measure(code);
}

float Fonts::Measure(char32_t code) {
  constexpr int MEASURING_SIZE = 1000;
  if (const auto known = advances_.find(code); known != advances_.end()) return known->second;
  int advance = 0;
  TTF_GlyphMetrics32(FaceFor(code).AtSize(MEASURING_SIZE), code, nullptr, nullptr, nullptr, nullptr,
                     &advance);
  return advances_[code] = static_cast<float>(advance) / MEASURING_SIZE;
}

GlyphBitmap Fonts::Rasterize(char32_t code, int pixelSize) {
  TTF_Font* font = Current().FaceFor(code).AtSize(pixelSize);
  int minX = 0;
  int maxY = 0;
  TTF_GlyphMetrics32(font, code, &minX, nullptr, nullptr, &maxY, nullptr);
  // A shaded surface holds one byte of coverage for each pixel of a whole line of text.
  const SdlPtr<SDL_Surface> line(
      TTF_RenderGlyph32_Shaded(font, code, {255, 255, 255, 255}, {0, 0, 0, 255}));
  if (!line) return {};
  const auto row = [&](int y) {
    return static_cast<const uint8_t*>(line->pixels) + y * line->pitch;
  };

  glm::ivec2 min(line->w, line->h);
  glm::ivec2 max(0);
  for (int y = 0; y < line->h; ++y) {
    for (int x = 0; x < line->w; ++x) {
      if (row(y)[x] == 0) continue;
      min = glm::min(min, {x, y});
      max = glm::max(max, {x + 1, y + 1});
    }
  }
  if (min.y >= max.y) return {};

  // SDL moves the pen inwards for a glyph that reaches out of the line to the left or the top.
  GlyphBitmap bitmap{.size = max - min,
                     .left = min.x + std::min(minX, 0),
                     .top = std::max(TTF_FontAscent(font), maxY) - min.y};
  for (int y = min.y; y < max.y; ++y) {
    bitmap.coverage.insert(bitmap.coverage.end(), row(y) + min.x, row(y) + max.x);
  }
  return bitmap;
}

Fonts::Face& Fonts::FaceFor(char32_t code) {
  return main_->Has(code) || !fallback_->Has(code) ? *main_ : *fallback_;
}

}  // namespace engine
