/*
 * Loads one JSON object at construction, serves lookups and changes from memory, and touches the
 * disk again only in `Write`, which puts back the whole object. Damage found while loading renames
 * the file, which frees its name for the next `Write`. Any other system error clears `writable_`
 * for the life of the object.
 */
#include "engine/storage/key_value_file.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/storage/files.h"

namespace engine {

using nlohmann::ordered_json;

KeyValueFile::KeyValueFile(std::filesystem::path path)
    : path_(std::move(path)), entries_(std::make_unique<ordered_json>(ordered_json::object())) {
  try {
    if (FileExists(path_)) Read();
  } catch (const std::system_error& error) {
    writable_ = false;
    Log::Error("{}; it is left as it is, and nothing will be saved to it", error.what());
  }
}

KeyValueFile::~KeyValueFile() = default;

void KeyValueFile::Read() {
  ordered_json parsed;
  try {
    parsed = TryParseJson(ReadFile(path_, MAX_SIZE));
  } catch (const DamagedFile& damage) {
    return KeepDamagedAside(damage.what());
  }
  if (parsed.is_object()) {
    *entries_ = std::move(parsed);
  } else {
    KeepDamagedAside("it holds no JSON object");
  }
}

void KeyValueFile::KeepDamagedAside(const std::string& damage) {
  const std::filesystem::path copy = KeepAside(path_);
  Log::Error("{} is damaged ({}) and was kept aside as {}", path_.string(), damage, copy.string());
}

const ordered_json* KeyValueFile::Find(std::string_view key) const {
  // An ordered_json object keeps its entries in a vector, so adding or erasing one can move the
  // others and leave an earlier pointer dangling.
  const auto entry = entries_->find(key);
  return entry == entries_->end() ? nullptr : &*entry;
}

void KeyValueFile::Set(std::string_view key, ordered_json value) {
  (*entries_)[std::string(key)] = std::move(value);
}

bool KeyValueFile::Erase(std::string_view key) { return entries_->erase(std::string(key)) != 0; }

void KeyValueFile::Write() const {
  if (!writable_) {
    throw std::runtime_error(
        fmt::format("will not overwrite {}, which could not be loaded", path_.string()));
  }
  // A `std::system_error` from here is also a `std::runtime_error`, so one handler in the caller
  // covers both this and the refusal above.
  ReplaceFile(path_, entries_->dump(2, ' ', false, ordered_json::error_handler_t::replace) + '\n');
}

}  // namespace engine
