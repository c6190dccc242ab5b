/*
 * Keeps pixels with straight alpha, converted from Cairo's premultiplied ones, and prepares them
 * for smooth sampling. Extruded repeats the edge into a margin, Halved makes the small version and
 * Bled gives transparent pixels the colour of their neighbours. These return new images and leave
 * the source as it was. Mean and Nearest do the shared work: the first weighs colour by alpha, the
 * second lets reads run past the edge.
 */
#include "tools/bake/image.h"

#include <algorithm>
#include <cstring>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "tools/bake/error.h"
#include "tools/bake/owned.h"

namespace bake {
namespace {

/// Higher levels take several times as long for files that are barely smaller.
constexpr const char* PNG_COMPRESSION = "3";

uint8_t RoundedQuotient(unsigned dividend, unsigned divisor) {
  // Adding half the divisor rounds to the nearest. The cap keeps a channel that exceeds its alpha
  // from wrapping round in the byte.
  return uint8_t(std::min((dividend + divisor / 2) / divisor, 255u));
}

Pixel FromPremultiplied(uint32_t argb) {
  const uint8_t alpha = uint8_t(argb >> 24);
  if (alpha == 0) return {};
  const auto channel = [&](int shift) {
    // A premultiplied 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128.
    return RoundedQuotient((argb >> shift & 0xff) * 255, alpha);
  };
  return {channel(16), channel(8), channel(0), alpha};
}

}  // namespace

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * height) {}

Image::Image(cairo_surface_t* surface)
    : Image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)) {
  const unsigned char* row = cairo_image_surface_get_data(surface);
  // Rows are stepped by the stride, which may be more than the width times 4.
  for (int y = 0; y < height_; ++y, row += cairo_image_surface_get_stride(surface)) {
    for (int x = 0; x < width_; ++x) {
      uint32_t argb;
      std::memcpy(&argb, row + x * sizeof argb, sizeof argb);
      At(x, y) = FromPremultiplied(argb);
    }
  }
}

Image Image::Extruded(int margin, int width, int height) const {
  Image result(width, height);
  // The margin applies to the left and top, and the right and bottom take what is left. A sprite 9
  // high in a cell of 14 fills rows 2 to 10, and rows 11 to 13 repeat its last one.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) result.At(x, y) = Nearest(x - margin, y - margin);
  }
  return result;
}

Image Image::Halved() const {
  // An odd side rounds up: for a width of 13 the last of 7 columns averages column 12 with itself.
  Image result((width_ + 1) / 2, (height_ + 1) / 2);
  for (int y = 0; y < result.height_; ++y) {
    for (int x = 0; x < result.width_; ++x) result.At(x, y) = Mean(2 * x, 2 * y, 2);
  }
  return result;
}

Image Image::Bled() const {
  Image result = *this;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Pixel& pixel = result.At(x, y);
      if (pixel.alpha != 0) continue;
      // Reads the untouched source, not the result, so colour spreads by one pixel whatever the
      // scan order.
      pixel = Mean(x - 1, y - 1, 3);
      // Only the colour is wanted. The pixel has to stay transparent.
      pixel.alpha = 0;
    }
  }
  return result;
}

// Overwrites without blending. The image must fit at that place, since nothing is clipped.
void Image::Paste(const Image& image, int x, int y) {
  for (int row = 0; row < image.height_; ++row) {
    std::copy_n(&image.At(0, row), image.width_, &At(x, y + row));
  }
}

void Image::SavePng(const std::filesystem::path& file) const {
  // Cairo's own writer takes premultiplied pixels, which have no colour where they are transparent.
  const Owned<GdkPixbuf> pixbuf(
      gdk_pixbuf_new_from_data(reinterpret_cast<const guchar*>(pixels_.data()), GDK_COLORSPACE_RGB,
                               true, 8, width_, height_, width_ * sizeof(Pixel), nullptr, nullptr));
  GError* error = nullptr;
  if (!gdk_pixbuf_save(pixbuf.get(), file.c_str(), "png", &error, "compression", PNG_COMPRESSION,
                       nullptr)) {
    throw Error("{}: {}", file.string(), TakeMessage(error));
  }
}

Pixel Image::Mean(int left, int top, int side) const {
  unsigned red = 0, green = 0, blue = 0, alpha = 0;
  for (int y = top; y < top + side; ++y) {
    for (int x = left; x < left + side; ++x) {
      const Pixel& pixel = Nearest(x, y);
      // Weighting by alpha keeps colourless transparent pixels from darkening the result. Two red
      // pixels of alpha 128 beside two empty ones give red 255 and alpha 256 / 4 = 64.
      red += pixel.red * pixel.alpha;
      green += pixel.green * pixel.alpha;
      blue += pixel.blue * pixel.alpha;
      alpha += pixel.alpha;
    }
  }
  if (alpha == 0) return {};
  return {RoundedQuotient(red, alpha), RoundedQuotient(green, alpha), RoundedQuotient(blue, alpha),
          RoundedQuotient(alpha, side * side)};
}

const Pixel& Image::Nearest(int x, int y) const {
  // The image must not be empty, or the upper bound would be -1.
  return At(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
}

}  // namespace bake
