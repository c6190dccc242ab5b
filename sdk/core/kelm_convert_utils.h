#pragma once

#include <string>
#include <string_view>

namespace Kelm {

/// Hexadecimal text of bytes and back, as the server's signatures and ciphertexts are written.
class KelmConvertUtils {
 public:
  static constexpr std::string_view HEX_DIGITS_UPPER = "0123456789ABCDEF";
  static constexpr std::string_view HEX_DIGITS_LOWER = "0123456789abcdef";

  /// Two digits a byte, the high nibble first.
  static std::string BytesToHexString(std::string_view bytes, bool isUpperCase);
  /// Blank text gives no bytes, and an odd count of digits a leading "0". A character that is no
  /// hexadecimal digit throws `std::invalid_argument`.
  static std::string HexStringToBytes(std::string_view text);
  /// True for empty text and for text of white space only.
  static bool IsSpace(std::string_view text);
  /// 0 to 15 for '0' to '9' and 'A' to 'F'; anything else throws `std::invalid_argument`.
  static int HexToDec(char c);
};

}  // namespace Kelm
