#include "engine/draw/draw_list.h"

#include <algorithm>

#include <SDL.h>

namespace engine {
namespace {

constexpr std::array QUAD_INDICES = {0, 1, 2, 0, 2, 3};

uint8_t ToByte(float channel) {
  return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f);
}

}  // namespace

void DrawList::Clear() {
  vertices_.clear();
  batches_.clear();
}

void DrawList::AddQuad(SDL_Texture* texture, const Affine& matrix, const Rect& rect, const Rect& uv,
                       Color color) {
  if (color.a <= 0 || rect.empty() || matrix.Bounds(rect).Intersection(clip_).empty()) return;

  const Batch* last = batches_.empty() ? nullptr : &batches_.back();
  if (!last || last->texture != texture || last->clip != clip_) {
    batches_.push_back({texture, clip_, vertices_.size(), 0});
  }
  ++batches_.back().quadCount;

  const std::array bytes = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  std::array<Vertex, 4> corners = {{
      {matrix * Vec2(rect.min.x, rect.max.y), bytes, {uv.min.x, uv.max.y}},
      {matrix * rect.max, bytes, uv.max},
      {matrix * Vec2(rect.max.x, rect.min.y), bytes, {uv.max.x, uv.min.y}},
      {matrix * rect.min, bytes, uv.min},
  }};
  // On the screen the corners go from the top left, clockwise: only then does SDL's software
  // renderer know a rectangle. A picture that is flipped would otherwise reach its triangle
  // filler, which reads past the texture's last row. Each corner keeps its own texture
  // coordinates, so the flip goes to SDL as a flip of the texture.
  const Vec2 across = corners[1].position - corners[0].position;
  const Vec2 down = corners[2].position - corners[1].position;
  if (across.x * down.y - across.y * down.x < 0) std::swap(corners[1], corners[3]);
  const auto topLeft = std::ranges::min_element(
      corners, {}, [](const Vertex& corner) { return corner.position.x + corner.position.y; });
  std::ranges::rotate(corners, topLeft);
  vertices_.insert(vertices_.end(), corners.begin(), corners.end());
}

void DrawList::Submit(SDL_Renderer* renderer) {
  for (size_t quad = indices_.size() / 6; quad < vertices_.size() / 4; ++quad) {
    for (const int corner : QUAD_INDICES) indices_.push_back(static_cast<int>(quad * 4) + corner);
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    // It cuts positions and sizes down to whole pixels, which would open seams in a nine-slice.
    for (Vertex& vertex : vertices_) vertex.position = glm::round(vertex.position);
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  for (const Batch& batch : batches_) {
    const glm::ivec2 min(glm::round(batch.clip.min));
    const glm::ivec2 size = glm::ivec2(glm::round(batch.clip.max)) - min;
    if (size.x <= 0 || size.y <= 0) continue;  // SDL would take that as no clipping at all.
    const SDL_Rect clip{min.x, min.y, size.x, size.y};
    SDL_RenderSetClipRect(renderer, &clip);

    const Vertex& first = vertices_[batch.firstVertex];
    const int quads = static_cast<int>(batch.quadCount);
    SDL_RenderGeometryRaw(renderer, batch.texture, &first.position.x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&first.color), sizeof(Vertex),
                          &first.uv.x, sizeof(Vertex), quads * 4, indices_.data(), quads * 6,
                          sizeof(int));
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace engine
