/*
 * Turns the sheets into files: BakeArt loads and renders all sprites, sorts them into atlases and
 * pictures, clears the earlier output and then writes everything in parallel. An atlas packs its
 * sprites into padded cells on pages and records their places in a JSON index. A picture goes to a
 * folder named after its group. Both kinds are saved at full and half size. The jobs share the
 * drawings, which they only read.
 */
#include "tools/bake/art.h"

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glib.h>
#include <nlohmann/json.hpp>

#include "tools/bake/error.h"
#include "tools/bake/image.h"
#include "tools/bake/packer.h"
#include "tools/bake/parallel.h"
#include "tools/bake/renderer.h"

namespace bake {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

void RemoveMatching(const fs::path& folder, const char* pattern) {
  // The folder may be missing, as on a first bake.
  if (!fs::is_directory(folder)) return;
  for (const fs::path& file : fs::directory_iterator(folder)) {
    if (g_regex_match_simple(pattern, file.filename().c_str(), {}, {})) fs::remove(file);
  }
}

void RemoveEarlierBake(const fs::path& outDir) {
  // Matches names such as UI.spriteatlasv2, UI.0.png and UI.0.half.png, but not sheet.png, which
  // has no page number. In the folders of the picture groups every PNG goes.
  RemoveMatching(outDir, R"(^[^.]+\.(spriteatlasv2|\d+(\.half)?\.png)$)");
  for (const char* group : PICTURE_GROUPS) RemoveMatching(outDir / group, R"(\.png$)");
}

void SaveBothSizes(const Image& image, fs::path file) {
  image.Bled().SavePng(file);
  // Bleeding comes after halving, because halving gives fully transparent pixels no colour.
  image.Halved().Bled().SavePng(file.replace_extension(".half.png"));
}

void BakePicture(const Drawing& drawing, const fs::path& outDir) {
  const fs::path folder = outDir / drawing.sprite.group;
  fs::create_directories(folder);
  SaveBothSizes(Image(drawing.surface.get()), folder / (drawing.sprite.name + ".png"));
}

/// The room that a sprite takes on its page. Its sides are even, so that no pixel of the half-size
/// page mixes two sprites.
Size CellSize(const Sprite& sprite) {
  // A side of 9 becomes 9 + 1 + 2 * 2 = 14 with a padding of 2.
  const auto padded = [](int side) { return side + side % 2 + 2 * PADDING; };
  return {padded(sprite.width), padded(sprite.height)};
}

void SavePage(const PageLayout& page, const std::vector<const Drawing*>& drawings, fs::path file) {
  Image full(page.size.width, page.size.height);
  Image half(page.size.width / 2, page.size.height / 2);
  for (const auto& [index, x, y] : page.placements) {
    const auto& [sprite, surface] = *drawings[index];
    const Size size = CellSize(sprite);
    // Each cell is bled by itself, or it would take colour from its neighbours.
    const Image cell = Image(surface.get()).Extruded(PADDING, size.width, size.height);
    full.Paste(cell.Bled(), x, y);
    // Halving the corner loses nothing as long as the even cells stand at even corners.
    half.Paste(cell.Halved().Bled(), x / 2, y / 2);
  }
  full.SavePng(file);
  half.SavePng(file.replace_extension(".half.png"));
}

void SaveIndex(const ordered_json& index, const fs::path& file) {
  std::ofstream stream(file);
  // The flush of endl makes a failed write show in the stream before the check below.
  stream << index << std::endl;
  if (!stream) throw Error("{}: cannot be written", file.string());
}

// All drawings must be of one group, and there must be at least one, since the first gives the
// atlas its name.
void BakeAtlas(const std::vector<const Drawing*>& drawings, const fs::path& outDir) {
  const std::string& atlas = drawings.front()->sprite.group;
  std::vector<Size> cells;
  for (const Drawing* drawing : drawings) cells.push_back(CellSize(drawing->sprite));

  ordered_json pages;
  // A sorted map keeps the order of names in the index independent of the packing.
  std::map<std::string, ordered_json> sprites;
  for (const PageLayout& page : Pack(cells, MAX_TEXTURE_SIDE)) {
    // The JSON value is still null on the first round and has size 0, so page numbers start at 0.
    const size_t number = pages.size();
    const std::string file = fmt::format("{}.{}.png", atlas, number);
    SavePage(page, drawings, outDir / file);
    pages.push_back({{"file", file}, {"width", page.size.width}, {"height", page.size.height}});

    for (const auto& [index, x, y] : page.placements) {
      const Sprite& sprite = drawings[index]->sprite;
      // The rectangle leaves out the padding. The origin is the negated corner of the sprite's
      // box, so a left of -4 gives 4.
      const ordered_json entry = {{"page", number},
                                  {"rect", {x + PADDING, y + PADDING, sprite.width, sprite.height}},
                                  {"origin", {-sprite.left, -sprite.top}},
                                  {"border", sprite.border}};
      sprites[sprite.name] = entry;
      for (const std::string& alias : sprite.aliases) sprites[alias] = entry;
    }
  }
  SaveIndex({{"pages", pages}, {"sprites", sprites}}, outDir / (atlas + ".spriteatlasv2"));
}

}  // namespace

void BakeArt(const fs::path& artDir, const fs::path& outDir) {
  // Faults in the sources throw here, before anything in the output folder is touched. The atlases
  // and pictures below hold pointers into this vector, so it must outlive the jobs.
  const std::vector<Drawing> drawings = Render(LoadSheets(artDir));

  std::map<std::string, std::vector<const Drawing*>> atlases;
  std::vector<const Drawing*> pictures;
  for (const Drawing& drawing : drawings) {
    (drawing.sprite.isPicture() ? pictures : atlases[drawing.sprite.group]).push_back(&drawing);
  }

  std::vector<std::function<void()>> jobs;
  for (const auto& atlas : atlases) jobs.push_back([&] { BakeAtlas(atlas.second, outDir); });
  for (const Drawing* picture : pictures) {
    // The pointer is copied because the loop variable is gone by the time the job runs. The atlas
    // above is a reference into the map, which still exists then.
    jobs.push_back([&, picture] { BakePicture(*picture, outDir); });
  }

  fs::create_directories(outDir);
  // Has to finish before the jobs start, or it would delete their new files.
  RemoveEarlierBake(outDir);
  ParallelFor(jobs.size(), [&](size_t i) { jobs[i](); });
}

}  // namespace bake
