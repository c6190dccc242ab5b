/*
 * Finds, reads, parses and hands over a file, and turns any standard exception from the last three
 * steps into a renamed file, a log line and false.
 */
#include "engine/storage/kept_json.h"

#include <exception>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/storage/files.h"

namespace engine {

bool ReadKeptJson(const std::filesystem::path& path,
                  const std::function<void(const nlohmann::ordered_json&)>& read) {
  // This check stands outside the try, so an error in merely looking reaches the caller and the
  // file keeps its name.
  if (!FileExists(path)) return false;
  try {
    read(ParseJson(ReadFile(path)));
    return true;
  } catch (const std::exception& damage) {
    try {
      const std::filesystem::path copy = KeepAside(path);
      Log::Error("{} is damaged ({}) and was kept aside as {}", path.string(), damage.what(),
                 copy.string());
    } catch (const std::exception& keepError) {
      Log::Error("{} is damaged ({}) and can't be kept aside: {}", path.string(), damage.what(),
                 keepError.what());
    }
    return false;
  }
}

}  // namespace engine
