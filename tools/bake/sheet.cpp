/*
 * Loads every SVG file of the art folder and makes a sheet of each that has symbols. For such a
 * file it gathers the includes, checks the ids across all of them and composes one document to
 * render; names are compared at the end, across all sheets. The parsed files stay in one map
 * during the load, and the places and include lists point into it, so it must neither change nor
 * go away before them. The first problem found throws.
 */
#include "tools/bake/sheet.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "tools/bake/error.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

// Looked up as a path within the art folder, so only a file at its top counts.
constexpr const char* PALETTE = "palette.svg";

struct SvgFile {
  fs::path path;
  XmlNode root;
};

/// The files of the art folder, by their path within it.
using SvgFiles = std::map<fs::path, SvgFile>;

/// A node and where it stands.
struct Place {
  const SvgFile& file;
  const XmlNode& node;
  const XmlNode* symbol = nullptr;  ///< The one that the node is or lies in.

  /// "file:line", and ": sprite" within one.
  std::string Describe() const {
    const std::string id = symbol ? symbol->Attribute("id") : "";
    return fmt::format("{}:{}{}{}", file.path.string(), node.line, id.empty() ? "" : ": ", id);
  }
};

using Visitor = std::function<void(const Place&)>;

// Goes through parents before children, in document order. A symbol counts as its own `symbol`,
// and its descendants inherit it until another symbol is nested.
void Visit(const Place& place, const Visitor& visitor) {
  visitor(place);
  for (const XmlNode& child : place.node.children) {
    Visit({place.file, child, child.name == "symbol" ? &child : place.symbol}, visitor);
  }
}

void Visit(const SvgFile& file, const Visitor& visitor) { Visit({file, file.root}, visitor); }

SvgFile ReadSvg(const fs::path& path) {
  std::ifstream stream(path);
  if (!stream) throw Error("{}: cannot be read", path.string());
  const std::string source(std::istreambuf_iterator<char>(stream), {});
  XmlNode root = ParseXml(source, path.string());
  if (root.name != "svg") throw Error("{}: the root element must be <svg>", path.string());
  return {path, std::move(root)};
}

SvgFiles ReadSvgFiles(const fs::path& artDir) {
  // A directory is listed in no particular order. Sorting the paths before reading makes the first
  // error the same on every run.
  std::set<fs::path> paths;
  for (const fs::path& path : fs::recursive_directory_iterator(artDir)) {
    if (path.extension() == ".svg") paths.insert(path);
  }
  SvgFiles files;
  for (const fs::path& path : paths) files.emplace(path.lexically_relative(artDir), ReadSvg(path));
  return files;
}

/// The palette, what `sheet` includes directly or not, and `sheet`: each once, and after the files
/// that it includes, whose styles it can then override.
std::vector<const SvgFile*> WithIncludes(const SvgFile& sheet, const SvgFiles& files) {
  // If a includes b and c, and both include d, the order is the palette, d, b, c, a.
  std::vector<const SvgFile*> ordered;
  std::set<const SvgFile*> seen;
  const std::function<void(const SvgFile&)> add = [&](const SvgFile& file) {
    // A file is marked before its includes are followed, so files that include each other do not
    // recurse forever. Files are told apart by address, so `sheet` must be the element of `files`
    // and not a copy.
    if (!seen.insert(&file).second) return;
    for (const std::string& name : SplitList(file.root.Attribute("data-include"))) {
      // Names are relative to the art folder, not to the including file. Normalizing lets
      // "icons/../base.svg" find "base.svg".
      const auto found = files.find(fs::path(name).lexically_normal());
      if (found == files.end()) {
        throw Error("{}: includes {}, which is not in the art folder", file.path.string(), name);
      }
      add(found->second);
    }
    ordered.push_back(&file);
  };
  if (const auto palette = files.find(PALETTE); palette != files.end()) add(palette->second);
  add(sheet);
  return ordered;
}

