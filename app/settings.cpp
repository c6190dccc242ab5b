/*
 * Loads the settings in two stages: JSON files are merged into one tree, then the tree is read
 * into the typed Settings. The shipped file goes in first and fixes the kind of each value, and
 * the player's file may then replace parts of it. Helpers throw short messages that name the
 * setting by its dotted path, and the outer functions add the file names.
 */
#include "app/settings.h"

#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/storage/files.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

Json ReadObject(const std::filesystem::path& file) {
  Json json;
  try {
    json = engine::ParseJson(engine::ReadFile(file));
  } catch (const Json::parse_error& error) {
    // In the words of the other faults of the file.
    throw std::runtime_error(fmt::format("it is not valid JSON at byte {}", error.byte));
  } catch (const std::system_error& error) {
    // Keeps just the system's reason, since MergeFile puts the file's name in front.
    throw std::runtime_error(error.code().message());
  }
  if (!json.is_object()) throw std::runtime_error("it does not hold a JSON object");
  return json;
}

// Objects merge member by member, while anything else, arrays included, is replaced whole. Over a
// shipped text, {"sandbox": {"ads": {"load": 5}}} recurses twice and throws that
// "sandbox.ads.load" must be a JSON string.
void Merge(Json& settings, const Json& changes, const std::string& prefix) {
  for (const auto& change : changes.items()) {
    const std::string name = prefix + change.key();
    // A key not yet in the tree is inserted as null, which passes the kind check below. This is
    // how the first file fills the empty tree.
    Json& value = settings[change.key()];
    // Kinds are compared by type name, under which integers and fractions are both "number", so 2
    // may replace 0.5.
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

// A throw can leave the tree partly merged; Load then abandons it.
void MergeFile(Json& settings, const std::filesystem::path& file) {
  try {
    Merge(settings, ReadObject(file), "");
  } catch (const std::exception& error) {
    throw std::runtime_error(
        fmt::format("cannot use the settings file {}: {}", file.string(), error.what()));
  }
}

/// The member `key` of `section`, whose own name is `prefix`; throws one line that names it when it
/// is missing or of another kind.
const Json& Member(const Json& section, const std::string& prefix, const char* key,
                   Json::value_t kind) {
  const std::string name = prefix.empty() ? key : prefix + "." + key;
  const auto found = section.find(key);
  if (found == section.end()) throw std::runtime_error(fmt::format("\"{}\" is missing", name));
  // JSON 1 is stored as an integer, so a setting wanted as a float accepts any number. Other kinds
  // must match exactly.
  const bool fits =
      found->type() == kind || (kind == Json::value_t::number_float && found->is_number());
  if (!fits) {
    throw std::runtime_error(fmt::format("\"{}\" must be a JSON {}", name, Json(kind).type_name()));
  }
  // The reference points into the tree, which must outlive it.
  return *found;
}

const Json& Section(const Json& settings, const std::string& prefix, const char* key) {
  return Member(settings, prefix, key, Json::value_t::object);
}

std::string Text(const Json& section, const std::string& prefix, const char* key) {
  return Member(section, prefix, key, Json::value_t::string).get<std::string>();
}

// Copies every value out, so the result does not depend on the tree. Members that no line here
// asks for are ignored.
Settings Read(const Json& settings) {
  const Json& save = Section(settings, "", "save");
  const Json& sdk = Section(settings, "", "sdk");
  const Json& sandbox = Section(settings, "", "sandbox");
  Settings read{
      .bundleId = Text(settings, "", "bundle_id"),
      .save = {.key = Text(save, "save", "key"), .iv = Text(save, "save", "iv")},
      .sdk = {.baseUrl = Text(sdk, "sdk", "base_url"),
              .xxteaKey = Text(sdk, "sdk", "xxtea_key"),
              .secretKey = Text(sdk, "sdk", "secret_key"),
              .appSalt = Text(sdk, "sdk", "app_salt"),
              .sdkSalt = Text(sdk, "sdk", "sdk_salt")},
  };
  // Every request's path, which starts with "/", is appended to the address as it stands.
  if (read.sdk.baseUrl.ends_with('/')) {
    throw std::runtime_error("\"sdk.base_url\" must not end in \"/\"");
  }
  read.sandbox.signIn = Text(sandbox, "sandbox", "sign_in");
  read.sandbox.store = Text(sandbox, "sandbox", "store");
  // The tree is an ordered_json, so the pairs keep the order of the file.
  for (const auto& entry : Section(sandbox, "sandbox", "remote_config").items()) {
    if (!entry.value().is_string()) {
      throw std::runtime_error(
          fmt::format("the remote configuration value \"{}\" must be a JSON string", entry.key()));
    }
    read.sandbox.remoteConfig.emplace_back(entry.key(), entry.value().get<std::string>());
  }
  const Json& ads = Section(sandbox, "sandbox", "ads");
  read.sandbox.ads = {
      .load = Text(ads, "sandbox.ads", "load"),
      .showFails = Member(ads, "sandbox.ads", "show_fails", Json::value_t::boolean).get<bool>(),
      .loadSeconds =
          Member(ads, "sandbox.ads", "load_seconds", Json::value_t::number_float).get<double>()};
  return read;
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& assetRoot,
                        const std::optional<std::filesystem::path>& ownFile) {
  Json settings = Json::object();
  const std::filesystem::path shipped = assetRoot / "Assets" / "settings.json";
  MergeFile(settings, shipped);
  // Merged second, so its values win and it need name only the settings it changes.
  if (ownFile) MergeFile(settings, *ownFile);
  try {
    return Read(settings);
  } catch (const std::runtime_error& error) {
    // After merging, a fault can no longer be traced to one file, so the message names both when
    // there are two.
    const std::string files =
        ownFile ? fmt::format("{} with {} over it", shipped.string(), ownFile->string())
                : shipped.string();
    throw std::runtime_error(fmt::format("cannot use the settings of {}: {}", files, error.what()));
  }
}

}  // namespace app
