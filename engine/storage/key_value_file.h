#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// A file that holds one JSON object, and its entries in memory. A missing file is empty, and a
/// damaged one (not JSON, no object, no regular file, or larger than `MAX_SIZE`) is kept aside. One
/// that can't be read or kept aside is left for a later run: it counts as empty, and writing fails.
class KeyValueFile {
 public:
  /// Far more than the entries of preferences or of a cache of orders take.
  static constexpr size_t MAX_SIZE = 4 << 20;

  explicit KeyValueFile(std::filesystem::path path);
  ~KeyValueFile();

  /// Null when there is no such entry. The pointer is good until the next change.
  const nlohmann::ordered_json* Find(std::string_view key) const;
  void Set(std::string_view key, nlohmann::ordered_json value);
  /// Returns whether there was such an entry.
  bool Erase(std::string_view key);

  /// Replaces the file with the entries, or throws `std::runtime_error`. Bytes that are not UTF-8
  /// are written as U+FFFD.
  void Write() const;

 private:
  void Read();
  void KeepDamagedAside(const std::string& damage);

  std::filesystem::path path_;
  std::unique_ptr<nlohmann::ordered_json> entries_;
  bool writable_ = true;
};

}  // namespace engine
