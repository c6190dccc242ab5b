#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Each of these throws `std::system_error`, with the path in its text, when it fails.

namespace engine {

/// Only a regular file can be read.
std::string ReadFile(const std::filesystem::path& path);

/// Creates or replaces a file, for its owner's eyes only, and returns once it is on the disk.
/// A kill or a power cut leaves the old contents or the new, never a mixture. A failure leaves the
/// old, unless only the last step failed: the new are then in place, but may not last a power cut.
/// Two threads must not replace the same file at once.
void ReplaceFile(const std::filesystem::path& path, std::string_view contents);

/// Renames a damaged file to the first free name of `<name>.damaged-1`, `-2`, ... and returns that.
std::filesystem::path KeepAside(const std::filesystem::path& path);

}  // namespace engine
