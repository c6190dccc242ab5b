/*
 * Writes SVG sheets as input for the baking tests and loads PNG files back for comparing pixels.
 */
#include "tests/tools/bake/art_folder.h"

#include <fstream>
#include <stdexcept>

#include <fmt/core.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "tools/bake/owned.h"

namespace bake {

void ArtFolderTest::WriteSheet(const std::string& name, const std::string& content,
                               const std::string& attributes) const {
  // `name` may contain folders, and the first sheet also creates the art folder itself.
  std::filesystem::create_directories((art / name).parent_path());
  std::ofstream(art / name) << fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" {}>{}</svg>)",
                                           attributes, content);
}

// The texts go in unescaped between single quotes, so neither `id` nor `fill` may contain one.
std::string Solid(const std::string& id, int width, int height, const std::string& fill) {
  return fmt::format(
      "<symbol id='{0}' viewBox='0 0 {1} {2}'><rect width='{1}' height='{2}' fill='{3}'/></symbol>",
      id, width, height, fill);
}

Image LoadPng(const std::filesystem::path& file) {
  GError* error = nullptr;
  const Owned<GdkPixbuf> png(gdk_pixbuf_new_from_file(file.c_str(), &error));
  if (!png) throw std::runtime_error(TakeMessage(error));

  Image image(gdk_pixbuf_get_width(png.get()), gdk_pixbuf_get_height(png.get()));
  const int channels = gdk_pixbuf_get_n_channels(png.get());
  const guint8* row = gdk_pixbuf_read_pixels(png.get());
  // Rows may be padded, so the stride leads to the next one: three pixels of three channels fill 9
  // bytes, but their row may take 12.
  for (int y = 0; y < image.height(); ++y, row += gdk_pixbuf_get_rowstride(png.get())) {
    for (int x = 0; x < image.width(); ++x) {
      const guint8* bytes = row + x * channels;
      // A picture without an alpha channel counts as opaque.
      image.At(x, y) = {bytes[0], bytes[1], bytes[2], channels == 4 ? bytes[3] : uint8_t(255)};
    }
  }
  return image;
}

// GoogleTest finds this through the namespace of `Pixel`, so it has to stay in `bake`. `RED`
// prints as #ff0000ff.
void PrintTo(const Pixel& pixel, std::ostream* stream) {
  *stream << fmt::format("#{:02x}{:02x}{:02x}{:02x}", pixel.red, pixel.green, pixel.blue,
                         pixel.alpha);
}

}  // namespace bake
