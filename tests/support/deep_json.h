#pragma once

#include <cstddef>
#include <string>

namespace test {

/// Arrays nested `levels` deep, as JSON: 3 gives "[[[]]]". Far deeper than anything the program
/// reads, such a text would overflow the stack of a reader that copied it.
inline std::string NestedArrays(size_t levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

}  // namespace test
