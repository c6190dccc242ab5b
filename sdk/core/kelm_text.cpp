#include "sdk/core/kelm_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Kelm {
namespace {

constexpr std::string_view BLANKS = " \t\r\n\f\v";

}  // namespace

std::string KelmText::Trim(std::string_view text) {
  const auto first = text.find_first_not_of(BLANKS);
  if (first == text.npos) return "";
  const auto last = text.find_last_not_of(BLANKS);
  return std::string(text.substr(first, last - first + 1));
}

std::string KelmText::Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  return lower;
}

std::optional<int> KelmText::WholeNumber(std::string_view text) {
  // A "+" is a sign as much as a "-" is, which the number reader takes alone.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace Kelm