// Collects the ids in url(#id), with or without quotes. In "fill:url('#glow')" the hash is at 10
// and the closing quote at 15, which leaves the four letters of "glow". A url without a hash
// points outside the document and is passed over. If nothing closes the id, it runs to the end of
// the text.
void AddUrlTargets(const std::string& css, std::vector<std::string>& ids) {
  constexpr std::string_view URL = "url(";
  for (size_t at = css.find(URL); at != std::string::npos; at = css.find(URL, at + 1)) {
    const size_t hash = css.find_first_not_of(" '\"", at + URL.size());
    if (hash == std::string::npos || css[hash] != '#') continue;
    ids.push_back(css.substr(hash + 1, css.find_first_of(" '\")", hash) - hash - 1));
  }
}

std::vector<std::string> ReferencedIds(const XmlNode& node) {
  std::vector<std::string> ids;
  // The rules of a style element are a text node, so text is searched as well as attributes.
  AddUrlTargets(node.text, ids);
  for (const auto& [key, value] : node.attributes) {
    AddUrlTargets(value, ids);
    // The ending also matches the older xlink:href.
    if (key.ends_with("href") && value.starts_with('#')) ids.push_back(value.substr(1));
  }
  return ids;
}

/// The renderer passes over a missing or ambiguous id in silence, and draws something else.
void CheckIds(const std::vector<const SvgFile*>& files) {
  // All definitions are gathered before any reference is checked, because a reference may point
  // further down or into another file. Ids must differ across files too, since they all end up in
  // one document.
  std::map<std::string, Place> defined;
  for (const SvgFile* file : files) {
    Visit(*file, [&](const Place& place) {
      const std::string id = place.node.Attribute("id");
      if (id.empty()) return;
      if (const auto [first, isNew] = defined.emplace(id, place); !isNew) {
        throw Error("{}: the id {} is already defined at {}", place.Describe(), id,
                    first->second.Describe());
      }
    });
  }
  for (const SvgFile* file : files) {
    Visit(*file, [&](const Place& place) {
      for (const std::string& id : ReferencedIds(place.node)) {
        if (defined.contains(id)) continue;
        throw Error("{}: #{} is not defined in {} or its includes", place.Describe(), id,
                    files.back()->path.filename().string());
      }
    });
  }
}

// Puts the included roots, in their order, into a defs element, where they are not drawn but can
// be referenced.
XmlNode Compose(const SvgFile& sheet, const std::vector<const SvgFile*>& files) {
  XmlNode included{.name = "defs"};
  for (const SvgFile* file : files) {
    if (file != &sheet) included.children.push_back(file->root);
  }
  XmlNode document = sheet.root;
  // At the front, so that the sheet's own styles come later and win over included ones of equal
  // weight.
  document.children.insert(document.children.begin(), std::move(included));
  return document;
}

std::vector<Sprite> ReadSprites(const SvgFile& file) {
  std::vector<Sprite> sprites;
  Visit(file, [&](const Place& place) {
    if (place.node.name != "symbol") return;
    sprites.push_back(Sprite::FromSymbol(place.node, place.Describe()));
  });
  return sprites;
}

// Names and aliases share one space within a group, so an alias may not repeat its own sprite's
// name either. The same name in two groups is fine.
void CheckNames(const std::vector<Sheet>& sheets) {
  std::map<std::string, const Sprite*> owners;
  const auto claim = [&](const Sprite& sprite, const std::string& name) {
    if (const auto [owner, isNew] = owners.emplace(sprite.group + "." + name, &sprite); !isNew) {
      throw Error("{}: the name {} is already taken at {}", sprite.source, name,
                  owner->second->source);
    }
  };
  for (const Sheet& sheet : sheets) {
    for (const Sprite& sprite : sheet.sprites) {
      claim(sprite, sprite.name);
      for (const std::string& alias : sprite.aliases) claim(sprite, alias);
    }
  }
}

}  // namespace

std::vector<Sheet> LoadSheets(const fs::path& artDir) {
  const SvgFiles files = ReadSvgFiles(artDir);
  std::vector<Sheet> sheets;
  for (const auto& [name, file] : files) {
    std::vector<Sprite> sprites = ReadSprites(file);
    // Without symbols, a file's ids and includes are checked only as part of the sheets that
    // include it.
    if (sprites.empty()) continue;
    const std::vector<const SvgFile*> parts = WithIncludes(file, files);
    CheckIds(parts);
    sheets.push_back({file.path, Compose(file, parts), std::move(sprites)});
  }
  CheckNames(sheets);
  return sheets;
}

}  // namespace bake
