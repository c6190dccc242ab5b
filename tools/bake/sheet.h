#pragma once

#include <filesystem>
#include <vector>

#include "tools/bake/sprite.h"
#include "tools/bake/xml.h"

namespace bake {

/// An SVG file's sprites, with all that it takes to draw them.
struct Sheet {
  std::filesystem::path file;
  /// The file's root element, with the included files as its first definitions.
  XmlNode document;
  std::vector<Sprite> sprites;
};

/// Reads and checks every sheet under `artDir`, in the order of their paths. A file without
/// symbols is only there to be included, and gives no sheet.
std::vector<Sheet> LoadSheets(const std::filesystem::path& artDir);

}  // namespace bake
