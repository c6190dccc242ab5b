#pragma once

#include <vector>

#include "tools/bake/owned.h"
#include "tools/bake/sheet.h"

namespace bake {

/// A sprite and its pixels.
struct Drawing {
  Sprite sprite;
  Surface surface;

  int width() const { return cairo_image_surface_get_width(surface.get()); }
  int height() const { return cairo_image_surface_get_height(surface.get()); }
};

/// Draws the sheets' sprites, in their order, at `scale` pixels to the unit.
std::vector<Drawing> Render(const std::vector<Sheet>& sheets, double scale = 1);

}  // namespace bake
