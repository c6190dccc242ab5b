/*
 * Writes a contact sheet from sprites of known size and colour, then counts pixels to see which
 * were drawn and how large.
 */
#include "tools/bake/contact_sheet.h"

#include "tests/tools/bake/art_folder.h"
#include "tools/bake/error.h"

namespace bake {
namespace {

using ContactSheetTest = ArtFolderTest;

int Count(const Image& image, Pixel color) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.At(x, y) == color;
  }
  return count;
}

TEST_F(ContactSheetTest, ShowsTheMatchingSpritesWholeAndToScale) {
  WriteSheet("a.svg", Solid("UI.Coin", 40, 20) + Solid("UI.Gem", 40, 20, "lime") +
                          Solid("Map.CoinField", 400, 200) + Solid("Battle.Coin", 20, 60));
  const std::filesystem::path file = temp / "sheet.png";

  WriteContactSheet(art, file, {.filter = "Coin", .scale = 0.5, .background = 0x0000ff});

  const Image sheet = LoadPng(file);
  EXPECT_EQ(sheet.At(0, 0), BLUE);
  // At half scale the three matches cover 200 + 20000 + 300 pixels. The exact count also shows
  // that no label or outline runs over a sprite.
  EXPECT_EQ(Count(sheet, RED), 20 * 10 + 200 * 100 + 10 * 30);
  EXPECT_EQ(Count(sheet, GREEN), 0);
  // A filter without a match is an error, not an empty sheet.
  EXPECT_THROW(WriteContactSheet(art, file, {.filter = "Nothing"}), Error);
}

}  // namespace
}  // namespace bake
