#pragma once

#include <string>
#include <string_view>

// AES-128 in CBC mode with PKCS7 padding. A key or an initialisation vector that is not 16 bytes
// long throws `std::invalid_argument`.

namespace engine {

std::string AesEncrypt(std::string_view data, std::string_view key, std::string_view iv);

/// Also throws `std::invalid_argument` unless the data is whole blocks that end in valid padding.
std::string AesDecrypt(std::string_view data, std::string_view key, std::string_view iv);

}  // namespace engine
