/*
 * Packs 300 boxes and checks that the pages are valid, few and tight.
 */
#include "tools/bake/packer.h"

#include <random>

#include <gmock/gmock.h>

namespace bake {
namespace {

TEST(PackerTest, PlacesEveryBoxOnceOnFewTightPages) {
  constexpr int MAX_SIDE = 512;
  // The default seed gives the same boxes on every run.
  std::minstd_rand random;
  // Even sides from 4 to 4 + 2 * 29 = 62.
  const auto side = [&] { return 4 + 2 * int(random() % 30); };
  std::vector<Size> boxes(300);
  int boxArea = 0;
  for (Size& box : boxes) {
    box = {side(), side()};
    boxArea += box.width * box.height;
  }

  const std::vector<PageLayout> pages = Pack(boxes, MAX_SIDE);

  std::vector<int> timesPlaced(boxes.size());
  int pageArea = 0;
  for (const auto& [size, placements] : pages) {
    EXPECT_LE(std::max(size.width, size.height), MAX_SIDE);
    pageArea += size.width * size.height;
    for (const Placement& a : placements) {
      ++timesPlaced[a.index];
      const int right = a.x + boxes[a.index].width, bottom = a.y + boxes[a.index].height;
      ASSERT_TRUE(right <= size.width && bottom <= size.height);
      for (const Placement& b : placements) {
        const bool overlap = b.x < right && a.x < b.x + boxes[b.index].width && b.y < bottom &&
                             a.y < b.y + boxes[b.index].height;
        // A box overlaps itself by this formula, so an overlap is expected exactly when both
        // references name the same placement.
        ASSERT_EQ(overlap, &a == &b);
      }
    }
  }
  EXPECT_THAT(timesPlaced, testing::Each(1));
  // The boxes average about 33 * 33 * 300 = 326,700 pixels, more than the 262,144 of one page.
  EXPECT_EQ(pages.size(), 2);
  EXPECT_LT(pageArea, boxArea * 1.1);
}

}  // namespace
}  // namespace bake
