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

std::string Text(const Json& section, const char* key) {
  return section.at(key).get<std::string>();
}

Settings Read(const Json& settings) {
  const Json& save = settings.at("save");
  const Json& sdk = settings.at("sdk");
  const Json& sandbox = settings.at("sandbox");
  Settings read{
      .bundleId = Text(settings, "bundle_id"),
      .save = {.key = Text(save, "key"), .iv = Text(save, "iv")},
      .sdk = {.baseUrl = Text(sdk, "base_url"),
              .xxteaKey = Text(sdk, "xxtea_key"),
              .secretKey = Text(sdk, "secret_key"),
              .appSalt = Text(sdk, "app_salt"),
              .sdkSalt = Text(sdk, "sdk_salt")},
  };
  // Every request's path, which starts with "/", is appended to the address as it stands.
  if (read.sdk.baseUrl.ends_with('/')) {
    throw std::runtime_error("\"sdk.base_url\" must not end in \"/\"");
  }
  read.sandbox.signIn = Text(sandbox, "sign_in");
  read.sandbox.store = Text(sandbox, "store");
  for (const auto& entry : sandbox.at("remote_config").items()) {
    if (!entry.value().is_string()) {
      throw std::runtime_error(
          fmt::format("the remote configuration value \"{}\" must be a JSON string", entry.key()));
    }
    read.sandbox.remoteConfig.emplace_back(entry.key(), entry.value().get<std::string>());
  }
  const Json& ads = sandbox.at("ads");
  read.sandbox.ads = {.load = Text(ads, "load"),
                      .showFails = ads.at("show_fails").get<bool>(),
                      .loadSeconds = ads.at("load_seconds").get<double>()};
  return read;
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& assetRoot,
                        const std::optional<std::filesystem::path>& ownFile) {
  Json settings = Json::object();
  MergeFile(settings, assetRoot / "Assets" / "settings.json");
  if (ownFile) MergeFile(settings, *ownFile);
  return Read(settings);
}

}  // namespace app
