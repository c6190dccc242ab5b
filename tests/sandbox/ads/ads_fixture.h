#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sandbox/ads/ad_network.h"
#include "sandbox/ads/native_layer_ads.h"
#include "sandbox/ads/sandbox_max.h"
#include "sandbox/ads/sandbox_top_on.h"
#include "tests/support/harness.h"

namespace sandbox {

/// The phone's advertising services on a running app, with loads that take a second, and the
/// native layer's replies written down as "code data".
struct AdsFixture {
  AdsFixture();

  /// Taps the close button of the card on screen.
  void TapClose();

  std::vector<std::string> replies;
  std::unique_ptr<AdNetwork> network;
  std::unique_ptr<SandboxMax> max;
  std::unique_ptr<SandboxTopOn> topOn;
  std::unique_ptr<NativeLayerAds> nativeAds;
  test::Harness harness;
};

}  // namespace sandbox
