/*
 * Draws frames through an SDL renderer, into a window or a surface in memory. BeginFrame fits the
 * screen to the output and readies the quad list and both caches; DrawQuad only gathers quads, and
 * EndFrame clears the output and submits them. The quads hold plain texture pointers, so textures
 * used in a frame must live until EndFrame.
 */
#include "engine/draw/renderer.h"

#include <SDL_image.h>

#include "engine/core/screen.h"

namespace engine {
namespace {

constexpr SDL_Color BEZEL = {0x12, 0x0e, 0x1f, 0xff};
constexpr int BYTES_PER_PIXEL = 4;

// Falls back to software when no renderer with vsync can be made. Null means that both failed,
// which the constructor turns into an exception.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  return renderer ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

Color Picture::At(int x, int y) const {
  // Rows follow one another without padding: in a picture 100 wide, (3, 2) is element 203. An
  // index beyond the vector throws.
  const auto& pixel = pixels.at(static_cast<size_t>(y * size.x + x));
  return Color::Bytes(pixel[0], pixel[1], pixel[2]);
}

void Picture::SavePng(const std::filesystem::path& file) const {
  // SDL only reads the pixels, though it does not say so.
  void* data = const_cast<void*>(static_cast<const void*>(pixels.data()));
  // The surface borrows the pixels and does not free them, so the vector remains their owner and
  // must outlive it.
  const auto surface =
      OwnOrThrow(SDL_CreateRGBSurfaceWithFormatFrom(
                     data, size.x, size.y, 32, size.x * BYTES_PER_PIXEL, SDL_PIXELFORMAT_RGBA32),
                 "cannot save a picture");
  if (IMG_SavePNG(surface.get(), file.c_str()) != 0) ThrowSdlError("cannot save a picture");
}

Renderer::Renderer(SDL_Window* window)
    : renderer_(OwnOrThrow(CreateRenderer(window), "cannot draw in the window")) {}

// The software renderer draws into memory_ without owning it. Members are destroyed in reverse
// order, so the cached textures go first, then the renderer, then the surface.
Renderer::Renderer(glm::ivec2 size)
    : memory_(
          OwnOrThrow(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGB888),
                     "cannot draw in memory")),
      renderer_(OwnOrThrow(SDL_CreateSoftwareRenderer(memory_.get()), "cannot draw in memory")) {}

Affine Renderer::BeginFrame() {
  const Affine screenToPixels = Screen::FitInto(OutputSize());
  pixelsPerUnit_ = screenToPixels.x.x;
  drawList_.Clear();
  // The scale decides between full and half-size textures, so it has to be known before anything
  // is drawn.
  textures_.BeginFrame(pixelsPerUnit_);
  glyphs_.BeginFrame();
  return screenToPixels;
}

void Renderer::DrawQuad(const Texture& texture, const Affine& matrix, const Rect& rect,
                        const Rect& uv, Color color) {
  // A texture that failed to load is skipped here, since the draw list would take null as a
  // request for a plain rectangle.
  if (SDL_Texture* loaded = textures_.Get(texture)) {
    drawList_.AddQuad(loaded, matrix, rect, uv, color);
  }
}

void Renderer::EndFrame() {
  // The clear covers the whole output, so BEZEL shows wherever no quad is drawn.
  SDL_SetRenderDrawColor(native(), BEZEL.r, BEZEL.g, BEZEL.b, BEZEL.a);
  SDL_RenderClear(native());
  drawList_.Submit(native());
}

Picture Renderer::ReadPixels() const {
  Picture picture{.size = OutputSize()};
  picture.pixels.resize(static_cast<size_t>(picture.size.x * picture.size.y));
  if (SDL_RenderReadPixels(native(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(),
                           picture.size.x * BYTES_PER_PIXEL) != 0) {
    ThrowSdlError("cannot read the drawn frame");
  }
  return picture;
}

void Renderer::Present() { SDL_RenderPresent(native()); }

glm::ivec2 Renderer::OutputSize() const {
  glm::ivec2 size{0};
  SDL_GetRendererOutputSize(native(), &size.x, &size.y);
  return size;
}

}  // namespace engine
