#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/top_on_mediation.h"
#include "sandbox/ads/ad_network.h"

namespace sandbox {

/// The second mediation service of the simulated phone. It keeps each registered placement
/// filled by itself, as the `AdNetwork` says, and tries again a while after a failed load.
class SandboxTopOn : public platform::TopOnMediation, public PhoneService {
 public:
  static constexpr double REVENUE = 0.010;
  static constexpr int NETWORK_FIRM_ID = 66;
  /// How long the service waits before it tries a placement again after a failed load.
  static constexpr float RETRY_SECONDS = 10;

  explicit SandboxTopOn(AdNetwork& network) : network_(network) {}

  /// The sandbox's placements write no log of their own to switch.
  void SetLogDebug(bool) override {}
  void Init(const std::string& appId, const std::string& appKey) override;

  void AddAutoLoadRewardedPlacement(const std::string& placement) override {
    Register(Format::Rewarded, placement);
  }
  bool AutoLoadRewardedIsReady(const std::string& placement) override { return IsReady(placement); }
  std::string CheckAutoLoadRewardedStatus(const std::string& placement) override {
    return StatusOf(placement);
  }
  void ShowAutoLoadRewarded(const std::string& placement) override {
    Show(Format::Rewarded, placement);
  }

  void AddAutoLoadInterstitialPlacement(const std::string& placement) override {
    Register(Format::Interstitial, placement);
  }
  bool AutoLoadInterstitialIsReady(const std::string& placement) override {
    return IsReady(placement);
  }
  std::string CheckAutoLoadInterstitialStatus(const std::string& placement) override {
    return StatusOf(placement);
  }
  void ShowAutoLoadInterstitial(const std::string& placement) override {
    Show(Format::Interstitial, placement);
  }

  int inits() const { return inits_; }
  /// How often a placement was registered.
  int registrationsOf(const std::string& placement) const;

 private:
  enum class Format { Rewarded, Interstitial };
  struct Placement {
    Format format = Format::Rewarded;
    int registrations = 0;
    bool loading = false;
    std::optional<platform::TopOnAdInfo> ready;
  };

  void Register(Format format, const std::string& placement);
  void Load(const std::string& placement, float delay);
  bool IsReady(const std::string& placement) const;
  std::string StatusOf(const std::string& placement) const;
  void Show(Format format, const std::string& placement);
  platform::TopOnAdInfo InfoOf(const std::string& placement, Format format, double revenue) const;

  AdNetwork& network_;
  std::map<std::string, Placement> placements_;
  int inits_ = 0;
  bool started_ = false;
};

}  // namespace sandbox
