#pragma once

#include <string>

namespace game::test {

/// The shipped save key and initialisation vector.
struct SaveSettings {
  std::string key;
  std::string iv;
};

SaveSettings ShippedSaveSettings();

}  // namespace game::test
