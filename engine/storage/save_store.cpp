/*
 * Writes the whole file within each `Save` and takes the change back in memory if that throws, so
 * lookups go on showing the previous state.
 */
#include "engine/storage/save_store.h"

#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

using nlohmann::ordered_json;

SaveStore::SaveStore(std::filesystem::path file) : file_(std::move(file)) {}

bool SaveStore::HasKey(std::string_view key) const { return file_.Find(key) != nullptr; }

std::optional<ordered_json> SaveStore::Load(std::string_view key) const {
  const ordered_json* value = file_.Find(key);
  return value ? std::make_optional(*value) : std::nullopt;
}

bool SaveStore::Save(std::string_view key, const ordered_json& value) {
  std::optional<ordered_json> previous = Load(key);
  file_.Set(key, value);
  try {
    file_.Write();
    return true;
  } catch (const std::runtime_error& error) {
    Log::Error("\"{}\" was not saved: {}", key, error.what());
    // Without this step, a later `Save` of another key would also write the value just reported as
    // not saved.
    if (previous) {
      file_.Set(key, std::move(*previous));
    } else {
      file_.Erase(key);
    }
    return false;
  }
}

}  // namespace engine
