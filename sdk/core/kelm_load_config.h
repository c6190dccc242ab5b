#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kelm {

/// One key of a configuration file with its value.
struct PlayerPrefPair {
  std::string Key;
  std::string Value;
};

/// Properties text: a key, "=" and a value on each line.
class KelmProperties {
 public:
  /// The pairs by key, in the order each key first came; a later line of a key replaces its value.
  /// A line of one part is a key without a value; one with two "=" or more is left out.
  static std::vector<std::pair<std::string, std::string>> Load(std::string_view text);
};

/// Reads the two configuration files that the build ships in the streaming-assets folder.
class KelmLoadPropertiesConfig {
 public:
  /// The streaming-assets folder followed by "/".
  static std::string resourcePath();

  static std::vector<PlayerPrefPair> GetKelmConfig(const std::string& fileName, bool sdkConfigFile,
                                                   const std::string& bundleId);
  /// No pairs for a file that is missing or can't be read. A file that is no Base64, or that does
  /// not decipher, throws `std::invalid_argument`.
  static std::vector<PlayerPrefPair> GetAllFromProperties(const std::string& path,
                                                          bool sdkConfigFile,
                                                          const std::string& bundleId);
};

/// The SDK's per-app settings come from two enciphered properties files, one of the app and one of
/// the SDK, named and keyed by the bundle id. They fill `KelmStaticParams` once, when the facade is
/// made; the debug menu shows every pair, the mediation keys masked.
class KelmLoadConfig {
 public:
  /// The app's file, then the SDK's, whose values win. A damaged file throws
  /// `std::invalid_argument` and stops the reading there.
  static void LoadSDKConfig(const std::string& bundleId);
  static std::vector<PlayerPrefPair> ParseAndroidConfig(const std::string& bundleId);
  static std::vector<PlayerPrefPair> ParseAndroidSDKConfig(const std::string& bundleId);

  /// The name of a file: the MD5 of "Config" or "SdkConfig" followed by the bundle id.
  static std::string FileName(bool sdkConfigFile, const std::string& bundleId);
  /// Deciphers a file's text into properties text.
  static std::string DecryptFileBody(std::string_view text, bool sdkConfigFile,
                                     const std::string& bundleId);
  /// What the build writes: the Base64 of the enciphered properties text.
  static std::string EncryptFileBody(std::string_view properties, const std::string& salt,
                                     const std::string& bundleId);
  static void ParseConfigsInner(const std::vector<PlayerPrefPair>& pairs, bool sdkConfigFile);

 private:
  /// The key of a file: the hexadecimal MD5 of its salt followed by the bundle id.
  static std::string FileKey(const std::string& salt, const std::string& bundleId);
  /// Puts a pair in the debug menu's table of the app's or of the SDK's file.
  static void ShowInDebugMenu(const std::string& key, const std::string& value, bool sdkConfigFile);
};

}  // namespace Kelm
