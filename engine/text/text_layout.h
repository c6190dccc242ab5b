#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Sizes are in canvas units.
struct TextStyle {
  float size = 40;
  /// Text that does not fit its box shrinks down to this size. At 0 it never shrinks.
  float minSize = 0;
  Color color;
  float outline = 0;
  Color outlineColor{0, 0, 0};
  /// Where the text stands in its box: (0, 1) is top left.
  Vec2 align{0.5f};
  /// Whether lines break at the box's width. They always break at "\n".
  bool wrap = false;
};

/// UTF-8 text placed in a box. It understands `<color=#RRGGBB>`, `<color="green">` and `</color>`;
/// anything else between angle brackets is shown as it stands.
class TextLayout {
 public:
  struct Glyph {
    char32_t code = 0;
    /// What a tag gave it in place of the text's own colour.
    std::optional<Color> color;
    /// As a fraction of the font size.
    float advance = 0;
    int line = 0;
    /// On the baseline, from the box's bottom left corner.
    Vec2 pen{0};
  };

  /// A side of `box` that is 0 sets no limit.
  void Build(std::string_view text, const TextStyle& style, Vec2 box);

  std::span<const Glyph> glyphs() const { return glyphs_; }
  /// The font size after shrinking.
  float size() const { return size_; }
  /// The room that the text takes, with its outline to the left and right.
  Vec2 extent() const { return extent_; }
  bool fits() const { return fits_; }

 private:
  void Parse(std::string_view text);
  void BreakLines(float width);
  size_t EndOfLine(size_t first, float width) const;
  void Align(const TextStyle& style, Vec2 box);

  std::vector<Glyph> glyphs_;
  std::vector<float> lineWidths_;
  std::vector<Color> openColors_;
  float size_ = 0;
  Vec2 extent_{0};
  bool fits_ = true;
};

}  // namespace engine
