#pragma once

#include <cstddef>

namespace engine {

/// Starts bringing `*target` into the processor's cache. Drawing empties that between frames, and
/// asking for a whole list at once is much cheaper than waiting for each entry in turn.
template <class T>
inline void Prefetch(const T* target) {
  constexpr size_t CACHE_LINE = 64;
  const auto* bytes = reinterpret_cast<const char*>(target);
  for (size_t at = 0; at < sizeof(T); at += CACHE_LINE) __builtin_prefetch(bytes + at);
  __builtin_prefetch(bytes + sizeof(T) - 1);
}

}  // namespace engine
