/*
 * Reads a symbol's attributes into a Sprite and throws at the first that breaks a rule. The steps
 * depend on each other: the id gives the group, the group decides how large the box may be, and
 * the box limits the border. The splitting of lists also serves the includes of a sheet.
 */
#include "tools/bake/sprite.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <sstream>

#include "tools/bake/error.h"

namespace bake {
namespace {

/// Names become parts of file names, so they are kept plain.
bool IsName(std::string_view text) {
  // The letter is unsigned because isalnum is undefined for negative values, which a plain char
  // can have.
  return !text.empty() && std::ranges::all_of(text, [](unsigned char letter) {
    return std::isalnum(letter) || letter == '_' || letter == '-';
  });
}

// Gives nothing unless there are exactly four whole numbers that fit in 16 bits. "0 0 64 32"
// passes; "0 0 64.5 32" does not, as parsing stops at the point before the word ends, and neither
// does 40000, which is out of range.
std::optional<std::array<int, 4>> ParseFourNumbers(const std::string& list) {
  const std::vector<std::string> words = SplitList(list);
  std::array<int, 4> numbers{};
  if (words.size() != numbers.size()) return std::nullopt;
  for (size_t i = 0; i < numbers.size(); ++i) {
    const char* end = words[i].data() + words[i].size();
    int16_t number = 0;  // Narrow, so that sums of these cannot overflow.
    const auto [stop, error] = std::from_chars(words[i].data(), end, number);
    if (error != std::errc() || stop != end) return std::nullopt;
    numbers[i] = number;
  }
  return numbers;
}

// Splits at the first dot. Without a dot the name stays empty, and in "a.b.c" it is "b.c"; IsName
// refuses both.
void ReadId(const std::string& id, Sprite& sprite) {
  const size_t dot = id.find('.');
  sprite.group = id.substr(0, dot);
  if (dot != std::string::npos) sprite.name = id.substr(dot + 1);
  if (!IsName(sprite.group) || !IsName(sprite.name)) {
    throw Error("{}: a symbol's id must be <group>.<name>, of letters, digits, _ and -",
                sprite.source);
  }
}

void ReadBox(const std::string& viewBox, Sprite& sprite) {
  const auto box = ParseFourNumbers(viewBox);
  if (!box) throw Error("{}: viewBox must be four whole numbers", sprite.source);
  const auto [left, top, width, height] = *box;
  // A sprite in an atlas needs its rim on both sides, so it can have 4096 - 2 * 2 = 4092 pixels a
  // side, and a picture all 4096.
  const int longest = MAX_TEXTURE_SIDE - (sprite.isPicture() ? 0 : 2 * PADDING);
  if (std::min(width, height) < 1 || std::max(width, height) > longest) {
    throw Error("{}: the sides of viewBox must be from 1 to {}", sprite.source, longest);
  }
  sprite.left = left;
  sprite.top = top;
  sprite.width = width;
  sprite.height = height;
}

void ReadBorder(const std::string& list, Sprite& sprite) {
  const auto border = ParseFourNumbers(list);
  if (!border || std::ranges::min(*border) < 0) {
    throw Error("{}: data-border must be four whole numbers, none negative", sprite.source);
  }
  const auto [left, top, right, bottom] = *border;
  // The borders may meet but not overlap: a box 64 wide takes 32 and 32. The box must have been
  // read before this.
  if (left + right > sprite.width || top + bottom > sprite.height) {
    throw Error("{}: data-border does not fit in the box of {} x {}", sprite.source, sprite.width,
                sprite.height);
  }
  sprite.border = *border;
}

void ReadAliases(const std::string& list, Sprite& sprite) {
  sprite.aliases = SplitList(list);
  for (const std::string& alias : sprite.aliases) {
    if (IsName(alias)) continue;
    throw Error("{}: the alias {} must be a name without a group, of letters, digits, _ and -",
                sprite.source, alias);
  }
}

}  // namespace

Sprite Sprite::FromSymbol(const XmlNode& symbol, const std::string& source) {
  // The source is set first, since the errors of every step below name it.
  Sprite sprite{.source = source};
  ReadId(symbol.Attribute("id"), sprite);
  ReadBox(symbol.Attribute("viewBox"), sprite);
  ReadAliases(symbol.Attribute("data-aliases"), sprite);
  // Asks whether the attribute is there, because Attribute gives an empty string for a missing one
  // too. An empty data-border is thus an error, not the same as none.
  const bool hasBorder = symbol.attributes.contains("data-border");
  if (hasBorder) ReadBorder(symbol.Attribute("data-border"), sprite);
  if (sprite.isPicture() && (hasBorder || !sprite.aliases.empty())) {
    throw Error("{}: only a sprite of an atlas can have data-border or data-aliases", source);
  }
  return sprite;
}

// Depends on the group alone, so it is meaningful only once ReadId has run. Case counts.
bool Sprite::isPicture() const { return std::ranges::count(PICTURE_GROUPS, group) > 0; }

// Runs of separators count as one, so "a, b,,c" gives three words and an empty list gives none.
std::vector<std::string> SplitList(std::string list) {
  std::ranges::replace(list, ',', ' ');
  std::istringstream words(list);
  return {std::istream_iterator<std::string>(words), {}};
}

}  // namespace bake
