/*
 * Lays text out when it is first needed and draws it glyph by glyph from the renderer's cache.
 * Changes of text or style only drop laidOutIn_; LayoutIn then rebuilds the layout, as it does
 * when asked for another box. PreferredSize, Layout and Draw share that one layout, so a reference
 * from Layout shows new contents after a call that needs a different box.
 */
#include "engine/ui/label.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/draw/renderer.h"
#include "engine/scene/object.h"

namespace engine {

Label::Label(std::string_view text, const TextStyle& style) : text_(text) { SetStyle(style); }

void Label::SetText(std::string_view text) {
  // Setting the same text every frame therefore costs a comparison and no new layout.
  if (text == text_) return;
  text_ = text;
  laidOutIn_.reset();
}

void Label::SetFormatted(fmt::string_view format, fmt::format_args args) {
  fmt::memory_buffer buffer;
  fmt::vformat_to(fmt::appender(buffer), format, args);
  SetText({buffer.data(), buffer.size()});
}

void Label::SetStyle(const TextStyle& style) {
  style_ = style;
  SetColor(style.color);
  laidOutIn_.reset();
}

Vec2 Label::PreferredSize() { return LayoutIn({style_.wrap ? object().size().x : 0, 0}).extent(); }

const TextLayout& Label::Layout() { return LayoutIn(object().rect().size()); }

const TextLayout& Label::LayoutIn(Vec2 box) {
  // An empty laidOutIn_ differs from any box, so this also catches a change of text or style.
  if (laidOutIn_ != box) layout_.Build(text_, style_, box);
  laidOutIn_ = box;
  return layout_;
}

void Label::Draw(Renderer& renderer, const ViewState& state) {
  const TextLayout& layout = LayoutIn(state.rect.size());
  const float density = renderer.pixelsPerUnit();
  // A layout size of 20 at 1.5 pixels per unit asks the cache for glyphs of 30 pixels.
  const int pixelSize = static_cast<int>(std::lround(layout.size() * density));
  if (pixelSize <= 0) return;

  // Glyphs are rasterised in output pixels. Unless the label is turned or scaled, they are put on
  // whole pixels, where filtering leaves them sharp.
  Affine glyphMatrix = state.matrix.Scaled(1 / density);
  const bool upright = glm::distance(glyphMatrix.x, Vec2(1, 0)) < 1e-3f &&
                       glm::distance(glyphMatrix.y, Vec2(0, -1)) < 1e-3f;
  // Replaces nearly straight axes by exact ones, so that the rounded origin is not spoilt by a
  // remaining tilt.
  if (upright) glyphMatrix = {{1, 0}, {0, -1}};

  const auto drawGlyphs = [&](float outline, const auto& colorOf) {
    for (const TextLayout::Glyph& glyph : layout.glyphs()) {
      // Spaces and control codes have nothing to draw; the pens of the glyphs after them already
      // allow for their width.
      if (glyph.code <= ' ') continue;
      const GlyphCache::Glyph& cached = renderer.glyphs().Get(glyph.code, pixelSize, outline);
      const Vec2 pen = state.matrix * (state.rect.min + glyph.pen);
      glyphMatrix.origin = upright ? glm::round(pen) : pen;
      renderer.drawList().AddQuad(cached.page, glyphMatrix, cached.rect, cached.uv,
                                  colorOf(glyph).WithAlpha(alpha()) * state.tint);
    }
  };
  // All outlines go first, so that none covers its neighbour's letter.
  if (style_.outline > 0) {
    drawGlyphs(style_.outline * density, [&](const auto&) { return style_.outlineColor; });
  }
  // A glyph without a colour of its own takes the label's.
  drawGlyphs(0, [&](const auto& glyph) { return glyph.color.value_or(color()); });
}

}  // namespace engine
