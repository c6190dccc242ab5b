#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/storage/files.h"
#include "sdk/core/kelm_load_config.h"

// Enciphers the app's and the SDK's plain properties into the two configuration files that the SDK
// reads from the streaming-assets folder, with the bundle id and the salts of the settings.

namespace {

void Write(const std::filesystem::path& properties, const std::filesystem::path& folder,
           bool sdkConfigFile, const std::string& salt, const std::string& bundleId) {
  const std::string body =
      Kelm::KelmLoadConfig::EncryptFileBody(engine::ReadFile(properties), salt, bundleId);
  engine::ReplaceFile(folder / Kelm::KelmLoadConfig::FileName(sdkConfigFile, bundleId), body);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    fmt::print(stderr,
               "usage: sdk_config <settings.json> <app.properties> <sdk.properties> <folder>\n");
    return 2;
  }
  try {
    const auto settings = engine::ParseJson(engine::ReadFile(argv[1]));
    const std::string bundleId = settings.at("bundle_id").get<std::string>();
    const auto& sdk = settings.at("sdk");
    const std::filesystem::path folder = argv[4];
    std::filesystem::create_directories(folder);
    Write(argv[2], folder, false, sdk.at("app_salt").get<std::string>(), bundleId);
    Write(argv[3], folder, true, sdk.at("sdk_salt").get<std::string>(), bundleId);
  } catch (const std::exception& error) {
    // The texts name files and settings, never their values.
    fmt::print(stderr, "sdk_config: {}\n", error.what());
    return 1;
  }
  return 0;
}
