#pragma once

#include <filesystem>
#include <functional>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// Reads a file of JSON that the program keeps for itself and hands it to `read`; true once that
/// returned. A missing file gives false. So does a damaged one: one that is not a regular file,
/// can't be read, is not JSON, or that `read` throws on (say, for a key that is missing). That one
/// is kept aside as `<name>.damaged-N` with one line in the log, which quotes nothing of it, so
/// that the caller can start afresh without writing over it.
bool ReadKeptJson(const std::filesystem::path& path,
                  const std::function<void(const nlohmann::ordered_json&)>& read);

}  // namespace engine
