#pragma once

#include <utility>

namespace Kelm {

class KelmExtensions {
 public:
  /// Adds the entry only when the key is absent, so a value already there stays.
  template <class Map, class Key, class Value>
  static void AddIfNotExists(Map& map, const Key& key, Value&& value) {
    if (!map.contains(key)) map[key] = std::forward<Value>(value);
  }
};

}  // namespace Kelm
