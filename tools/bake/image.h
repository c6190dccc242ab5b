#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <cairo.h>

namespace bake {

/// A colour with straight, not premultiplied, alpha.
struct Pixel {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 0;

  bool operator==(const Pixel&) const = default;
};

/// A rectangle of pixels, from the top left.
class Image {
 public:
  /// A transparent image.
  Image(int width, int height);
  /// A copy of an ARGB32 image surface.
  explicit Image(cairo_surface_t* surface);

  int width() const { return width_; }
  int height() const { return height_; }
  Pixel& At(int x, int y) { return pixels_[size_t(y) * width_ + x]; }
  const Pixel& At(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }

  /// A larger image that has this one at (`margin`, `margin`) and repeats its edges around it.
  Image Extruded(int margin, int width, int height) const;

  /// At half the size, rounded up.
  Image Halved() const;

  /// With the colour of their visible neighbours in the transparent pixels, which stay transparent.
  /// Filtering blends that colour in, and black would show as a dark fringe.
  Image Bled() const;

  void Paste(const Image& image, int x, int y);
  void SavePng(const std::filesystem::path& file) const;

 private:
  /// The mean of a square of pixels, in which colours weigh by their alpha.
  Pixel Mean(int left, int top, int side) const;
  const Pixel& Nearest(int x, int y) const;

  int width_;
  int height_;
  std::vector<Pixel> pixels_;
};

}  // namespace bake
