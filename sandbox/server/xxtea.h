#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sandbox {

/// The publisher server's own block cipher for request and reply bodies: XXTEA over little-endian
/// words, with the byte length as a last word. Written apart from the SDK's, as the real server's
/// is, so that each checks the other. The key's first 16 bytes count, zero-padded when shorter.
std::string XxteaEncrypt(std::string_view data, std::string_view key);

/// Empty when the length word does not fit the data: a wrong key, or damaged data.
std::optional<std::string> XxteaDecrypt(std::string_view data, std::string_view key);

/// Lower-case digits, two to a byte.
std::string HexOf(std::string_view bytes);
/// Empty when the text is not an even number of hexadecimal digits.
std::optional<std::string> BytesOfHex(std::string_view text);

}  // namespace sandbox
