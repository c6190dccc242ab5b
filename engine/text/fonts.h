#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service.h"

namespace engine {

/// How much of each pixel a glyph covers, row by row from the top.
struct GlyphBitmap {
  /// The glyph spread by `radius` pixels in every direction, inside a blank rim two pixels wide.
  GlyphBitmap Grown(float radius) const;

  glm::ivec2 size{0};
  /// The top left corner from the pen, y up.
  int left = 0;
  int top = 0;
  std::vector<uint8_t> coverage;
};

/// The game's typeface, and the one that stands in for the letters it lacks.
class Fonts : public Service<Fonts> {
 public:
  /// The height of a capital letter, as a fraction of the font size.
  static constexpr float CAP_HEIGHT = 0.73f;

  explicit Fonts(const std::filesystem::path& folder);
  ~Fonts();

  /// As a fraction of the font size, so that text is laid out alike in windows of every size.
  static float Advance(char32_t code);
  static GlyphBitmap Rasterize(char32_t code, int pixelSize);
  /// How many characters have been measured.
  static size_t measured() { return Current().advances_.size(); }

 private:
  class Face;

  Face& FaceFor(char32_t code);
  /// The advance of `code`, measured now unless it is known.
  float Measure(char32_t code);

  std::unique_ptr<Face> main_;
  std::unique_ptr<Face> fallback_;
  std::unordered_map<char32_t, float> advances_;
};

}  // namespace engine
