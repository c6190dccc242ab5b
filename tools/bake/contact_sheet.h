#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace bake {

struct ContactSheetOptions {
  /// A regular expression to be found in a sprite's id.
  std::string filter;
  double scale = 1;
  uint32_t background = 0x6b7088;
};

/// Writes a PNG for artists to look at: the chosen sprites in rows, each outlined and labelled.
void WriteContactSheet(const std::filesystem::path& artDir, const std::filesystem::path& file,
                       const ContactSheetOptions& options);

}  // namespace bake
