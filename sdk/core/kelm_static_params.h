#pragma once

#include <string>

namespace Kelm {

/// The SDK's per-app settings: advertising units, mediation, attribution and analytics keys, the
/// privacy page and the bundle id. All are empty until the configuration files fill them when the
/// facade is made, except the analytics receiver, which has a default.
struct KelmStaticParams {
  static constexpr const char* DEFAULT_TD_SERVER_URL = "https://receiver.analytics.quillmoor.com";

  std::string PrivacyUrl;
  std::string TopOnAppID;
  std::string TopOnAppKey;
  std::string TopOnRewardAdUnitID;
  std::string TopOnInterAdUnitID;
  /// The default of the remote value that chooses when attribution starts.
  std::string Initialization;
  std::string ApplovinKey;
  std::string BundleID;
  std::string AdmobId;
  std::string AdjustToken;
  std::string TDAppID;
  std::string TDServerURL = DEFAULT_TD_SERVER_URL;
  std::string BannerAdUnitID;
  std::string InterAdUnitID;
  std::string SpareInterAdUnitID;
  std::string ReviewRewardUnitID;
  std::string RewardAdUnitID;
  std::string SpareRewardAdUnitId;
  std::string NativeAdUnitID;
  std::string AppOpenAdUnitID;
  std::string GameServicesProjectId;

  /// Those of this run.
  static KelmStaticParams& Current();
};

}  // namespace Kelm
