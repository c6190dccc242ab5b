/*
 * Enciphers byte strings with XXTEA and converts bytes to and from hexadecimal text. Encryption
 * packs the bytes into 32-bit words, appends the byte count and mixes all the words in place;
 * decryption runs the same rounds backwards and uses the count to drop the padding. The functions
 * share no state.
 */
#include "sandbox/server/xxtea.h"

#include <array>
#include <cstdint>
#include <vector>

namespace sandbox {
namespace {

using Words = std::vector<uint32_t>;
using Key = std::array<uint32_t, 4>;

constexpr uint32_t DELTA = 0x9E3779B9;

// Rounds up to whole words, the first byte lowest: "abcde" becomes 0x64636261 and 0x00000065. The
// cast to unsigned char keeps bytes from 0x80 up from spreading sign bits over their neighbours.
Words WordsOf(std::string_view bytes) {
  Words words((bytes.size() + 3) / 4, 0);
  for (size_t i = 0; i < bytes.size(); ++i) {
    words[i / 4] |= uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * (i % 4));
  }
  return words;
}

// `length` may be at most four times the word count, or the loop reads past the end.
std::string BytesOf(const Words& words, size_t length) {
  std::string bytes(length, '\0');
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(words[i / 4] >> (8 * (i % 4)));
  return bytes;
}

Key KeyOf(std::string_view key) {
  std::string bytes(key.substr(0, 16));
  bytes.resize(16, '\0');
  const Words words = WordsOf(bytes);
  return {words[0], words[1], words[2], words[3]};
}

// `p & 3` and `e` both lie in 0 to 3, so their XOR is a valid key index: p = 6 and e = 3 pick
// k[1].
uint32_t Mix(uint32_t z, uint32_t y, uint32_t sum, size_t p, uint32_t e, const Key& k) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// Needs at least one word. Two words get 6 + 26 = 32 rounds, and 53 or more get 6. Each word is
// mixed with its left neighbour's new value and its right neighbour's current one, so the order of
// the walk matters.
void Encipher(Words& v, const Key& k) {
  const size_t n = v.size();
  uint32_t z = v[n - 1];
  uint32_t sum = 0;
  for (size_t rounds = 6 + 52 / n; rounds > 0; --rounds) {
    sum += DELTA;
    const uint32_t e = (sum >> 2) & 3;
    for (size_t p = 0; p < n; ++p) {
      const uint32_t y = v[(p + 1) % n];
      z = v[p] += Mix(z, y, sum, p, e, k);
    }
  }
}

void Decipher(Words& v, const Key& k) {
  const size_t n = v.size();
  const size_t rounds = 6 + 52 / n;
  // The cast keeps the low 32 bits, the same value that `Encipher` reaches by adding DELTA with
  // wraparound.
  uint32_t sum = static_cast<uint32_t>(rounds * DELTA);
  uint32_t y = v[0];
  for (size_t round = 0; round < rounds; ++round) {
    const uint32_t e = (sum >> 2) & 3;
    // Walks from n - 1 down to 0, undoing the last change first; testing before the decrement ends
    // the loop without wrapping the unsigned index.
    for (size_t p = n; p-- > 0;) {
      const uint32_t z = v[(p + n - 1) % n];
      y = v[p] -= Mix(z, y, sum, p, e, k);
    }
    sum -= DELTA;
  }
}

int DigitOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string XxteaEncrypt(std::string_view data, std::string_view key) {
  if (data.empty()) return {};
  Words words = WordsOf(data);
  // Without this word, padding could not be told from zero bytes in the data. Five bytes make two
  // words plus this one, so 12 bytes come out.
  words.push_back(static_cast<uint32_t>(data.size()));
  Encipher(words, KeyOf(key));
  return BytesOf(words, words.size() * 4);
}

std::optional<std::string> XxteaDecrypt(std::string_view data, std::string_view key) {
  if (data.empty()) return std::string();
  Words words = WordsOf(data);
  if (words.size() > 1) Decipher(words, KeyOf(key));
  const size_t m = words.size();
  // With three words in all, the data fills two, so only lengths 5 to 8 pass below.
  const size_t length = words.back();
  // The length word must name one of the bytes of the words before it.
  if (m < 2 || length + 7 < 4 * m || length > 4 * m - 4) return std::nullopt;
  return BytesOf(words, length);
}

std::string HexOf(std::string_view bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    text += DIGITS[static_cast<unsigned char>(byte) >> 4];
    text += DIGITS[static_cast<unsigned char>(byte) & 15];
  }
  return text;
}

// Takes digits of either case; an empty text gives an empty string, not nullopt.
std::optional<std::string> BytesOfHex(std::string_view text) {
  if (text.size() % 2) return std::nullopt;
  std::string bytes(text.size() / 2, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int high = DigitOf(text[2 * i]);
    const int low = DigitOf(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[i] = static_cast<char>(high << 4 | low);
  }
  return bytes;
}

}  // namespace sandbox
