#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/storage/key_value_file.h"

namespace engine {

/// Named records that must not be lost, such as paid orders. Every change is written at once.
class SaveStore {
 public:
  explicit SaveStore(std::filesystem::path file);

  bool HasKey(std::string_view key) const;
  std::optional<nlohmann::ordered_json> Load(std::string_view key) const;

  /// True once the value is safely on the disk. Otherwise logs why and keeps the previous value.
  [[nodiscard]] bool Save(std::string_view key, const nlohmann::ordered_json& value);

 private:
  KeyValueFile file_;
};

}  // namespace engine
