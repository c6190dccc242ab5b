#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Two lower-case digits for each byte.
std::string ToHex(std::string_view bytes);

/// The standard alphabet, padded with "=", on one line.
std::string ToBase64(std::string_view bytes);

/// Ignores white space. Any other stray character, and padding that is missing or misplaced, throws
/// `std::invalid_argument`.
std::string FromBase64(std::string_view text);

}  // namespace engine
