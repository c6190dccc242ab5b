#pragma once

#include <filesystem>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/draw/glyph_cache.h"
#include "engine/draw/texture_cache.h"

namespace engine {

/// The pixels of a drawn frame.
struct Picture {
  /// From the top left corner.
  Color At(int x, int y) const;
  void SavePng(const std::filesystem::path& file) const;

  glm::ivec2 size{0};
  std::vector<std::array<uint8_t, 4>> pixels;
};

/// Draws frames into a window or into memory.
class Renderer {
 public:
  explicit Renderer(SDL_Window* window);
  explicit Renderer(glm::ivec2 size);

  /// Starts a frame and returns the map from screen points to its pixels.
  Affine BeginFrame();
  /// Draws `rect` of the space that `matrix` maps to pixels, showing `uv` of the texture.
  void DrawQuad(const Texture& texture, const Affine& matrix, const Rect& rect, const Rect& uv,
                Color color);
  void DrawSprite(const Sprite& sprite, const Affine& matrix, Color color) {
    DrawQuad(*sprite.texture, matrix, sprite.rect, sprite.uv, color);
  }
  void EndFrame();

  /// After `EndFrame`, before `Present`.
  Picture ReadPixels() const;
  void Present();

  /// How many pixels a canvas unit covers in this frame.
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  DrawList& drawList() { return drawList_; }
  TextureCache& textures() { return textures_; }
  GlyphCache& glyphs() { return glyphs_; }
  SDL_Renderer* native() const { return renderer_.get(); }

 private:
  glm::ivec2 OutputSize() const;

  SdlPtr<SDL_Surface> memory_;
  SdlPtr<SDL_Renderer> renderer_;
  TextureCache textures_{renderer_.get()};
  GlyphCache glyphs_{renderer_.get()};
  DrawList drawList_;
  float pixelsPerUnit_ = 1;
};

}  // namespace engine
