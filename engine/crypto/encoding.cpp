/*
 * Writes bytes as hex or Base64 and reads Base64 back. OpenSSL converts the Base64, after stricter
 * checks made here.
 */
#include "engine/crypto/encoding.h"

#include <stdexcept>

#include <openssl/evp.h>

#include "engine/crypto/openssl_bytes.h"

namespace engine {
namespace {

using detail::Input, detail::Length, detail::Output;

constexpr std::string_view HEX_DIGITS = "0123456789abcdef";
constexpr std::string_view BASE64_DIGITS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

}  // namespace

std::string ToHex(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  // Unsigned, since where `char` is signed a byte from 0x80 up would give a negative index.
  for (const unsigned char byte : bytes) {
    text += HEX_DIGITS[byte / 16];
    text += HEX_DIGITS[byte % 16];
  }
  return text;
}

std::string ToBase64(std::string_view bytes) {
  // One more for the terminator that OpenSSL writes.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  // Cuts off the terminator: 4 bytes need a buffer of 9 and return 8.
  text.resize(EVP_EncodeBlock(Output(text), Input(bytes), Length(bytes)));
  return text;
}

std::string FromBase64(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char c) { return WHITE_SPACE.find(c) != std::string_view::npos; });

  // OpenSSL lets "=" pass anywhere, and decodes it as zero bits.
  const size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
  // `TQ==` passes, as its first "=" is at 2 and 4 - 2 is 2; `T=Q=` throws, as 1 is below 4 - 1.
  if (digits.size() % 4 != 0 || digits.find_first_not_of(BASE64_DIGITS) < digits.size() - padding) {
    throw std::invalid_argument("the text is not Base64");
  }
  std::string bytes(digits.size() / 4 * 3, '\0');
  EVP_DecodeBlock(Output(bytes), Input(digits), Length(digits));
  // Each "=" became one surplus zero byte: `TQ==` decodes to 3 bytes, of which 1 stays.
  bytes.resize(bytes.size() - padding);
  return bytes;
}

}  // namespace engine
