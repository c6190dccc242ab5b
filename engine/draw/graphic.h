#pragma once

#include "engine/scene/visual.h"

namespace engine {

/// A component that draws something, multiplied by its colour.
class Graphic : public Visual {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }

 private:
  Color color_;
};

}  // namespace engine
