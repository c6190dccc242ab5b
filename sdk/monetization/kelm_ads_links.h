#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {
struct MaxAdInfo;
struct TopOnAdInfo;
}  // namespace platform

namespace Kelm {

struct NativeCallback;

/// Where the advertising controllers reach attribution, the revenue reports and the facade's
/// loading view: the managers of those areas, through these alone.
struct KelmAdsLinks {
  /// The attribution events of a shown advertisement.
  enum class Shown { IV_Show, RV_Show, NA_Show };

  /// An analytics event of the controllers, to both services.
  static void Send(const std::string& name);
  static void Send(const std::string& name, const nlohmann::ordered_json& params);
  static void ADJTrackEvent(Shown kind);
  static void LogRewardBtnClick(const std::string& position);
  static void TrackRevenueEvent(const platform::MaxAdInfo& info);
  static void TrackTopOnRevenueEvent(const platform::TopOnAdInfo& info);
  static void TrackRevenueEventAndroid(const NativeCallback& record);
  /// `adFormat` is "REWARDED" or "INTER".
  static void TrackH5RevenueEvent(double revenue, const std::string& adFormat);
  static void ShowRewardLoadingView(int seconds);
  static void HideRewardLoadingView();
};

}  // namespace Kelm
