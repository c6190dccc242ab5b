#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/bake/xml.h"

namespace bake {

/// The longest side of a page or a picture.
inline constexpr int MAX_TEXTURE_SIDE = 4096;

/// The rim that a sprite has to itself on its page: one pixel of the half-size page, which is as
/// far as bilinear sampling reaches.
inline constexpr int PADDING = 2;

/// What a `<symbol>` declares about its sprite.
struct Sprite {
  /// Reads and checks the declaration. `source` is how errors name it: "file:line: id".
  static Sprite FromSymbol(const XmlNode& symbol, const std::string& source);

  std::string id() const { return group + "." + name; }

  /// Whether it bakes to a file of its own and not into an atlas.
  bool isPicture() const;

  std::string source;
  std::string group;
  std::string name;
  std::vector<std::string> aliases;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::array<int, 4> border{};  ///< Left, top, right, bottom.
};

/// The groups whose sprites are pictures, each baked into a folder of its name.
inline constexpr std::array PICTURE_GROUPS = {"Map", "Picture"};

/// The words of a list attribute, which spaces or commas separate.
std::vector<std::string> SplitList(std::string list);

}  // namespace bake
