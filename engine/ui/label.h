#pragma once

#include <string>
#include <string_view>

#include <fmt/core.h>

#include "engine/draw/graphic.h"
#include "engine/text/text_layout.h"

namespace engine {

/// Text in its object's rectangle. The pointer passes through it.
class Label : public Graphic {
 public:
  explicit Label(std::string_view text = {}, const TextStyle& style = {});

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  /// As `SetText(fmt::format(...))`, without allocating.
  template <class... Args>
  void Format(fmt::format_string<Args...> format, Args&&... args) {
    SetFormatted(format, fmt::make_format_args(args...));
  }

  const TextStyle& style() const { return style_; }
  /// Also gives the label the style's colour.
  void SetStyle(const TextStyle& style);

  /// The room the text takes at its full size; text that wraps does so at the present width.
  Vec2 PreferredSize();
  /// The text as it stands in the present rectangle.
  const TextLayout& Layout();

  void Draw(Renderer& renderer, const ViewState& state) override;

 private:
  void SetFormatted(fmt::string_view format, fmt::format_args args);
  const TextLayout& LayoutIn(Vec2 box);

  std::string text_;
  TextStyle style_;
  TextLayout layout_;
  /// The box that `layout_` was built for, while it is up to date.
  std::optional<Vec2> laidOutIn_;
};

}  // namespace engine
