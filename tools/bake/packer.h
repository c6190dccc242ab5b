#pragma once

#include <cstddef>
#include <vector>

namespace bake {

struct Size {
  int width = 0;
  int height = 0;
};

/// Where the box of that index lies on its page.
struct Placement {
  size_t index = 0;
  int x = 0;
  int y = 0;
};

struct PageLayout {
  Size size;
  std::vector<Placement> placements;
};

/// Lays boxes out on few and small pages of at most `maxSide` a side, which no box may exceed.
/// A position or a page's side is a sum of boxes' sides, so it is even if they all are.
std::vector<PageLayout> Pack(const std::vector<Size>& boxes, int maxSide);

}  // namespace bake
