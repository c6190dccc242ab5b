/*
 * Answers numbered operations for one web and one native advertisement. Readiness and revenue
 * return directly from Call, while replies about shows and native loads go through Send to the
 * callback on a phone thread. Each source holds a loading flag and an optional revenue, whose
 * presence marks an advertisement as ready and which a show takes out. The web source fetches its
 * next advertisement by itself after a failure or a close; the native one loads on request and
 * after each successful show.
 */
#include "sandbox/ads/native_layer_ads.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/flow/invoke.h"
#include "sandbox/ads/test_ad_card.h"
#include "sandbox/ads/test_ad_views.h"

namespace sandbox {

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// Text that holds something other than an object, such as [1], becomes an empty object, so the
// lookups below find each field absent.
Json ParseObject(const std::string& data) {
  Json json = engine::TryParseJson(data);
  return json.is_object() ? json : Json::object();
}

/// A field that the app sends as decimal text; null when it is absent or no number.
std::optional<float> NumberField(const Json& json, const char* key) {
  const auto found = json.find(key);
  if (found == json.end() || !found->is_string()) return std::nullopt;
  try {
    size_t used = 0;
    const std::string& text = found->get_ref<const std::string&>();
    const float value = std::stof(text, &used);
    // stof stops at the first character that it cannot use: "12px" gives 12 with 2 of 4 characters
    // used, and is refused here.
    if (used != text.size()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string TextField(const Json& json, const char* key) {
  const auto found = json.find(key);
  return found != json.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

NativeLayerAds::NativeLayerAds(AdNetwork& network, Reply reply)
    : network_(network), reply_(std::move(reply)) {
  LoadWeb();
}

std::string NativeLayerAds::Call(int operation, const std::string& data) {
  switch (operation) {
    case LOAD_NATIVE:
      LoadNative(data);
      break;
    case IS_NATIVE_READY:
      // Presence counts, not the amount: an advertisement with a revenue of 0 is still ready.
      return nativeReady_ ? "1" : "0";
    case SHOW_NATIVE:
      ShowNative(data);
      break;
    case REMOVE_NATIVE:
      if (nativeView_) nativeView_->Destroy();
      break;
    case SHOW_WEB_INTERSTITIAL:
      ShowWeb(false);
      break;
    case SHOW_WEB_REWARDED:
      ShowWeb(true);
      break;
    case IS_WEB_READY:
      return webReady_ ? "1" : "0";
    case WEB_REVENUE:
      return fmt::format("{}", webReady_.value_or(0));
    default:
      break;
  }
  return "";
}

void NativeLayerAds::Send(int code, std::string data) {
  // The work carries copies of the callback and the text, so the phone thread reads no member of
  // this object.
  OnPhoneThread(0, [reply = reply_, code, data = std::move(data)] { reply(code, data); });
}

void NativeLayerAds::LoadWeb() {
  // A retry may still be pending when ShowWeb starts a load of its own; this test then turns the
  // later call into nothing. With loads of 0.5 seconds, a failure at 0.5 plans the retry for 2.5.
  if (webLoading_ || webReady_) return;
  webLoading_ = true;
  Invoke(*this, network_.loadSeconds(), [this] {
    // The network decides when it answers, so a test may change it while a load is under way.
    const AdBehaviour behaviour = network_.BehaviourOf(WEB_UNIT, WEB_REVENUE_USD);
    webLoading_ = false;
    if (behaviour.load == AdFill::Fill) {
      webReady_ = behaviour.revenue;
    } else {
      // The layer keeps trying by itself; the app only ever asks whether one is ready.
      Invoke(*this, network_.loadSeconds() * 4, [this] { LoadWeb(); });
    }
  });
}

void NativeLayerAds::ShowWeb(bool rewarded) {
  const int replyCode = rewarded ? WEB_REWARDED : WEB_INTERSTITIAL;
  // Taken before the failure test, so a show that fails uses the advertisement up too. Were
  // webReady_ still set, the LoadWeb below would return at once. The copy also tells the two
  // failure messages apart.
  const std::optional<double> revenue = std::exchange(webReady_, std::nullopt);
  if (!revenue || network_.BehaviourOf(WEB_UNIT, WEB_REVENUE_USD).showFails) {
    Send(replyCode,
         Json{{"code", FAILED},
              {"msg", revenue ? "the test page did not load" : "no web advertisement is ready"}}
             .dump());
    LoadWeb();
    return;
  }
  const TestAd ad{.format = rewarded ? "Web rewarded" : "Web interstitial",
                  .network = "Sandbox web advertisement",
                  .placement = WEB_UNIT,
                  .rewarded = rewarded};
  auto earned = OwnedBy(*this, [this, replyCode] {
    Send(replyCode, Json{{"code", REWARD}}.dump());
  });
  auto closed = OwnedBy(*this, [this, replyCode] {
    Send(replyCode, Json{{"code", CLOSED}}.dump());
    LoadWeb();
  });
  TestAdCard::Show(ad, earned, closed);
  Send(replyCode, Json{{"code", STARTED}, {"revenue", *revenue}}.dump());
  Send(WEB_EVENT, Json{{"eventValue", rewarded ? "H5 Reward Show" : "H5 Inter Show"}}.dump());
}

void NativeLayerAds::LoadNative(const std::string& data) {
  nativeUnit_ = TextField(ParseObject(data), "nativeAdUnitID");
  LoadNativeUnit();
}

void NativeLayerAds::LoadNativeUnit() {
  if (nativeLoading_) return;
  nativeLoading_ = true;
  Invoke(*this, network_.loadSeconds(), [this, unit = nativeUnit_] {
    nativeLoading_ = false;
    const AdBehaviour behaviour = network_.BehaviourOf(unit, NATIVE_REVENUE_USD);
    // Nothing retries a native load by itself. An advertisement left from an earlier load stays
    // ready.
    if (behaviour.load != AdFill::Fill) {
      Send(NATIVE_EVENT, Json{{"code", LOAD_FAILED}, {"msg", "no native advertisement"}}.dump());
      return;
    }
    nativeReady_ = behaviour.revenue;
    Send(NATIVE_EVENT, Json{{"code", LOADED},
                            {"revenue", behaviour.revenue},
                            {"ecpm", behaviour.revenue * 1000},
                            {"networkFirm", "Sandbox"},
                            {"networkPlacementId", "sandbox-" + unit},
                            {"adUnitIdentifier", unit},
                            {"adFormat", "NATIVE"}}
                           .dump());
  });
}

void NativeLayerAds::ShowNative(const std::string& data) {
  const Json json = ParseObject(data);
  const auto x = NumberField(json, "x");
  const auto y = NumberField(json, "y");
  const auto width = NumberField(json, "width");
  const auto height = NumberField(json, "height");
  // Checked before the advertisement is taken, so a refused request keeps it for the next one. The
  // app gets no reply to a refusal.
  if (!nativeReady_ || !x || !y || !width || !height || *width <= 0 || *height <= 0) {
    Log::Warning("The native layer has no native advertisement to show there");
    return;
  }
  const double revenue = *std::exchange(nativeReady_, std::nullopt);
  // The layer measures from the top of the screen.
  const Vec2 topLeft{*x, Screen::SIZE.y - *y};
  // Lower left and upper right corner, with y upwards. On a screen 1920 high, x 100, y 200, width
  // 800 and height 300 give (100, 1420) and (900, 1720).
  const Rect area{topLeft - Vec2(0, *height), topLeft + Vec2(*width, 0)};
  if (nativeView_) nativeView_->Destroy();
  nativeView_ = test_ad_views::AddNative(area, TextField(json, "pos"));
  // As on a phone, the layer fetches the next advertisement while this one is up.
  LoadNativeUnit();
  Send(NATIVE_EVENT, Json{{"code", REVENUE},
                          {"revenue", revenue},
                          {"networkFirm", "Sandbox"},
                          {"adUnitIdentifier", nativeUnit_},
                          {"adFormat", "NATIVE"},
                          {"placement", TextField(json, "pos")}}
                         .dump());
}

}  // namespace sandbox
