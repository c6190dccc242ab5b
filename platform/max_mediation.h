#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace platform {

/// What the mediation service tells about an advertisement that it has loaded or shows.
struct MaxAdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  double revenue = 0;
};

/// Why a load or a show failed.
enum class MaxErrorCode {
  Unspecified = -1,
  NoFill = 204,
  AdLoadFailed = -5001,
  AdDisplayFailed = -4205,
  NetworkError = -1000,
};

/// The name of a code, as reports and logs give it.
constexpr std::string_view MaxErrorCodeName(MaxErrorCode code) {
  switch (code) {
    case MaxErrorCode::NoFill:
      return "NoFill";
    case MaxErrorCode::AdLoadFailed:
      return "AdLoadFailed";
    case MaxErrorCode::AdDisplayFailed:
      return "AdDisplayFailed";
    case MaxErrorCode::NetworkError:
      return "NetworkError";
    case MaxErrorCode::Unspecified:
      break;
  }
  return "Unspecified";
}

struct MaxErrorInfo {
  MaxErrorCode code = MaxErrorCode::Unspecified;
  std::string message;
  std::string adLoadFailureInfo;
  int mediatedNetworkErrorCode = 0;
  std::string mediatedNetworkErrorMessage;
};

/// What a rewarded advertisement grants; the game decides its own reward, so this is only told.
struct MaxReward {
  std::string label;
  int amount = 0;
};

enum class BannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
};

/// The events of a full-screen format. Every event arrives on the main thread, with the unit id.
struct MaxFullScreenEvents {
  engine::Signal<const std::string&, const MaxAdInfo&> loaded;
  engine::Signal<const std::string&, const MaxErrorInfo&> loadFailed;
  engine::Signal<const std::string&, const MaxAdInfo&> displayed;
  engine::Signal<const std::string&, const MaxErrorInfo&, const MaxAdInfo&> displayFailed;
  engine::Signal<const std::string&, const MaxAdInfo&> clicked;
  engine::Signal<const std::string&, const MaxAdInfo&> hidden;
  engine::Signal<const std::string&, const MaxAdInfo&> revenuePaid;
};

struct MaxRewardedEvents : MaxFullScreenEvents {
  engine::Signal<const std::string&, const MaxReward&, const MaxAdInfo&> receivedReward;
};

struct MaxBannerEvents {
  engine::Signal<const std::string&, const MaxAdInfo&> loaded;
  engine::Signal<const std::string&, const MaxErrorInfo&> loadFailed;
  engine::Signal<const std::string&, const MaxAdInfo&> clicked;
  engine::Signal<const std::string&, const MaxAdInfo&> revenuePaid;
  engine::Signal<const std::string&, const MaxAdInfo&> expanded;
  engine::Signal<const std::string&, const MaxAdInfo&> collapsed;
};

/// The main advertisement mediation service: it starts with an SDK key, loads and shows rewarded
/// and interstitial units, and keeps one banner per unit. A show covers the app until the
/// advertisement is closed. Main thread only.
class MaxMediation {
 public:
  virtual ~MaxMediation() = default;

  virtual void SetSdkKey(const std::string& key) = 0;
  /// Fires `initialized` once the service is ready; without a valid key it never does.
  virtual void Initialize() = 0;
  virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
  virtual void SetVerboseLogging(bool enabled) = 0;
  virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
  virtual void ShowMediationDebugger() = 0;

  virtual void LoadRewardedAd(const std::string& unit) = 0;
  virtual bool IsRewardedAdReady(const std::string& unit) = 0;
  virtual void ShowRewardedAd(const std::string& unit) = 0;

  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual bool IsInterstitialReady(const std::string& unit) = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;

  /// Creates the unit's banner at a position, loads it, and shows it once it is loaded.
  virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& unit, engine::Color color) = 0;
  virtual void UpdateBannerPosition(const std::string& unit, BannerPosition position) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  virtual void DestroyBanner(const std::string& unit) = 0;

  engine::Signal<> initialized;
  MaxRewardedEvents rewarded;
  MaxFullScreenEvents interstitial;
  MaxBannerEvents banner;
};

}  // namespace platform
