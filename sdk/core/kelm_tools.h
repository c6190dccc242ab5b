#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "sdk/monetization/kelm_revenue_ads_type.h"

namespace Kelm {

/// Small services of every SDK manager: its preferences, stored under the prefix "Mirel_" and
/// written to disk at once, and a few lookups.
class KelmTools {
 public:
  static constexpr std::string_view PREFIX = "Mirel_";

  static std::string GetPrefsString(std::string_view key, std::string_view defaultValue = {});
  static int GetPrefsInt(std::string_view key, int defaultValue = 0);
  static float GetPrefsFloat(std::string_view key, float defaultValue = 0);
  static void SavePrefsString(std::string_view key, std::string_view value);
  static void SavePrefsInt(std::string_view key, int value);
  static void SavePrefsFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
  /// Reaches the disk with the next write, not at once.
  static void DeleteKey(std::string_view key);
  /// True the first time it is asked for a key, which is used as it stands, without the prefix.
  static bool IfFirstCheckPrefs(std::string_view key);

  /// The source of the highest revenue above zero; of equal ones, Max before MaxSpare before Topon
  /// before H5.
  static KelmRevenueAdsType GetMaxRevenue(double topon, double maxSpare, double max, double h5);
  /// From 0 to 99, from the engine's generator.
  static int GetRandomInt();
  /// Whether the phone's language is that of a country where the European consent rules apply.
  static bool IsUserFromEUCountry();
  /// The name of an advertising network by its id; empty for an unknown one.
  static std::string SwitchNetworkFirmId(int firmId);
  static bool IsRemoveAds();
  static bool IsChinese();
  /// Tells, in the phone's language, that signing in as `nickname` starts a new game.
  static std::string GetSwitchAccoutToast(std::string_view nickname);
  /// Throws `nlohmann::json::exception` for text that is no JSON object.
  static std::map<std::string, nlohmann::ordered_json> JsonToDictionary(std::string_view json);
  static std::string GetVersionCode() { return {}; }

 private:
  static std::string Key(std::string_view key);
};

}  // namespace Kelm
