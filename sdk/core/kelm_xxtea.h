#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Kelm {

/// The XXTEA block cipher (corrected block TEA) over byte strings, with the byte length kept in an
/// extra word, as the publisher's server and configuration files use it. Holds no state, so any
/// thread may use it.
class KelmXXTEA {
 public:
  /// Four bytes longer than the data rounded up to whole words; empty data stays empty.
  static std::string Encrypt(std::string_view data, std::string_view key);
  /// Null when the length word does not fit, which a wrong key or damaged data gives.
  static std::optional<std::string> Decrypt(std::string_view data, std::string_view key);

  /// The first 16 bytes of the key, padded with zero bytes when it is shorter.
  static std::string FixKey(std::string_view key);
};

}  // namespace Kelm
