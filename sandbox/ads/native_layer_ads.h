#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "sandbox/ads/ad_network.h"

namespace sandbox {

/// The advertisements of the publisher's native layer: native advertisements drawn over a part of
/// the screen, and its own web advertisements, rewarded or interstitial. The native layer hands it
/// the operations that concern them; it replies the way the layer does, from a thread of the phone.
class NativeLayerAds : public PhoneService {
 public:
  /// Operations that this serves.
  enum Operation {
    LOAD_NATIVE = 8,
    IS_NATIVE_READY = 9,
    SHOW_NATIVE = 10,
    REMOVE_NATIVE = 11,
    SHOW_WEB_INTERSTITIAL = 14,
    SHOW_WEB_REWARDED = 15,
    IS_WEB_READY = 16,
    WEB_REVENUE = 17,
  };
  /// Replies that it sends.
  enum ReplyCode { NATIVE_EVENT = 9, WEB_INTERSTITIAL = 10, WEB_REWARDED = 11, WEB_EVENT = 12 };
  /// The codes of a web advertisement's replies and of native events.
  enum AdCode {
    LOADED = 0,
    LOAD_FAILED = 1,
    STARTED = 2,
    FAILED = 3,
    CLOSED = 5,
    REVENUE = 6,
    REWARD = 7
  };

  /// The name of the web advertisement source, for `AdNetwork::SetBehaviour`.
  static constexpr const char* WEB_UNIT = "web";
  static constexpr double WEB_REVENUE_USD = 0.006;
  static constexpr double NATIVE_REVENUE_USD = 0.004;

  /// Sends a reply code and its text to the app. It is called on a thread of the phone.
  using Reply = std::function<void(int code, const std::string& data)>;

  /// The web advertisement starts loading at once.
  NativeLayerAds(AdNetwork& network, Reply reply);

  /// Serves one operation, with its JSON text, and returns the answer: "1" or "0" for the tests
  /// of readiness, the revenue for `WEB_REVENUE` and the empty text for the others.
  std::string Call(int operation, const std::string& data);

  /// The native advertisement on screen, or null.
  engine::Object* nativeView() const { return nativeView_.get(); }

 private:
  void LoadWeb();
  void ShowWeb(bool rewarded);
  void LoadNative(const std::string& data);
  /// Loads an advertisement for `nativeUnit_`, unless a load is under way.
  void LoadNativeUnit();
  void ShowNative(const std::string& data);
  void Send(int code, std::string data);

  AdNetwork& network_;
  Reply reply_;
  std::optional<double> webReady_;
  bool webLoading_ = false;
  std::string nativeUnit_;
  std::optional<double> nativeReady_;
  bool nativeLoading_ = false;
  engine::Ref<engine::Object> nativeView_;
};

}  // namespace sandbox
