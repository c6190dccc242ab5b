#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/ads/ad_network.h"
#include "sandbox/sign_in/sign_in_answer.h"
#include "sandbox/store/store_answer.h"

namespace sandbox {

class SandboxBilling;

/// What the simulated phone is told by the app's settings.
struct PhoneSetup {
  std::string bundleId;
  std::filesystem::path dataDir;
  /// Empty starts the publisher's server here, on a free loopback port.
  std::string serverUrl;
  /// The server's keys, which it shares with the SDK.
  std::string xxteaKey;
  std::string secretKey;
  std::vector<std::pair<std::string, std::string>> remoteConfig;
  /// How sign-ins to the games service and the native layer are answered.
  SignInAnswer signIn = SignInAnswer::Ask;
  /// How the store answers a purchase.
  StoreAnswer store = StoreAnswer::Ask;
  AdsSetup ads;
};

class NativeLayer;
class GamesService;
class SandboxMax;
class SandboxTopOn;
class NativeLayerAds;

/// Everything that a phone and the publisher's backend give the SDK, simulated on this machine so
/// that login, advertisements and purchases work with no account and no network. It fills in
/// `platform::CurrentPhone()` and lasts for the run.
class SimulatedPhone {
 public:
  explicit SimulatedPhone(PhoneSetup setup);
  ~SimulatedPhone();

  SimulatedPhone(const SimulatedPhone&) = delete;
  SimulatedPhone& operator=(const SimulatedPhone&) = delete;

  /// The address of the publisher's server that the SDK is to use.
  const std::string& serverUrl() const;
  /// The phone simulated here is an Android phone.
  std::string platformName() const { return "Android"; }

  /// The publisher's native layer, which other parts of the phone serve codes of.
  NativeLayer& nativeLayer();
  GamesService& gamesService();
  /// How the test advertisements behave; tests change it.
  AdNetwork& adNetwork();
  SandboxMax& max();
  SandboxTopOn& topOn();
  /// The native layer's advertisements.
  NativeLayerAds& nativeLayerAds();
  /// The store, whose books tests read.
  SandboxBilling& billing();

 private:
  struct Parts;

  PhoneSetup setup_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace sandbox
