/*
 * Loads assets from one root folder when they are first asked for and keeps them in a map for each
 * kind, with `Cached` around every reader. Rigs pull in their atlas through the same path. Sprites
 * point at textures held in two lists, whose elements never move, so the pointers last as long as
 * `Assets`. Creating a texture entry is separate from loading its pixels: `Maintain` fetches atlas
 * pages bit by bit and drops unused pixels on request.
 */
#include "engine/assets/assets.h"

#include <array>
#include <fstream>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/anim/rig.h"
#include "engine/core/json.h"
#include "engine/draw/texture_cache.h"
#include "engine/storage/files.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// When `read` throws, the entry stays null, so the next request tries again. Errors nest: a rig
// whose atlas fails reports its own path, followed by the atlas's.
template <class T, class F>
const T& Cached(std::map<std::string, std::unique_ptr<T>>& cache, const std::string& path, F read) {
  std::unique_ptr<T>& asset = cache[path];
  try {
    if (!asset) asset = std::make_unique<T>(read());
  } catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("cannot load {}: {}", path, error.what()));
  }
  return *asset;
}

/// `area` and `origin` are in pixels from the top left corner of a texture of `textureSize`.
Sprite MakeSprite(std::string name, const Texture& texture, Vec2 textureSize, const Rect& area,
                  Vec2 origin) {
  // Pixels count downwards and the rect upwards, so `uv` starts at the area's lower edge. An area
  // of 30 by 40 with the origin at (15, 40) from its own corner gives a rect from (-15, 0) to (15,
  // 40), standing on the origin.
  return {.name = std::move(name),
          .texture = &texture,
          .uv = {Vec2(area.min.x, area.max.y) / textureSize,
                 Vec2(area.max.x, area.min.y) / textureSize},
          .rect = Rect::FromSize({-origin.x, origin.y - area.size().y}, area.size())};
}

/// Reads only the header; the pixels wait until they are drawn.
Vec2 PngSize(const std::filesystem::path& file) {
  // A PNG begins with an 8-byte signature, then the length and type of its first chunk, 4 bytes
  // each; width and height follow.
  constexpr size_t WIDTH_AT = 16;
  constexpr size_t HEIGHT_AT = 20;
  std::array<char, 24> header{};
  std::ifstream stream(file, std::ios::binary);
  if (!stream.read(header.data(), header.size()) || std::string_view(&header[1], 3) != "PNG") {
    throw std::runtime_error("no PNG file there");
  }
  const auto numberAt = [&](size_t offset) {
    uint32_t number = 0;
    // The numbers are big-endian: bytes 0, 0, 1, 44 give 300. Without the cast, a byte above 127
    // could turn negative where `char` is signed and spoil the higher bits.
    for (size_t i = 0; i < 4; ++i) number = number << 8 | static_cast<uint8_t>(header[offset + i]);
    return number;
  };
  return {numberAt(WIDTH_AT), numberAt(HEIGHT_AT)};
}

}  // namespace

Assets::Assets(std::filesystem::path root) : root_(std::move(root)) {}

// Defined here because the header only declares `Rig`, and destroying the map of rigs needs the
// full type.
Assets::~Assets() = default;

std::string Assets::GetText(const std::string& path) { return ReadFile(Current().root_ / path); }

const Atlas& Assets::GetAtlas(const std::string& path) {
  return Cached(Current().atlases_, path, [&] { return Current().ReadAtlas(path); });
}

const Sprite& Assets::GetPicture(const std::string& path) {
  return Cached(Current().pictures_, path, [&] { return Current().ReadPicture(path); });
}

const Rig& Assets::GetRig(const std::string& path) {
  return Cached(Current().rigs_, path, [&] {
    return Rig::Parse(GetText(path), [](const std::string& name) -> const Atlas& {
      return GetAtlas(fmt::format("Assets/Res/{}.spriteatlasv2", name));
    });
  });
}

const AudioClip& Assets::GetAudio(const std::string& path) {
  return Cached(Current().clips_, path, [&] {
    AudioClip clip{Current().root_ / path};
    // Checks only that the file exists, so that a wrong path fails here and not at playback; its
    // content is not read.
    if (!std::filesystem::is_regular_file(clip.file)) throw std::runtime_error("no file there");
    return clip;
  });
}

Task Assets::UnloadUnused() {
  // Only sets a flag; `Maintain` does the work after a frame was drawn.
  Current().unloadWanted_ = true;
  co_await NextFrame();
}

void Assets::Maintain(TextureCache& textures) {
  // A page takes tens of milliseconds to read. The first frame of a run waits only for what it
  // shows, and later ones each for one page more, so that none stalls on all of them at once.
  bool ahead = std::exchange(drawnBefore_, true);
  for (const Texture& page : atlasPages_) {
    // Pages already held don't use up the turn, since `Holds` is asked first. With three pages and
    // none drawn, the first frame loads none, the second the first page and the third the next.
    // This runs before `DropUnused`, so that held pages have been asked for by then.
    if (textures.Holds(page) || std::exchange(ahead, false)) textures.Get(page);
  }
  if (std::exchange(unloadWanted_, false)) textures.DropUnused();
}

Atlas Assets::ReadAtlas(const std::string& path) {
  const Json index = ParseJson(GetText(path));
  std::list<Texture> textures;
  std::vector<std::pair<const Texture*, Vec2>> pages;
  for (const Json& page : index.at("pages")) {
    const auto file = (root_ / path).replace_filename(page.at("file").get<std::string>());
    pages.emplace_back(&textures.emplace_back(file),
                       Vec2(page.at("width").get<float>(), page.at("height").get<float>()));
  }

  Atlas atlas;
  for (const auto& item : index.at("sprites").items()) {
    const Json& entry = item.value();
    // An index beyond the listed pages throws here.
    const auto [texture, size] = pages.at(entry.at("page"));
    const std::array<float, 4> area = entry.at("rect");
    const std::array<float, 2> origin = entry.at("origin");
    const std::array<float, 4> border = entry.at("border");
    Sprite sprite =
        MakeSprite(item.key(), *texture, size,
                   Rect::FromSize({area[0], area[1]}, {area[2], area[3]}), {origin[0], origin[1]});
    sprite.border = {border[0], border[1], border[2], border[3]};
    atlas.sprites.emplace(item.key(), std::move(sprite));
  }
  // Splicing moves the list's nodes without changing their addresses, so the sprites' texture
  // pointers stay valid. Coming last, it leaves no pages behind when an entry above throws.
  atlasPages_.splice(atlasPages_.end(), textures);
  return atlas;
}

Sprite Assets::ReadPicture(const std::string& path) {
  const std::filesystem::path file = root_ / path;
  // Read before the texture is added, so a bad file leaves no entry in the list. The origin is the
  // centre: 100 by 60 pixels span -50 to 50 and -30 to 30.
  const Vec2 size = PngSize(file);
  return MakeSprite(file.stem(), pictureTextures_.emplace_back(file), size, {{0, 0}, size},
                    size / 2.0f);
}

}  // namespace engine
