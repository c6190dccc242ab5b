/*
 * Draws each sprite of the sheets on a surface of its own. A sheet's document gets an instance of
 * every symbol, is written out as XML and loaded by librsvg, which then renders the instances one
 * by one. Sheets are handled in parallel, sprites of one sheet in turn.
 */
#include "tools/bake/renderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <string>

#include <librsvg/rsvg.h>

#include "tools/bake/error.h"
#include "tools/bake/parallel.h"

namespace bake {
namespace {

/// A symbol is never drawn itself, so each sprite gets a `<use>` of this id.
std::string InstanceId(const Sprite& sprite) { return "instance." + sprite.id(); }

Owned<RsvgHandle> Open(const Sheet& sheet) {
  XmlNode document = sheet.document;
  // The size at which an editor shows the sheet must not scale its sprites.
  for (const char* key : {"viewBox", "width", "height"}) document.attributes.erase(key);
  for (const Sprite& sprite : sheet.sprites) {
    XmlNode& instance = document.children.emplace_back();
    instance.name = "use";
    // The width and height give the symbol's box the same size in the document, so one unit of its
    // viewBox is one unit of the drawing. Without them it would stretch to the whole viewport.
    instance.attributes = {{"id", InstanceId(sprite)},
                           {"href", "#" + sprite.id()},
                           {"width", std::to_string(sprite.width)},
                           {"height", std::to_string(sprite.height)}};
  }

  const std::string xml = ToXml(document);
  GError* error = nullptr;
  Owned<RsvgHandle> svg(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(xml.data()), xml.size(), &error));
  if (!svg) throw Error("{}: {}", sheet.file.string(), TakeMessage(error));
  return svg;
}

// Reads whole rows with their stride. Cairo clears a new image to zero, so a byte that is not zero
// was drawn.
bool IsEmpty(cairo_surface_t* surface) {
  const std::span bytes(
      cairo_image_surface_get_data(surface),
      cairo_image_surface_get_stride(surface) * size_t(cairo_image_surface_get_height(surface)));
  return std::ranges::all_of(bytes, [](unsigned char byte) { return byte == 0; });
}

Surface Draw(RsvgHandle* svg, const Sprite& sprite, double scale) {
  // Rounds up so that a part of a pixel at the edge is kept: 33 units at a scale of 0.5 take 17
  // pixels.
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                             int(std::ceil(sprite.width * scale)),
                                             int(std::ceil(sprite.height * scale))));
  const Painter painter(cairo_create(surface.get()));
  cairo_scale(painter.get(), scale, scale);

  const std::string instance = "#" + InstanceId(sprite);
  // In units, not pixels, as cairo_scale has already set the scale. The instance has no x or y and
  // so starts at the surface's corner.
  const RsvgRectangle viewport{0, 0, double(sprite.width), double(sprite.height)};
  GError* error = nullptr;
  if (!rsvg_handle_render_layer(svg, painter.get(), instance.c_str(), &viewport, &error)) {
    throw Error("{}: {}", sprite.source, TakeMessage(error));
  }
  // Cairo wants a flush before the pixels are read directly, as IsEmpty does.
  cairo_surface_flush(surface.get());
  if (IsEmpty(surface.get())) throw Error("{}: nothing is drawn inside its box", sprite.source);
  return surface;
}

}  // namespace

std::vector<Drawing> Render(const std::vector<Sheet>& sheets, double scale) {
  // One slot per sheet, so that threads need no lock and the order does not depend on which sheet
  // is done first.
  std::vector<std::vector<Drawing>> bySheet(sheets.size());
  ParallelFor(sheets.size(), [&](size_t i) {
    const Owned<RsvgHandle> svg = Open(sheets[i]);
    for (const Sprite& sprite : sheets[i].sprites) {
      Surface surface = Draw(svg.get(), sprite, scale);
      bySheet[i].push_back({sprite, std::move(surface)});
    }
  });

  std::vector<Drawing> drawings;
  for (std::vector<Drawing>& some : bySheet) std::ranges::move(some, std::back_inserter(drawings));
  return drawings;
}

}  // namespace bake

#ifdef __SANITIZE_ADDRESS__
// Fontconfig, which finds the fonts for lettering, never frees parts of its configuration.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }
// Keeps the leak checker from listing the suppressions that it matched.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
