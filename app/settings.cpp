#include "app/settings.h"

#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/storage/files.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

Json ReadObject(const std::filesystem::path& file) {
  Json json;
  try {
    json = Json::parse(engine::ReadFile(file));
  } catch (const Json::parse_error& error) {
    // The parser's own text quotes the file, which holds keys.
    throw std::runtime_error(fmt::format("it is not valid JSON at byte {}", error.byte));
  } catch (const std::system_error& error) {
    throw std::runtime_error(error.code().message());
  }
  if (!json.is_object()) throw std::runtime_error("it does not hold a JSON object");
  return json;
}

void Merge(Json& settings, const Json& changes, const std::string& prefix) {
  for (const auto& change : changes.items()) {
    const std::string name = prefix + change.key();
    Json& value = settings[change.key()];
    if (!value.is_null() && std::string_view(value.type_name()) != change.value().type_name()) {
      throw std::runtime_error(fmt::format("\"{}\" must be a JSON {}", name, value.type_name()));
    }
    if (value.is_object()) {
      Merge(value, change.value(), name + ".");
    } else {
      value = change.value();
    }
  }
}

void MergeFile(Json& settings, const std::filesystem::path& file) {
  try {
    Merge(settings, ReadObject(file), "");
  } catch (const std::exception& error) {
    throw std::runtime_error(
        fmt::format("cannot use the settings file {}: {}", file.string(), error.what()));
  }
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& assetRoot,
                        const std::optional<std::filesystem::path>& ownFile) {
  Json settings = Json::object();
  MergeFile(settings, assetRoot / "Assets" / "settings.json");
  if (ownFile) MergeFile(settings, *ownFile);
  return {.bundleId = settings.at("bundle_id")};
}

}  // namespace app
