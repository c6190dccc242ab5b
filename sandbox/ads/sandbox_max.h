#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/scene/object.h"
#include "platform/max_mediation.h"
#include "sandbox/ads/ad_network.h"

namespace sandbox {

/// The main mediation service of the simulated phone. Its units fill with test advertisements as
/// the `AdNetwork` says; a show puts a `TestAdCard` in front of the app.
class SandboxMax : public platform::MaxMediation, public PhoneService {
 public:
  static constexpr const char* NETWORK = "Sandbox";
  static constexpr double REVENUE = 0.012;
  static constexpr double BANNER_REVENUE = 0.002;

  explicit SandboxMax(AdNetwork& network) : network_(network) {}

  void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
  void Initialize() override;
  void SetCreativeDebuggerEnabled(bool enabled) override { creativeDebugger_ = enabled; }
  /// The sandbox's units write no log of their own to switch.
  void SetVerboseLogging(bool) override {}
  void SetIsAgeRestrictedUser(bool restricted) override { ageRestricted_ = restricted; }
  void ShowMediationDebugger() override;

  void LoadRewardedAd(const std::string& unit) override { Load(Format::Rewarded, unit); }
  bool IsRewardedAdReady(const std::string& unit) override;
  void ShowRewardedAd(const std::string& unit) override { Show(Format::Rewarded, unit); }

  void LoadInterstitial(const std::string& unit) override { Load(Format::Interstitial, unit); }
  bool IsInterstitialReady(const std::string& unit) override;
  void ShowInterstitial(const std::string& unit) override { Show(Format::Interstitial, unit); }

  void CreateBanner(const std::string& unit, platform::BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& unit, engine::Color color) override;
  void UpdateBannerPosition(const std::string& unit, platform::BannerPosition position) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  void DestroyBanner(const std::string& unit) override;

  bool initializedOnce() const { return initializations_ > 0; }
  int initializations() const { return initializations_; }
  bool creativeDebugger() const { return creativeDebugger_; }
  bool ageRestricted() const { return ageRestricted_; }
  /// The loads asked of a unit so far.
  int loadsOf(const std::string& unit) const;
  /// The unit's banner, shown or not, or null.
  engine::Object* bannerView(const std::string& unit) const;

 private:
  enum class Format { Rewarded, Interstitial };
  struct Unit {
    int loads = 0;
    bool loading = false;
    std::optional<platform::MaxAdInfo> ready;
  };
  struct Banner {
    engine::Ref<engine::Object> view;
    platform::BannerPosition position = platform::BannerPosition::BottomCenter;
    engine::Color background{0, 0, 0, 0};
    /// The advertisement that it holds once loaded.
    std::optional<platform::MaxAdInfo> loaded;
    bool visible = false;
    /// Whether it is on the screen now: visible and loaded.
    bool shown = false;
  };

  platform::MaxFullScreenEvents& EventsOf(Format format);
  void Load(Format format, const std::string& unit);
  void Show(Format format, const std::string& unit);
  void Present(Format format, const std::string& unit, const platform::MaxAdInfo& info);
  platform::MaxAdInfo InfoOf(const std::string& unit, const char* format, double revenue) const;
  void LoadBanner(const std::string& unit);
  /// Shows or hides the banner's view; a banner earns its revenue each time it comes on screen.
  void RefreshBanner(const std::string& unit, Banner& state);

  AdNetwork& network_;
  std::string sdkKey_;
  std::map<std::string, Unit> units_;
  std::map<std::string, Banner> banners_;
  int initializations_ = 0;
  bool creativeDebugger_ = true;
  bool ageRestricted_ = false;
};

/// The error that a load ends with when it does not fill.
platform::MaxErrorInfo MaxLoadError(AdFill fill);

}  // namespace sandbox
