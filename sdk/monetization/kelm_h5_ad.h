#pragma once

#include <functional>
#include <string>

#include "sdk/core/kelm_singleton.h"
#include "sdk/monetization/kelm_ads_manager.h"

namespace Kelm {

/// The SDK's side of the native layer's own web advertisements, rewarded and interstitial: it asks
/// whether one is ready and what it would earn, shows one, and turns the layer's replies into the
/// same callbacks, events and counts as those of the mediation services. A web advertisement is
/// one source of the revenue comparison; the game never asks for one itself. Main thread only.
class KelmH5Ad : public KelmSingleton<KelmH5Ad> {
 public:
  /// The pending rewarded request's callbacks and the pending interstitial's close callback, which
  /// each request sets and each is forgotten after its one call.
  static std::function<void(bool)>& OnRewardAdCloseCallback();
  static std::function<void()>& OnRewardPlayFailCallback();
  static std::function<void()>& OnInterAdCloseCallback();

  /// Whether the layer has a web advertisement ready; never before both reply handlers of web
  /// advertisements are connected.
  bool H5AdsReady();
  double GetCurrentAdRevenue();
  /// What the web advertisement would earn in a revenue comparison: -1 when none is ready, or when
  /// the native layer answers no number, so that the comparison still ends its request.
  double RevenueIfReady();
  void ShowH5Ads(const std::string& adPos, KelmAdsManager::ADType type);

  void SetH5AdEventCallback();
  void SetInterH5AdCallback();
  void SetRewardH5AdCallback();

  void OnRewardH5AdCallback(const std::string& data);
  void OnInterH5AdCallback(const std::string& data);
  void OnH5AdEvent(const std::string& data);

  void OnRewardStartPlay(double revenue);
  void OnRewardAdClose(bool earned);
  void OnRewardPlayFail();
  void OnInterStartPlay(double revenue);
  void OnInterAdClose();
  /// A web interstitial that could not be shown: its request ends without a show.
  void OnInterPlayFail();

  /// The placement of the web advertisement shown last.
  std::string mAdPos;
  /// The rewarded web advertisement on screen has granted its reward.
  bool isReward = false;

 private:
  bool rewardRepliesHeard_ = false;
  bool interRepliesHeard_ = false;
};

}  // namespace Kelm
