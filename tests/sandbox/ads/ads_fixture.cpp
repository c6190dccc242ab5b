/*
 * Builds the advertising services around one shared ad network inside the harness's start-up
 * callback, and offers a tap on the card's close button.
 */
#include "tests/sandbox/ads/ads_fixture.h"

#include <fmt/core.h>

#include "engine/flow/main_thread.h"
#include "engine/scene/scenes.h"
#include "sandbox/ads/test_ad_card.h"

namespace sandbox {

AdsFixture::AdsFixture()
    : harness(test::BuildFolder(), [this] {
        // The services hold a reference to the network, so they are dropped before it is replaced,
        // last built first, in case the callback runs again.
        nativeAds.reset();
        topOn.reset();
        max.reset();
        network = std::make_unique<AdNetwork>(AdsSetup{.loadSeconds = 1});
        max = std::make_unique<SandboxMax>(*network);
        topOn = std::make_unique<SandboxTopOn>(*network);
        nativeAds =
            std::make_unique<NativeLayerAds>(*network, [this](int code, const std::string& data) {
              // The native bridge's side: from the phone's thread onto the main thread.
              engine::MainThread::Post(engine::Application::run(), [this, code, data] {
                replies.push_back(fmt::format("{} {}", code, data));
              });
            });
      }) {}

void AdsFixture::TapClose() {
  harness.Tap(engine::Scenes::Find(TestAdCard::ROOT)->At("Panel/Button_Close"));
}

}  // namespace sandbox
