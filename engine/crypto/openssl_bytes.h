#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// OpenSSL takes bytes as `unsigned char` and counts them in an `int`.

namespace engine::detail {

inline const unsigned char* Input(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

inline unsigned char* Output(std::string& bytes) {
  return reinterpret_cast<unsigned char*>(bytes.data());
}

/// The limit leaves room for a result that is longer than its input.
inline int Length(std::string_view bytes) {
  if (bytes.size() > 1 << 30) throw std::length_error("too many bytes for OpenSSL");
  return static_cast<int>(bytes.size());
}

}  // namespace engine::detail
