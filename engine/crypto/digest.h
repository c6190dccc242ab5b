#pragma once

#include <string>
#include <string_view>

// Digests are raw bytes: `ToHex` makes text of them.

namespace engine {

std::string Md5(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);

}  // namespace engine
