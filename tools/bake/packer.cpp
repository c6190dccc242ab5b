/*
 * Packs boxes greedily: each round tries a page at every candidate width, keeps the best attempt
 * and goes on with the boxes that it left over. The packing itself is left to stb_rect_pack,
 * through which a box's index travels as the rectangle's id.
 */
#include "tools/bake/packer.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include <stb_rect_pack.h>

#include "tools/bake/error.h"

namespace bake {
namespace {

constexpr int WIDTH_STEP = 8;

/// The outcome of filling a page of one width.
struct Attempt {
  PageLayout page;
  int filledArea = 0;
  std::vector<stbrp_rect> leftOver;

  /// Lower is better: the page that takes most, then the smallest, then the squarest.
  auto cost() const {
    const auto [width, height] = page.size;
    return std::tuple(-filledArea, width * height, width + height);
  }
};

// Takes a copy, because the packer writes positions into the rectangles. With as many nodes as the
// page is wide, it need not round widths up.
Attempt Fill(std::vector<stbrp_rect> rects, int width, int height) {
  stbrp_context context;
  std::vector<stbrp_node> nodes(width);
  stbrp_init_target(&context, width, height, nodes.data(), width);
  stbrp_pack_rects(&context, rects.data(), int(rects.size()));

  Attempt attempt;
  Size& size = attempt.page.size;
  for (const stbrp_rect& rect : rects) {
    if (!rect.was_packed) {
      attempt.leftOver.push_back(rect);
      continue;
    }
    attempt.page.placements.push_back({size_t(rect.id), rect.x, rect.y});
    attempt.filledArea += rect.w * rect.h;
    size = {std::max(size.width, rect.x + rect.w), std::max(size.height, rect.y + rect.h)};
  }
  return attempt;
}

}  // namespace

std::vector<PageLayout> Pack(const std::vector<Size>& boxes, int maxSide) {
  std::vector<stbrp_rect> rects;
  for (const auto& [width, height] : boxes) {
    if (std::max(width, height) > maxSide) throw Error("{} x {} fits on no page", width, height);
    rects.push_back({.id = int(rects.size()), .w = width, .h = height});
  }

  std::vector<PageLayout> pages;
  while (!rects.empty()) {
    // An empty attempt costs (0, 0, 0), so one that fills any area beats it. At the full width
    // some box always fits, so boxes with an area run out in the end.
    Attempt best;
    for (int width = maxSide; width > 0; width -= WIDTH_STEP) {
      Attempt attempt = Fill(rects, width, maxSide);
      if (attempt.cost() < best.cost()) best = std::move(attempt);
    }
    pages.push_back(std::move(best.page));
    rects = std::move(best.leftOver);
  }
  return pages;
}

}  // namespace bake
