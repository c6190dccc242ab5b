#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

/// A baked PNG file. Its pixels are read only when a renderer needs them.
struct Texture : Tracked {
  explicit Texture(std::filesystem::path path) : file(std::move(path)) {}

  std::filesystem::path file;
};

/// A part of a texture. Sprites belong to `Assets` and last for the run.
struct Sprite {
  std::string name;
  const Texture* texture = nullptr;
  /// The texture coordinates of the bottom left (`min`) and top right (`max`) corners.
  Rect uv;
  /// In canvas units, around the sprite's origin.
  Rect rect;
  /// The part that keeps its size when an `Image` stretches the sprite.
  Margins border;

  Vec2 size() const { return rect.size(); }
};

/// Sprites that were packed together, by name.
struct Atlas {
  /// Null when the atlas holds no such sprite.
  const Sprite* Find(std::string_view name) const {
    const auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : &found->second;
  }

  std::map<std::string, Sprite, std::less<>> sprites;
};

}  // namespace engine
