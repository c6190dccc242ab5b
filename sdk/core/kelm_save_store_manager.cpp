/*
 * Saves and loads texts in the engine's save store, with both directions building the stored name
 * through Key, so callers pass the bare key.
 */
#include "sdk/core/kelm_save_store_manager.h"

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/storage/save_store.h"
#include "sdk/core/kelm_tools.h"

namespace Kelm {
namespace {

std::string Key(std::string_view key) { return std::string(KelmTools::PREFIX) + std::string(key); }

}  // namespace

void KelmSaveStoreManager::SaveSimpleData(std::string_view key, std::string_view text) {
  // The store has logged a failure already.
  (void)engine::Application::saveStore().Save(Key(key), text);
}

std::string KelmSaveStoreManager::LoadSimpleData(std::string_view key,
                                                 std::string_view defaultValue) {
  const auto value = engine::Application::saveStore().Load(Key(key));
  // A stored value that isn't a JSON string gives the default, just as a missing one does, because
  // get would throw on it.
  return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

}  // namespace Kelm
