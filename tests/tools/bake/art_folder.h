#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tools/bake/image.h"

namespace bake {

inline constexpr Pixel RED{255, 0, 0, 255};
inline constexpr Pixel GREEN{0, 255, 0, 255};
inline constexpr Pixel BLUE{0, 0, 255, 255};

/// A fixture with an art folder to write sheets into, and a place for what is made of them.
class ArtFolderTest : public testing::Test {
 protected:
  /// Writes an `<svg>` of that content and those attributes.
  void WriteSheet(const std::string& name, const std::string& content,
                  const std::string& attributes = "") const;

  test::TempDir temp;
  std::filesystem::path art = temp / "art";
  std::filesystem::path out = temp / "out";
};

/// A symbol that is filled with one paint.
std::string Solid(const std::string& id, int width, int height, const std::string& fill = "red");

/// Reads a PNG file as it is stored, with the colour of its transparent pixels.
Image LoadPng(const std::filesystem::path& file);

void PrintTo(const Pixel& pixel, std::ostream* stream);

}  // namespace bake
