/*
 * Writes bytes as hexadecimal text and reads such text back. The reader evens out the length and
 * the case first, then builds each byte from two HexToDec calls.
 */
#include "sdk/core/kelm_convert_utils.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Kelm {

std::string KelmConvertUtils::BytesToHexString(std::string_view bytes, bool isUpperCase) {
  const std::string_view digits = isUpperCase ? HEX_DIGITS_UPPER : HEX_DIGITS_LOWER;
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    // Without the unsigned step, a byte such as 0xAB could be negative where char is signed, and
    // its shifted value would index outside the digits.
    const auto value = static_cast<unsigned char>(byte);
    text += digits[value >> 4];
    text += digits[value & 0xF];
  }
  return text;
}

std::string KelmConvertUtils::HexStringToBytes(std::string_view text) {
  if (IsSpace(text)) return {};
  // "abc" becomes "0abc" and so the bytes 0x0A 0xBC.
  std::string digits = text.size() % 2 ? "0" + std::string(text) : std::string(text);
  // HexToDec knows only the capitals, so lower-case digits must be raised before the loop.
  std::transform(digits.begin(), digits.end(), digits.begin(), [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  });
  std::string bytes(digits.size() / 2, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>(HexToDec(digits[2 * i]) << 4 | HexToDec(digits[2 * i + 1]));
  }
  return bytes;
}

bool KelmConvertUtils::IsSpace(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

int KelmConvertUtils::HexToDec(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::invalid_argument("not a hexadecimal digit");
}

}  // namespace Kelm
