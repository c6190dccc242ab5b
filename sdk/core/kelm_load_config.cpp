/*
 * Finds, deciphers and applies the app's and the SDK's settings files. For each file the bundle id
 * gives the name and, with a salt from KelmSdkSettings, the key; the text is read, deciphered,
 * split into pairs and written into the shared KelmStaticParams. The salts must therefore be set
 * before LoadSDKConfig runs. A file that can't be read counts as one without pairs, while one that
 * can't be deciphered throws through to the caller.
 */
#include "sdk/core/kelm_load_config.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/crypto/encoding.h"
#include "engine/storage/files.h"
#include "sdk/core/kelm_md5.h"
#include "sdk/core/kelm_sdk_settings.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/core/kelm_text.h"
#include "sdk/core/kelm_xxtea.h"

namespace Kelm {
namespace {

using Field = std::string KelmStaticParams::*;

/// The keys of the files, compared without regard to case, with the settings they fill.
constexpr std::array<std::pair<const char*, Field>, 20> KEYS = {{
    {"app_name", nullptr},
    {"package_name", &KelmStaticParams::BundleID},
    {"kelm_url_privacy", &KelmStaticParams::PrivacyUrl},
    {"Initialization", &KelmStaticParams::Initialization},
    {"adjust_id", &KelmStaticParams::AdjustToken},
    {"ad_appkey", &KelmStaticParams::ApplovinKey},
    {"ss_app_id", &KelmStaticParams::TDAppID},
    {"ad_banner_id", &KelmStaticParams::BannerAdUnitID},
    {"ad_interstital_id", &KelmStaticParams::InterAdUnitID},
    {"ad_reward_id", &KelmStaticParams::RewardAdUnitID},
    {"ad_reward_id_review", &KelmStaticParams::ReviewRewardUnitID},
    {"ad_render_native_id", &KelmStaticParams::NativeAdUnitID},
    {"ad_splash_id", &KelmStaticParams::AppOpenAdUnitID},
    {"admob_id", &KelmStaticParams::AdmobId},
    {"SpareRewardAdUnitId", &KelmStaticParams::SpareRewardAdUnitId},
    {"SpareInterAdUnitID", &KelmStaticParams::SpareInterAdUnitID},
    {"ad_appid", nullptr},
    {"AD_Inter", &KelmStaticParams::TopOnInterAdUnitID},
    {"AD_Reward", &KelmStaticParams::TopOnRewardAdUnitID},
    {"GameServicesProjectId", &KelmStaticParams::GameServicesProjectId},
}};

// Empty parts are kept: "a=" gives "a" and "", and empty text gives one empty part, so callers may
// read parts[0] unchecked. The parts are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t from = 0;;) {
    const size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == text.npos ? text.npos : at - from));
    if (at == text.npos) return parts;
    from = at + 1;
  }
}

void ApplyTopOnIds(const std::string& value) {
  const std::vector<std::string_view> parts = Split(value, '@');
  // The value holds two settings around one "@": "x@y" sets the id to x and the key to y. With no
  // "@", or with two, both settings keep what they had.
  if (parts.size() != 2) return;
  KelmStaticParams& params = KelmStaticParams::Current();
  params.TopOnAppID = parts[0];
  params.TopOnAppKey = parts[1];
}

}  // namespace

std::vector<std::pair<std::string, std::string>> KelmProperties::Load(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const std::string_view line : Split(text, '\n')) {
    if (KelmText::Trim(line).empty()) continue;
    const std::vector<std::string_view> parts = Split(line, '=');
    // A value that ends in "=" is dropped too: "k=a=" splits into "k", "a" and an empty third
    // part.
    if (parts.size() > 2) continue;
    std::string key = KelmText::Trim(parts[0]);
    std::string value = parts.size() == 2 ? KelmText::Trim(parts[1]) : "";
    // Keys are compared here with regard to case, so "Admob_Id" and "admob_id" stay two pairs.
    // ParseConfigsInner ignores case and gives both to the same setting, where the later pair
    // wins.
    const auto known = std::find_if(pairs.begin(), pairs.end(),
                                    [&](const auto& pair) { return pair.first == key; });
    if (known != pairs.end()) {
      known->second = std::move(value);
    } else {
      pairs.emplace_back(std::move(key), std::move(value));
    }
  }
  return pairs;
}

std::string KelmLoadPropertiesConfig::resourcePath() {
  return engine::Assets::streamingAssetsDir().string() + "/";
}

std::vector<PlayerPrefPair> KelmLoadPropertiesConfig::GetKelmConfig(const std::string& fileName,
                                                                    bool sdkConfigFile,
                                                                    const std::string& bundleId) {
  return GetAllFromProperties(resourcePath() + fileName, sdkConfigFile, bundleId);
}

