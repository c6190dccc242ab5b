/*
 * Puts typed access on top of a KeyValueFile and tracks in `dirty_` whether memory holds changes
 * that are not yet written. The three setters meet in the private `Set`, which raises the flag
 * only when the stored value really changes. `Save` lowers it once the write has succeeded.
 */
#include "engine/storage/preferences.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using nlohmann::ordered_json;

/// The file may have been edited by hand, and hold a number that is too large for `T`.
template <class T>
T NumberOr(const ordered_json& value, T fallback) {
  using Limits = std::numeric_limits<T>;
  const auto number = value.get<double>();
  // The range is checked before the cast because casting a double that is out of range is
  // undefined. For a float, 1e39 exceeds the maximum of about 3.4e38 and gives the fallback.
  return number >= Limits::lowest() && number <= Limits::max() ? static_cast<T>(number) : fallback;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {}

int Preferences::GetInt(std::string_view key, int fallback) const {
  const ordered_json* value = file_.Find(key);
  return value ? IntOf(*value).value_or(fallback) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  const ordered_json* value = file_.Find(key);
  // An entry written as 3 is an integer to the parser and gives the fallback; SetFloat(3) is
  // written as 3.0 and reads back.
  return value && value->is_number_float() ? NumberOr(*value, fallback) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  const ordered_json* value = file_.Find(key);
  return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }

void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, value); }

bool Preferences::HasKey(std::string_view key) const { return file_.Find(key) != nullptr; }

void Preferences::DeleteKey(std::string_view key) {
  if (file_.Erase(key)) dirty_ = true;
}

bool Preferences::Save() {
  if (!dirty_) return true;
  try {
    file_.Write();
  } catch (const std::runtime_error& error) {
    if (!failing_) Log::Error("The preferences were not saved: {}", error.what());
    failing_ = true;
    // `dirty_` is still true here, and that is what makes the next call write again.
    return false;
  }
  dirty_ = failing_ = false;
  return true;
}

void Preferences::Set(std::string_view key, ordered_json value) {
  const ordered_json* old = file_.Find(key);
  // To JSON, 1 equals 1.0; here they are of two types.
  if (old && *old == value && old->is_number_float() == value.is_number_float()) return;
  file_.Set(key, std::move(value));
  dirty_ = true;
}

}  // namespace engine
