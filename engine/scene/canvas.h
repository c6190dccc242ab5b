#pragma once

#include <stdexcept>

#include "engine/core/screen.h"
#include "engine/scene/object.h"

namespace engine {

/// Makes a root object cover the screen, in front of the world. Only what is on a canvas takes
/// pointer events.
class Canvas : public Component {
 public:
  /// Canvases of a higher order lie in front.
  explicit Canvas(int order = 0) : order_(order) {}

  int order() const { return order_; }

 protected:
  void OnAttached() override {
    if (object().parent())
      throw std::logic_error("only a root can be a canvas: " + object().Path());
    object().SetSize(Screen::SIZE).SetLocalPosition(Screen::CENTER);
  }

 private:
  int order_;
};

}  // namespace engine
