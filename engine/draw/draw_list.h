#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// The quads of one frame, in pixels. Neighbours that share a texture and a clip rectangle
/// go to SDL in one call.
class DrawList {
 public:
  struct Vertex {
    Vec2 position;
    std::array<uint8_t, 4> color;
    Vec2 uv;
  };
  struct Batch {
    SDL_Texture* texture;
    Rect clip;
    size_t firstVertex;
    size_t quadCount;
  };

  void Clear();
  void SetClip(const Rect& clip) { clip_ = clip; }
  /// Adds `rect` as `matrix` maps it, unless it can't be seen. Without a texture it is plain.
  void AddQuad(SDL_Texture* texture, const Affine& matrix, const Rect& rect, const Rect& uv,
               Color color);
  void Submit(SDL_Renderer* renderer);

  std::span<const Vertex> vertices() const { return vertices_; }
  std::span<const Batch> batches() const { return batches_; }

 private:
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  /// The same six indices for every quad, which all batches share.
  std::vector<int> indices_;
  Rect clip_;
};

}  // namespace engine
