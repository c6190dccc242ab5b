#include "sdk/core/kelm_md5.h"

#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"

namespace Kelm {

std::string Md5Text(std::string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      ascii += c;
    } else if (byte >= 0xF0) {
      // Beyond the basic plane: two UTF-16 units, so two characters.
      ascii += "??";
    } else if (byte >= 0xC0) {
      ascii += '?';
    }
    // The continuation bytes of a character have been counted with its first byte.
  }
  return engine::ToHex(engine::Md5(ascii));
}

}  // namespace Kelm
