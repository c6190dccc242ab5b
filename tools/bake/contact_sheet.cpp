/*
 * Draws the sprites that match a filter onto one labelled PNG. LoadMatching drops the other
 * sprites before Render, MeasureTiles works out the room for each drawing with its label, and
 * LayOutInRows places the tiles. WriteContactSheet then paints the background, which decides the
 * ink, and the tiles on top. Placements refer to drawings by index, so the tiles must stay in the
 * order of the drawings.
 */
#include "tools/bake/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/bake/error.h"
#include "tools/bake/packer.h"
#include "tools/bake/renderer.h"

namespace bake {
namespace {

constexpr int GAP = 16;
constexpr int FONT_SIZE = 15;
constexpr int LABEL_HEIGHT = 20;
constexpr double ASPECT_RATIO = 1.5;
constexpr double OUTLINE_ALPHA = 0.25;

std::vector<Sheet> LoadMatching(const std::filesystem::path& artDir, const std::string& filter) {
  GError* error = nullptr;
  const Owned<GRegex, g_regex_unref> pattern(g_regex_new(filter.c_str(), {}, {}, &error));
  // The pattern is compiled first, so a bad filter fails before any sheet is loaded.
  if (!pattern) throw Error("bad filter: {}", TakeMessage(error));

  std::vector<Sheet> sheets = LoadSheets(artDir);
  for (Sheet& sheet : sheets) {
    std::erase_if(sheet.sprites, [&](const Sprite& sprite) {
      // The pattern may match anywhere in the id, so "Coin" also finds Map.CoinField.
      return !g_regex_match(pattern.get(), sprite.id().c_str(), {}, nullptr);
    });
  }
  std::erase_if(sheets, [](const Sheet& sheet) { return sheet.sprites.empty(); });
  // An empty result has to stop here, because MeasureTiles reads the first drawing.
  if (sheets.empty()) throw Error("{}: no sprite matches \"{}\"", artDir.string(), filter);
  return sheets;
}

// Measuring and painting both get their font here, so a label takes the width that was measured
// for it.
Painter LabelPainter(const Surface& surface) {
  Painter painter(cairo_create(surface.get()));
  cairo_select_font_face(painter.get(), "Dosis", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(painter.get(), FONT_SIZE);
  return painter;
}

/// The room that each drawing takes with its label and the gap after it.
std::vector<Size> MeasureTiles(const std::vector<Drawing>& drawings) {
  // Nothing is painted with it: the surface is there because Cairo needs one to measure text.
  const Painter painter = LabelPainter(drawings.front().surface);
  std::vector<Size> tiles;
  for (const Drawing& drawing : drawings) {
    cairo_text_extents_t label;
    cairo_text_extents(painter.get(), drawing.sprite.id().c_str(), &label);
    // The wider of label and drawing counts. A drawing 10 high gives a tile of 20 + 10 + 16 = 46.
    tiles.push_back({std::max(drawing.width(), int(std::ceil(label.x_advance))) + GAP,
                     LABEL_HEIGHT + drawing.height() + GAP});
  }
  return tiles;
}

/// Keeps the tiles in reading order, so that a sprite stands beside its relatives.
PageLayout LayOutInRows(const std::vector<Size>& tiles) {
  double area = 0;
  for (const Size& tile : tiles) area += double(tile.width) * tile.height;
  // A page this wide, with the ratio of width to height above, has just the area of the tiles. For
  // four tiles of 100 by 46 it is about 166.
  const double rowWidth = std::sqrt(area * ASPECT_RATIO);

  PageLayout page{.size = {GAP, GAP}};
  int x = GAP, y = GAP;
  for (const Size& tile : tiles) {
    // The row breaks once it has passed the width, so its last tile may stick out. With those four
    // tiles x goes 16, 116, 216, and the third tile starts a new row at y = 16 + 46 = 62. The page
    // ends up 216 by 108.
    if (x > rowWidth) {
      x = GAP;
      // The page's height is the bottom of the tallest tile so far, gap included, so rows never
      // overlap.
      y = page.size.height;
    }
    page.placements.push_back({page.placements.size(), x, y});
    x += tile.width;
    page.size = {std::max(page.size.width, x), std::max(page.size.height, y + tile.height)};
  }
  return page;
}

/// Fills the surface, and returns the grey level of an ink that shows on it.
double PaintBackground(cairo_t* painter, uint32_t rgb) {
  const auto channel = [&](int shift) { return (rgb >> shift & 0xff) / 255.0; };
  const double red = channel(16), green = channel(8), blue = channel(0);
  cairo_set_source_rgb(painter, red, green, blue);
  cairo_paint(painter);
  // Green counts most towards brightness, as it does for the eye. The default background comes to
  // about 0.44, so its ink is white.
  return 0.3 * red + 0.6 * green + 0.1 * blue < 0.55 ? 1 : 0;
}

void PaintTile(cairo_t* painter, const Drawing& drawing, int x, int y, double ink) {
  cairo_set_source_rgb(painter, ink, ink, ink);
  // Cairo places text by its baseline, not by its top.
  cairo_move_to(painter, x, y + FONT_SIZE - 1);
  cairo_show_text(painter, drawing.sprite.id().c_str());

  const int top = y + LABEL_HEIGHT;
  cairo_set_source_rgba(painter, ink, ink, ink, OUTLINE_ALPHA);
  cairo_set_line_width(painter, 1);
  // The half pixels centre the line on the ring of pixels just outside the drawing, so it stays
  // sharp and covers none of the drawing.
  cairo_rectangle(painter, x - 0.5, top - 0.5, drawing.width() + 1, drawing.height() + 1);
  cairo_stroke(painter);

  cairo_set_source_surface(painter, drawing.surface.get(), x, top);
  cairo_paint(painter);
}

}  // namespace

void WriteContactSheet(const std::filesystem::path& artDir, const std::filesystem::path& file,
                       const ContactSheetOptions& options) {
  const std::vector<Drawing> drawings = Render(LoadMatching(artDir, options.filter), options.scale);
  const PageLayout page = LayOutInRows(MeasureTiles(drawings));

  const Surface surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.size.width, page.size.height));
  const Painter painter = LabelPainter(surface);
  const double ink = PaintBackground(painter.get(), options.background);
  for (const auto& [index, x, y] : page.placements) {
    PaintTile(painter.get(), drawings[index], x, y, ink);
  }

  // A surface that could not be created also reports its error here, as Cairo lets the calls in
  // between do nothing.
  if (const cairo_status_t status = cairo_surface_write_to_png(surface.get(), file.c_str())) {
    throw Error("{}: {}", file.string(), cairo_status_to_string(status));
  }
}

}  // namespace bake
