#pragma once

#include <random>
#include <string>

namespace sandbox {

/// Lower-case hexadecimal digits from the machine's entropy, for the ids that a phone makes once.
inline std::string RandomHex(int digits) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::random_device entropy;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string text;
  for (int i = 0; i < digits; ++i) text += HEX[digit(entropy)];
  return text;
}

}  // namespace sandbox
