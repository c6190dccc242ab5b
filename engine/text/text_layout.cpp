#include "engine/text/text_layout.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>

#include "engine/text/fonts.h"

namespace engine {
namespace {

constexpr float LINE_SPACING = 1.2f;
// Wider than the typeface's own, which the outlines of two words would close up.
constexpr float SPACE_WIDTH = 0.28f;
constexpr float SHRINK_STEP = 2;
// Keeps text in a box that was sized to it from breaking or shrinking over a rounding error.
constexpr float SLACK = 0.01f;
constexpr char32_t REPLACEMENT = 0xfffd;

/// Takes one character off the front of `text`. A malformed byte counts as one.
char32_t TakeCharacter(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return REPLACEMENT;

  char32_t code = lead & (0x7fu >> length);
  for (int i = 1; i < length; ++i) {
    if (text.empty() || (text.front() & 0xc0) != 0x80) return REPLACEMENT;
    code = code << 6 | (text.front() & 0x3f);
    text.remove_prefix(1);
  }
  return code <= 0x10ffff ? code : REPLACEMENT;
}

bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

/// Takes an opening colour tag off the front of `text`, if one stands there.
std::optional<Color> TakeColorTag(std::string_view& text) {
  constexpr size_t DIGITS = 6;
  if (TakePrefix(text, "<color=\"green\">")) return Color{0, 1, 0};

  std::string_view rest = text;
  if (!TakePrefix(rest, "<color=#") || rest.size() <= DIGITS || rest[DIGITS] != '>') return {};
  uint32_t rgb = 0;
  if (std::from_chars(rest.data(), &rest[DIGITS], rgb, 16).ptr != &rest[DIGITS]) return {};
  text = rest.substr(DIGITS + 1);
  return Color::Hex(rgb);
}

/// Chinese and Japanese have no spaces; a line may break before any of their letters.
bool IsIdeograph(char32_t code) { return code >= 0x3040 && code <= 0x9fff; }

}  // namespace

void TextLayout::Build(std::string_view text, const TextStyle& style, Vec2 box) {
  constexpr float UNLIMITED = std::numeric_limits<float>::max();
  const Vec2 room(box.x > 0 ? box.x + SLACK : UNLIMITED, box.y > 0 ? box.y + SLACK : UNLIMITED);
  const float smallest = style.minSize > 0 ? std::min(style.minSize, style.size) : style.size;

  Parse(text);
  for (size_ = style.size;; size_ = std::max(size_ - SHRINK_STEP, smallest)) {
    BreakLines(style.wrap ? room.x - 2 * style.outline : UNLIMITED);
    const auto lines = static_cast<float>(lineWidths_.size());
    extent_ = {std::ranges::max(lineWidths_) + 2 * style.outline,
               size_ * (1 + (lines - 1) * LINE_SPACING)};
    fits_ = extent_.x <= room.x && extent_.y <= room.y;
    if (fits_ || size_ <= smallest) break;
  }
  Align(style, box);
}

void TextLayout::Parse(std::string_view text) {
  glyphs_.clear();
  openColors_.clear();
  while (!text.empty()) {
    if (const std::optional<Color> color = TakeColorTag(text)) {
      openColors_.push_back(*color);
    } else if (!openColors_.empty() && TakePrefix(text, "</color>")) {
      openColors_.pop_back();
    } else {
      Glyph& glyph = glyphs_.emplace_back(Glyph{.code = TakeCharacter(text)});
      if (glyph.code > ' ') glyph.advance = Fonts::Advance(glyph.code);
      if (glyph.code == ' ') glyph.advance = SPACE_WIDTH;
      if (!openColors_.empty()) glyph.color = openColors_.back();
    }
  }
}

void TextLayout::BreakLines(float width) {
  lineWidths_.clear();
  size_t first = 0;
  do {
    const size_t end = EndOfLine(first, width);
    const bool wrapped = end < glyphs_.size();
    float pen = 0;
    float& lineWidth = lineWidths_.emplace_back(0.0f);
    for (; first < end; ++first) {
      Glyph& glyph = glyphs_[first];
      glyph.line = static_cast<int>(lineWidths_.size()) - 1;
      glyph.pen.x = pen;
      pen += glyph.advance * size_;
      if (glyph.code > ' ' || !wrapped) lineWidth = pen;
    }
  } while (first < glyphs_.size());
}

size_t TextLayout::EndOfLine(size_t first, float width) const {
  size_t lastBreak = first;
  float pen = 0;
  for (size_t i = first; i < glyphs_.size(); ++i) {
    const char32_t code = glyphs_[i].code;
    if (code == '\n') return i + 1;
    if (i > first && (glyphs_[i - 1].code == ' ' || IsIdeograph(code))) lastBreak = i;
    pen += glyphs_[i].advance * size_;
    // A word that is longer than the line breaks where it must.
    if (code != ' ' && pen > width && i > first) return lastBreak > first ? lastBreak : i;
  }
  return glyphs_.size();
}

void TextLayout::Align(const TextStyle& style, Vec2 box) {
  const float top = (box.y - extent_.y) * style.align.y + extent_.y;
  // Capitals and digits stand in the middle of their line.
  const float firstBaseline = top - size_ * (1 + Fonts::CAP_HEIGHT) / 2;
  for (Glyph& glyph : glyphs_) {
    const float spare = box.x - 2 * style.outline - lineWidths_[static_cast<size_t>(glyph.line)];
    glyph.pen = {glyph.pen.x + style.outline + spare * style.align.x,
                 firstBaseline - static_cast<float>(glyph.line) * size_ * LINE_SPACING};
  }
}

}  // namespace engine
