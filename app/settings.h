#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

/// The shipped settings, with the player's own file merged over them. Keys and salts live here and
/// nowhere in the code, and no log line carries them.
struct Settings {
  /// Throws one line, which names the file and quotes no value, when a file is missing or malformed
  /// or gives a setting a value of another kind than the shipped one.
  static Settings Load(const std::filesystem::path& assetRoot,
                       const std::optional<std::filesystem::path>& ownFile);

  /// How the save file is enciphered.
  struct Save {
    std::string key;
    std::string iv;
  };

  /// How the SDK reaches the publisher's server and reads its configuration files.
  struct Sdk {
    /// Empty starts the sandbox's server on a free loopback port.
    std::string baseUrl;
    std::string xxteaKey;
    std::string secretKey;
    std::string appSalt;
    std::string sdkSalt;
  };

  /// How the simulated phone behaves.
  struct Sandbox {
    /// Remote configuration keys and their texts, in the file's order.
    std::vector<std::pair<std::string, std::string>> remoteConfig;
    /// How the phone answers a sign-in: "ask", "accept", "cancel" or "fail".
    std::string signIn;
    /// How the store answers a purchase: "ask", "accept", "decline" or "unavailable".
    std::string store = "ask";
    /// How the test advertisements behave.
    struct Ads {
      /// "fill", "no_fill" or "error".
      std::string load = "fill";
      bool showFails = false;
      double loadSeconds = 1;
    } ads;
  };

  std::string bundleId;
  Save save;
  Sdk sdk;
  Sandbox sandbox;
};

}  // namespace app
