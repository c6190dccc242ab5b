#pragma once

#include <string>

#include "engine/core/signal.h"

namespace platform {

/// What the second mediation service tells about an advertisement of an automatic placement.
struct TopOnAdInfo {
  int networkFirmId = 0;
  /// The placement id that the app registered.
  std::string unitId;
  std::string networkPlacementId;
  std::string adunitFormat;
  double publisherRevenue = 0;
  /// The record as the service wrote it, for logs.
  std::string json;
};

struct TopOnError {
  std::string code;
  std::string message;
};

/// The events of an automatically loaded placement. Each arrives on the main thread with the
/// placement id.
struct TopOnRewardedEvents {
  engine::Signal<const std::string&, const TopOnAdInfo&> loaded;
  /// With the record of the placement that failed to fill, which holds no revenue.
  engine::Signal<const std::string&, const TopOnError&, const TopOnAdInfo&> loadFailed;
  engine::Signal<const std::string&, const TopOnAdInfo&> videoStarted;
  engine::Signal<const std::string&, const TopOnError&, const TopOnAdInfo&> videoFailed;
  engine::Signal<const std::string&, const TopOnAdInfo&> rewarded;
  engine::Signal<const std::string&, const TopOnAdInfo&> closed;
};

struct TopOnInterstitialEvents {
  engine::Signal<const std::string&, const TopOnAdInfo&> loaded;
  /// With the record of the placement that failed to fill, which holds no revenue.
  engine::Signal<const std::string&, const TopOnError&, const TopOnAdInfo&> loadFailed;
  engine::Signal<const std::string&, const TopOnAdInfo&> shown;
  engine::Signal<const std::string&, const TopOnError&, const TopOnAdInfo&> showFailed;
  engine::Signal<const std::string&, const TopOnAdInfo&> closed;
};

/// The second advertisement mediation service. It keeps one advertisement of each registered
/// placement loaded by itself, again after every show and failure. A show covers the app until
/// the advertisement is closed. Main thread only.
class TopOnMediation {
 public:
  virtual ~TopOnMediation() = default;

  virtual void SetLogDebug(bool enabled) = 0;
  virtual void Init(const std::string& appId, const std::string& appKey) = 0;

  virtual void AddAutoLoadRewardedPlacement(const std::string& placement) = 0;
  virtual bool AutoLoadRewardedIsReady(const std::string& placement) = 0;
  /// A JSON object; its "adInfo" holds the waiting advertisement's record, with its
  /// "publisher_revenue".
  virtual std::string CheckAutoLoadRewardedStatus(const std::string& placement) = 0;
  virtual void ShowAutoLoadRewarded(const std::string& placement) = 0;

  virtual void AddAutoLoadInterstitialPlacement(const std::string& placement) = 0;
  virtual bool AutoLoadInterstitialIsReady(const std::string& placement) = 0;
  virtual std::string CheckAutoLoadInterstitialStatus(const std::string& placement) = 0;
  virtual void ShowAutoLoadInterstitial(const std::string& placement) = 0;

  TopOnRewardedEvents rewarded;
  TopOnInterstitialEvents interstitial;
};

}  // namespace platform
