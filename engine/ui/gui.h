#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/text/text_layout.h"

namespace engine {

/// The immediate-mode calls of `Component::OnDrawGui`, for debugging overlays. What they draw lies
/// in front of every canvas, stops the pointer, and lasts for one frame.
///
/// Coordinates are canvas units from the screen's top left corner, y down.
class Gui {
 public:
  void Box(const Rect& rect, Color color);
  void Text(const Rect& rect, std::string_view text, const TextStyle& style);
  /// Returns whether it was clicked in this frame.
  bool Button(const Rect& rect, std::string_view caption, const TextStyle& style, Color background);

  /// Until `EndScroll`, calls draw in a page of that height, whose top left corner is (0, 0) and
  /// which is seen through `rect`. Takes how far it is scrolled, and returns that after this
  /// frame's drag or turn of the wheel.
  float BeginScroll(const Rect& rect, float scrolled, float pageHeight);
  void EndScroll() { page_.reset(); }

 private:
  friend class Engine;
  class Widget;

  struct Page {
    Rect window;
    float scrolled = 0;
  };

  void BeginFrame();
  void EndFrame();
  Widget& NextWidget(Rect rect);

  // Each call takes the next of a list of ordinary objects, which do the drawing and hit testing.
  Ref<Object> canvas_;
  int used_ = 0;
  std::optional<Page> page_;
};

}  // namespace engine
