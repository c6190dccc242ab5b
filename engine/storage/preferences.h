#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/storage/key_value_file.h"

namespace engine {

/// Small named values that last from run to run. Changes stay in memory until `Save`. A value that
/// is missing or of another type reads as the fallback; a whole number written as a real, such as
/// 1.0, is an int.
class Preferences {
 public:
  explicit Preferences(std::filesystem::path file);

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  /// Writes the file if anything has changed, so it may be called every frame. After a failure it
  /// returns false and the next call tries again; only the first failure in a row is logged.
  bool Save();
  /// Whether the last `Save` failed.
  bool failing() const { return failing_; }

 private:
  void Set(std::string_view key, nlohmann::ordered_json value);

  KeyValueFile file_;
  bool dirty_ = false;
  bool failing_ = false;
};

}  // namespace engine