std::vector<PlayerPrefPair> KelmLoadPropertiesConfig::GetAllFromProperties(
    const std::string& path, bool sdkConfigFile, const std::string& bundleId) {
  std::string text;
  try {
    text = engine::ReadFile(path);
  } catch (const std::system_error&) {
    // Only the read stands inside the try, so a missing file leaves the settings alone, while the
    // exceptions of DecryptFileBody below still reach the caller.
    return {};
  }
  std::vector<PlayerPrefPair> pairs;
  // Load returns strings of its own, not views, so the pairs outlive the deciphered text and can
  // be moved out.
  for (auto& [key, value] :
       KelmProperties::Load(KelmLoadConfig::DecryptFileBody(text, sdkConfigFile, bundleId))) {
    pairs.push_back({std::move(key), std::move(value)});
  }
  return pairs;
}

void KelmLoadConfig::LoadSDKConfig(const std::string& bundleId) {
  // The order decides which file wins: the second overwrites the settings whose keys it holds and
  // leaves the others as the app's file set them.
  ParseAndroidConfig(bundleId);
  ParseAndroidSDKConfig(bundleId);
}

std::vector<PlayerPrefPair> KelmLoadConfig::ParseAndroidConfig(const std::string& bundleId) {
  std::vector<PlayerPrefPair> pairs =
      KelmLoadPropertiesConfig::GetKelmConfig(FileName(false, bundleId), false, bundleId);
  // The pairs are applied here as well as returned, so calling this method alone already changes
  // the shared settings.
  ParseConfigsInner(pairs, false);
  return pairs;
}

std::vector<PlayerPrefPair> KelmLoadConfig::ParseAndroidSDKConfig(const std::string& bundleId) {
  std::vector<PlayerPrefPair> pairs =
      KelmLoadPropertiesConfig::GetKelmConfig(FileName(true, bundleId), true, bundleId);
  ParseConfigsInner(pairs, true);
  return pairs;
}

std::string KelmLoadConfig::FileName(bool sdkConfigFile, const std::string& bundleId) {
  // For the bundle id "a.b" the names are the digests of "Configa.b" and "SdkConfiga.b". The build
  // must name its files by the same rule, or they count as missing.
  return Md5Text((sdkConfigFile ? "SdkConfig" : "Config") + bundleId);
}

std::string KelmLoadConfig::FileKey(const std::string& salt, const std::string& bundleId) {
  return Md5Text(salt + bundleId);
}

std::string KelmLoadConfig::DecryptFileBody(std::string_view text, bool sdkConfigFile,
                                            const std::string& bundleId) {
  std::string padded(KelmText::Trim(text));
  // Restores padding that the file may lack: 10 characters give (10 + 3) / 4 * 4 = 12, so two "="
  // are added, while 8 stay 8. White space is trimmed first because it would count towards the
  // length.
  padded.resize((padded.size() + 3) / 4 * 4, '=');
  std::string cipher;
  try {
    cipher = engine::FromBase64(padded);
  } catch (const std::invalid_argument&) {
    throw std::invalid_argument("the configuration file is not Base64");
  }
  const KelmSdkSettings& settings = KelmSdkSettings::Current();
  // Each file has its own salt, so the flag must be the one that chose the file's name; with the
  // other, the key would be wrong.
  const std::string& salt = sdkConfigFile ? settings.sdkSalt : settings.appSalt;
  const std::optional<std::string> plain = KelmXXTEA::Decrypt(cipher, FileKey(salt, bundleId));
  if (!plain) throw std::invalid_argument("the configuration file does not decipher");
  return *plain;
}

// The reverse of DecryptFileBody, except that the salt is passed in. The result can be read back
// only if KelmSdkSettings holds the same salt for that file and the bundle id is the same.
std::string KelmLoadConfig::EncryptFileBody(std::string_view properties, const std::string& salt,
                                            const std::string& bundleId) {
  return engine::ToBase64(KelmXXTEA::Encrypt(properties, FileKey(salt, bundleId)));
}

void KelmLoadConfig::ParseConfigsInner(const std::vector<PlayerPrefPair>& pairs,
                                       bool sdkConfigFile) {
  KelmStaticParams& params = KelmStaticParams::Current();
  for (const PlayerPrefPair& pair : pairs) {
    // The value may be a key of a service, so only the name is logged.
    engine::Log::Info("key{}", pair.Key);
    const std::string key = KelmText::Lower(pair.Key);
    // The keys are already in lower case here, so any spelling in the file is masked. The mask
    // keeps the length: a value of five characters shows as "*****".
    const bool secret = key == "ad_appkey" || key == "ad_appid";
    ShowInDebugMenu(pair.Key, secret ? std::string(pair.Value.size(), '*') : pair.Value,
                    sdkConfigFile);
    for (const auto& [name, field] : KEYS) {
      // A key that matches no entry appears in the log and the debug menu but sets nothing.
      if (KelmText::Lower(name) != key) continue;
      if (key == "ad_appid") ApplyTopOnIds(pair.Value);
      // "app_name" and "ad_appid" have no field: the first is recognised but not stored, the
      // second was split above. A pair without a value still overwrites its setting with empty
      // text.
      if (field) params.*field = pair.Value;
      break;
    }
  }
}

}  // namespace Kelm
