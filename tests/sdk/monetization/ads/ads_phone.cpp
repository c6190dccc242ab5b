/*
 * Sets up the simulated phone that the advertising tests run on and gives them helpers to step it,
 * close a card and read back the analytics events. The constructor hands the harness a setup
 * function that creates the phone, fills in the static parameters and then runs the test's own
 * preparation. Start comes next in tests that need loaded advertisements. The event readers go
 * through what the sandbox recorded under the harness's data directory, so they see what was
 * really sent.
 */
#include "tests/sdk/monetization/ads/ads_phone.h"

#include <thread>

#include "engine/application.h"
#include "engine/core/run_static.h"
#include "engine/scene/scenes.h"
#include "sandbox/ads/test_ad_card.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/monetization/kelm_ads_manager.h"
#include "sdk/monetization/kelm_analytics_manager.h"
#include "tests/support/sandbox_events.h"

namespace Kelm {
namespace {

engine::RunStatic<std::unique_ptr<sandbox::SimulatedPhone>> adsPhone;

void Configure() {
  KelmStaticParams& params = KelmStaticParams::Current();
  params.ApplovinKey = "max-key";
  params.RewardAdUnitID = AdsPhone::REWARDED;
  params.SpareRewardAdUnitId = AdsPhone::SPARE_REWARDED;
  params.InterAdUnitID = AdsPhone::INTERSTITIAL;
  params.TopOnAppID = "topon-app";
  params.TopOnAppKey = "topon-key";
  params.TopOnRewardAdUnitID = AdsPhone::TOPON_REWARDED;
  params.TopOnInterAdUnitID = AdsPhone::TOPON_INTERSTITIAL;
  params.BannerAdUnitID = AdsPhone::BANNER;
  params.NativeAdUnitID = AdsPhone::NATIVE;
  params.TDAppID = "td-app";
}

}  // namespace

// The harness is the last member declared, so the two lists and phone_ are initialised before its
// constructor takes this function. Declared earlier, phone_'s nullptr initialiser would wipe the
// pointer set here. The function copies remoteConfig instead of moving it, so it can run again for
// another phone.
AdsPhone::AdsPhone(std::vector<std::pair<std::string, std::string>> remote,
                   std::function<void(sandbox::AdNetwork&)> prepareNetwork)
    : remoteConfig(std::move(remote)),
      prepare(std::move(prepareNetwork)),
      harness(test::BuildFolder(), [this] {
        // A server address keeps the sandbox from starting a server of its own.
        *adsPhone = std::make_unique<sandbox::SimulatedPhone>(
            sandbox::PhoneSetup{.bundleId = "com.quillmoor.test",
                                .dataDir = engine::Application::dataDir(),
                                .serverUrl = "http://127.0.0.1:9",
                                .remoteConfig = remoteConfig,
                                .ads = {.loadSeconds = 1}});
        phone_ = &*adsPhone;
        Configure();
        if (prepare) prepare((*phone_)->adNetwork());
      }) {}

void AdsPhone::Start() {
  KelmAnalyticsManager& analytics = KelmAnalyticsManager::Instance();
  analytics.InitializeSdk();
  // The manager reads remote switches, so starting it before they are active would test the
  // default values.
  if (!RunUntil([&] { return analytics.remoteActive(); })) {
    throw std::runtime_error("the remote configuration never became active");
  }
  KelmAdsManager::Instance().InitializeSdk();
  // Loads begin after about 1 s, spread over 0.87 s, and take 1 s, so the last ends near 2.87 s.
  harness.Run(3);
}

bool AdsPhone::RunUntil(const std::function<bool()>& done, double seconds) {
  return harness.RunUntil(
      [&] {
        // Without this pause the steps could use up the limit before another thread has replied.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        return done();
      },
      seconds);
}

bool AdsPhone::CardShown() { return sandbox::TestAdCard::Current() != nullptr; }

void AdsPhone::Watch(bool toTheEnd) {
  if (toTheEnd) harness.Run(sandbox::TestAdCard::COUNTDOWN_SECONDS + 0.2);
  // Needs a card on screen, since its root is used directly. The same button serves both ways of
  // closing; only the time before the tap differs.
  harness.Tap(engine::Scenes::Find(sandbox::TestAdCard::ROOT)->At("Panel/Button_Close"));
}

std::vector<std::string> AdsPhone::EventNames(const std::string& service) const {
  std::vector<std::string> names;
  for (const auto& json : test::SandboxEvents(harness.dataDir.path())) {
    if (json["service"] == service) names.push_back(json["name"]);
  }
  return names;
}

nlohmann::ordered_json AdsPhone::LastParams(const std::string& name) const {
  nlohmann::ordered_json found;
  for (const auto& json : test::SandboxEvents(harness.dataDir.path())) {
    // Later matches overwrite earlier ones. With no match the result stays null, on which value()
    // throws and so fails the test.
    if (json["service"] == "thinkingdata" && json["name"] == name) found = json["params"];
  }
  return found;
}

}  // namespace Kelm
