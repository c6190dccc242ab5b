#include "sdk/core/kelm_xxtea.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Kelm {
namespace {

constexpr uint32_t DELTA = 0x9E3779B9;
constexpr size_t KEY_SIZE = 16;

using Words = std::vector<uint32_t>;
using Key = std::array<uint32_t, 4>;

Words ToWords(std::string_view bytes, bool withLength) {
  const size_t count = (bytes.size() + 3) / 4;
  Words words(withLength ? count + 1 : count, 0);
  for (size_t i = 0; i < bytes.size(); ++i) {
    words[i / 4] |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (i % 4 * 8);
  }
  if (withLength) words[count] = static_cast<uint32_t>(bytes.size());
  return words;
}

std::string ToBytes(const Words& words, size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(words[i / 4] >> (i % 4 * 8));
  return bytes;
}

Key ToKey(std::string_view key) {
  const Words words = ToWords(KelmXXTEA::FixKey(key), false);
  return {words[0], words[1], words[2], words[3]};
}

uint32_t Mix(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const Key& key) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

void Encipher(Words& v, const Key& key) {
  const size_t n = v.size() - 1;
  uint32_t z = v[n];
  uint32_t sum = 0;
  for (size_t rounds = 6 + 52 / v.size(); rounds > 0; --rounds) {
    sum += DELTA;
    const uint32_t e = (sum >> 2) & 3;
    size_t p = 0;
    for (; p < n; ++p) z = v[p] += Mix(sum, v[p + 1], z, p, e, key);
    z = v[n] += Mix(sum, v[0], z, p, e, key);
  }
}

void Decipher(Words& v, const Key& key) {
  const size_t n = v.size() - 1;
  uint32_t y = v[0];
  uint32_t sum = static_cast<uint32_t>((6 + 52 / v.size()) * DELTA);
  while (sum != 0) {
    const uint32_t e = (sum >> 2) & 3;
    size_t p = n;
    for (; p > 0; --p) y = v[p] -= Mix(sum, y, v[p - 1], p, e, key);
    y = v[0] -= Mix(sum, y, v[n], p, e, key);
    sum -= DELTA;
  }
}

}  // namespace

std::string KelmXXTEA::FixKey(std::string_view key) {
  std::string fixed(key.substr(0, KEY_SIZE));
  fixed.resize(KEY_SIZE, '\0');
  return fixed;
}

std::string KelmXXTEA::Encrypt(std::string_view data, std::string_view key) {
  if (data.empty()) return {};
  Words words = ToWords(data, true);
  Encipher(words, ToKey(key));
  return ToBytes(words, words.size() * 4);
}

std::optional<std::string> KelmXXTEA::Decrypt(std::string_view data, std::string_view key) {
  if (data.empty()) return std::string();
  Words words = ToWords(data, false);
  if (words.size() > 1) Decipher(words, ToKey(key));
  const auto m = static_cast<int64_t>(words.size());
  const int64_t size = words.back();
  // The length word of m words says that the data took the first m - 1 of them, the last partly.
  if (size < 4 * m - 7 || size > 4 * m - 4) return std::nullopt;
  return ToBytes(words, static_cast<size_t>(size));
}

}  // namespace Kelm
