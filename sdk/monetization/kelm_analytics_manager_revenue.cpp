// What the analytics manager reports about money: the revenue of advertisements, and the events of
// the purchase path with the player's purchase totals.

#include <charconv>
#include <chrono>
#include <system_error>
#include <type_traits>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/core/json.h"
#include "engine/core/time.h"
#include "engine/storage/preferences.h"
#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/max_mediation.h"
#include "platform/phone.h"
#include "platform/top_on_mediation.h"
#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_time_tools.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/core/native/kelm_native_records.h"
#include "sdk/monetization/kelm_analytics_manager.h"
#include "sdk/monetization/purchase/kelm_purchase_manager.h"
#include "sdk/monetization/purchase/kelm_purchase_records.h"

namespace Kelm {

using nlohmann::ordered_json;

namespace {

// Reads as 0 until IAPSuccess has added a purchase to the totals, which writes 1. SetPrefs puts
// KelmTools::PREFIX before this and the other keys.
constexpr const char* FIRST_PURCHASE = "First_purchase";
constexpr const char* PURCHASE_PRICE = "PURCHASE_PRICE";
// The number of purchases in the totals, kept as an int, while PURCHASE_PRICE holds their sum as a
// float.
constexpr const char* PAY_TIME = "PAY_TIME";
/// The ids of the orders in the totals, a JSON list of texts, written with the totals.
constexpr const char* PAY_ORDERS = "PAY_ORDERS";
/// The orders a player could still have verified again, and many more.
constexpr size_t MAX_PAY_ORDERS = 500;

/// A single-precision number as the events carry it: 0.99 and not 0.9900000095.
double Shortest(float value) { return std::stod(fmt::format("{}", value)); }

/// A price text as a number: 0 for a text that is not one whole, such as "$0.99".
double PriceOf(const std::string& text) {
  // Parsed in single precision, then widened through its shortest text, so "0.99" gives 0.99,
  // while "1234567.89" has more digits than a float keeps and gives 1234567.9. std::from_chars
  // ignores the locale and skips no blanks, so " 0.99" and "0,99" both give 0, as does an empty
  // text.
  float value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end ? Shortest(value) : 0;
}

// Still true while the first order is being reported, because the flag changes only when
// IAPSuccess stores the totals.
bool IsFirstPurchase() { return KelmTools::GetPrefsInt(FIRST_PURCHASE, 0) == 0; }

/// The orders in the totals, oldest first; none when the record can't be read.
std::vector<std::string> CountedOrders() {
  // A missing record reads as an empty list, and elements that are not texts are skipped, so a
  // damaged record costs the memory of counted orders but does not stop a purchase from being
  // reported.
  const ordered_json list = engine::TryParseJson(KelmTools::GetPrefsString(PAY_ORDERS, "[]"));
  std::vector<std::string> orders;
  if (!list.is_array()) return orders;
  for (const ordered_json& order : list) {
    if (order.is_string()) orders.push_back(order.get<std::string>());
  }
  return orders;
}

/// Sets an SDK preference without writing it yet.
template <class Value>
void SetPrefs(std::string_view key, Value value) {
  // The type of the value picks the setter: int and float have their own, and everything else is
  // stored as a text. The caller must call Save() once all related values are set.
  engine::Preferences& preferences = engine::Application::preferences();
  const std::string name = std::string(KelmTools::PREFIX).append(key);
  if constexpr (std::is_same_v<Value, int>) {
    preferences.SetInt(name, value);
  } else if constexpr (std::is_same_v<Value, float>) {
    preferences.SetFloat(name, value);
  } else {
    preferences.SetString(name, value);
  }
}

/// What the events of a paid order begin with, in their order.
ordered_json PaidOrderParams(const std::string& productName, const std::string& productID,
                             const std::string& currency, double price, const std::string& orderID,
                             const std::string& gameExtra, const std::string& productType) {
  // Each inner pair begins with a text, so the JSON library builds an object, and ordered_json
  // keeps the keys in this order. "is_first" is read here, at the moment of the call, so callers
  // that change the flag must build the parameters first.
  return {{"IAP", productName},           {"ID", productID},
          {"Currency", currency},         {"Price", price},
          {"order_id", orderID},          {"is_first", IsFirstPurchase()},
          {"payment_type", "GooglePlay"}, {"payment_num", gameExtra},
          {"product_type", productType}};
}

/// "2025-06-15 12:00:00" in the phone's time zone.
std::string LocalNow() {
  using namespace std::chrono;
  // The offset is added to the timestamp and the sum is then split as if it were UTC, which yields
  // local calendar fields. With an offset of 7200 seconds, 10:00:00 UTC prints as 12:00:00. The
  // offset is asked for this very moment, so daylight saving time is followed.
  const int64_t now = KelmTimeTools::GetCurrentTimestamp();
  const sys_seconds local{seconds(now + engine::Time::wallClock().UtcOffset(now))};
  const sys_days day = floor<days>(local);
  const year_month_day date{day};
  const hh_mm_ss time{local - day};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     time.hours().count(), time.minutes().count(), time.seconds().count());
}

}  // namespace

// One report in the terms of both kinds of receiver. The fields that begin with "adjust" go to
// attribution alone, the others to Firebase and ThinkingData, and the revenue goes to all three. A
// caller that leaves adjustCurrency out reports dollars.
struct KelmAnalyticsManager::AdRevenue {
  double revenue = 0;
  std::string adjustCurrency = "USD";
  std::string adjustNetwork;
  std::string adjustUnit;
  std::string adjustPlacement;
  std::string platform;
  std::string source;
  std::string unitName;
  std::string format;
};

// Picks between two labels by comparing a random draw with the remote share of the primary one.
// The result can differ from call to call, so a caller that needs one label twice must keep it.
std::string KelmAnalyticsManager::GetRevenueTrackSource(KelmRevenueTrackType type) {
  const int draw = KelmTools::GetRandomInt();
  const bool adjust = type == KelmRevenueTrackType::AdjustSource;
  const std::string list = GetRemoteConfigStr(adjust ? "rev_adj" : "rev_fir", "");
  const std::string primary = adjust ? "applovin_max_sdk" : "ad_impression";
  const std::string secondary = adjust ? "ironsource_sdk" : "ad_other";
  const ordered_json shares = engine::TryParseJson(list);
  // Without a readable list there is no share to apply, and the primary label is used for every
  // report.
  if (!shares.is_array()) return primary;
  int rate = 0;
  for (const ordered_json& share : shares) {
    if (!share.is_object()) continue;
    // A field of another kind reads as missing: a remote value never costs a revenue report.
    const auto name = share.find("name");
    const auto percent = share.find("rate");
    const RevenueSeparation separation{
        .name = name != share.end() && name->is_string() ? name->get<std::string>() : "",
        .rate = percent != share.end() ? engine::IntOf(*percent).value_or(0) : 0};
    // Only the primary label's entry counts, and if it is repeated the last one wins. A list
    // without it leaves the rate at 0, which no draw of 0 or more can be below, so the secondary
    // label is taken.
    if (separation.name == primary) rate = separation.rate;
  }
  // With a rate of 30, a draw of 29 gives the primary label and a draw of 30 the secondary one.
  const std::string& label = draw < rate ? primary : secondary;
  KelmDebugger::LogDebug(
      fmt::format("[analytics] revenue type: {} random:{} onlineRate:{} result{}",
                  adjust ? "AdjustSource" : "FirebaseSource", draw, rate, label));
  return label;
}

void KelmAnalyticsManager::TrackAdRevenue(const AdRevenue& revenue) {
  // Attribution and analytics are tested separately, so a phone that lacks one still reports to
  // the other.
  if (platform::Attribution* adjust = platform::CurrentPhone().attribution) {
    adjust->TrackAdRevenue({.source = GetRevenueTrackSource(KelmRevenueTrackType::AdjustSource),
                            .revenue = revenue.revenue,
                            .currency = revenue.adjustCurrency,
                            .network = revenue.adjustNetwork,
                            .unit = revenue.adjustUnit,
                            .placement = revenue.adjustPlacement});
  }
  platform::Analytics* services = platform::CurrentPhone().analytics;
  if (!services) return;
  // A second draw, independent of the one for Adjust: the same advertisement may carry the primary
  // label there and the secondary one here. For Firebase the label is the name of the event
  // itself.
  const std::string firebaseName = GetRevenueTrackSource(KelmRevenueTrackType::FirebaseSource);
  services->LogFirebaseEvent(firebaseName, {{"ad_platform", revenue.platform},
                                            {"ad_source", revenue.source},
                                            {"ad_unit_name", revenue.unitName},
                                            {"ad_format", revenue.format},
                                            {"value", revenue.revenue},
                                            {"currency", "USD"}});
  // ThinkingData gets the fixed name, whatever was drawn for Firebase. Both calls go straight to
  // the platform service and not through TrackEvent, so the common attributes are not added here
  // and the Firebase event is not held back until activation.
  services->Track("ad_impression", {{"ad_platform", revenue.platform},
                                    {"ad_source", revenue.source},
                                    {"ad_unit_name", revenue.unitName},
                                    {"ad_format", revenue.format},
                                    {"value", revenue.revenue},
                                    {"currency", "USD"}});
}

// The mediation's network name serves both as Adjust's network and as the analytics source, which
// keeps the reports comparable between the services.
void KelmAnalyticsManager::TrackRevenueEvent(const platform::MaxAdInfo& ad) {
  TrackAdRevenue({.revenue = ad.revenue,
                  .adjustNetwork = ad.networkName,
                  .adjustUnit = ad.adUnitIdentifier,
                  .adjustPlacement = ad.placement,
                  .platform = "AppLovin",
                  .source = ad.networkName,
                  .unitName = ad.adUnitIdentifier,
                  .format = ad.adFormat});
  KelmDebugger::LogDebug(fmt::format("[analytics] MAX revenue {} of {} ({}, {})", ad.revenue,
                                     ad.networkName, ad.adUnitIdentifier, ad.adFormat));
}

void KelmAnalyticsManager::TrackTopOnRevenueEvent(const platform::TopOnAdInfo& ad) {
  // TopOn gives the network as an id. It is turned into a name once, so that Adjust, the analytics
  // services and the log line all show the same one.
  const std::string network = KelmTools::SwitchNetworkFirmId(ad.networkFirmId);
  TrackAdRevenue({.revenue = ad.publisherRevenue,
                  .adjustNetwork = network,
                  .adjustUnit = ad.unitId,
                  .adjustPlacement = ad.networkPlacementId,
                  .platform = "TopOn",
                  .source = network,
                  .unitName = ad.unitId,
                  .format = ad.adunitFormat});
  KelmDebugger::LogDebug(fmt::format("[analytics] TopOn revenue {} of {} ({}, {})",
                                     ad.publisherRevenue, network, ad.unitId, ad.adunitFormat));
}

// Reported under the platform "AppLovin", like the advertisements of TrackRevenueEvent, so the two
// can't be told apart by "ad_platform".
void KelmAnalyticsManager::TrackRevenueEventAndroid(const NativeCallback& ad) {
  // Attribution takes the native layer's currency; the analytics services always count dollars.
  TrackAdRevenue({.revenue = ad.revenue,
                  .adjustCurrency = ad.currency,
                  .adjustNetwork = ad.networkFirm,
                  .adjustUnit = ad.adUnitIdentifier,
                  .adjustPlacement = ad.placement,
                  .platform = "AppLovin",
                  .source = ad.networkFirm,
                  .unitName = ad.adUnitIdentifier,
                  .format = ad.adFormat});
}

void KelmAnalyticsManager::TrackH5RevenueEvent(double revenue, const std::string& adFormat) {
  // The web ads name no network, unit or placement, so one fixed text fills all these fields, and
  // only the revenue and the format vary.
  TrackAdRevenue({.revenue = revenue,
                  .adjustNetwork = "H5ad",
                  .adjustUnit = "H5ad",
                  .adjustPlacement = "H5ad",
                  .platform = "H5ad",
                  .source = "H5ad",
                  .unitName = "H5ad",
                  .format = adFormat});
}

// Goes through TrackEvent, as the purchase events below do, and so carries the common attributes,
// unlike the revenue reports above.
void KelmAnalyticsManager::LogRewardBtnShow(const std::string& position) {
  TrackEvent("RV_Button_Show", "Position", position, TrackEventPlatform::All);
}

void KelmAnalyticsManager::LogRewardBtnClick(const std::string& position) {
  TrackEvent("RV_Button_Click", "Position", position, TrackEventPlatform::All);
}

void KelmAnalyticsManager::IAPBtnShow(const std::string& productName, const std::string& productID,
                                      const std::string& currency, const std::string& price) {
  // The price is sent as a number. A text with a currency sign, such as "$0.99", still sends the
  // event, with a price of 0.
  TrackEvent(
      "IAP_Button_Show",
      {{"IAP", productName}, {"ID", productID}, {"Currency", currency}, {"Price", PriceOf(price)}},
      TrackEventPlatform::All);
}

void KelmAnalyticsManager::IAPBtnClick(const std::string& eventName, const std::string& productName,
                                       const std::string& productID, const std::string& currency,
                                       const std::string& price, const std::string& gameExtra) {
  // The caller chooses the event name, while the parameters stay the same for every name.
  TrackEvent(eventName,
             {{"IAP", productName},
              {"ID", productID},
              {"Currency", currency},
              {"Price", PriceOf(price)},
              {"payment_type", "GooglePlay"},
              {"payment_num", gameExtra}},
             TrackEventPlatform::All);
}

void KelmAnalyticsManager::IAPClientFinish(const std::string& productName,
                                           const std::string& productID, const std::string& orderID,
                                           const std::string& currency, const std::string& price,
                                           const std::string& gameExtra,
                                           const std::string& productType) {
  // Leaves the totals and the first-purchase flag alone, so "is_first" is still true here for a
  // player whose first order has not yet reached IAPSuccess.
  TrackEvent("Client_Finish_Channel",
             PaidOrderParams(productName, productID, currency, PriceOf(price), orderID, gameExtra,
                             productType),
             TrackEventPlatform::All);
}

// Works in two parts: the event is sent on every call, while the Facebook purchase, the stored
// totals and the player's properties follow only for an order that was not counted before.
void KelmAnalyticsManager::IAPSuccess(const std::string& productName, const std::string& productID,
                                      const std::string& orderID, const std::string& currency,
                                      const std::string& price, const std::string& gameExtra,
                                      const std::string& productType,
                                      const std::string& environment, bool countedBefore) {
  // Must be built before the flag is written further down, or the very first purchase would report
  // "is_first" as false.
  ordered_json params = PaidOrderParams(productName, productID, currency, PriceOf(price), orderID,
                                        gameExtra, productType);
  params["is_sandbox"] = environment == "sandbox" ? "yes" : "no";
  TrackEvent("IAP_Success", params, TrackEventPlatform::All);
  std::vector<std::string> counted = CountedOrders();
  // An empty order id can't be recognised again, so such a purchase is counted on each call unless
  // the caller passes countedBefore.
  if (countedBefore || (!orderID.empty() && std::ranges::find(counted, orderID) != counted.end())) {
    return;
  }

  FB_TrackEvent(productID, currency, price);
  // Added as the decimal prices that they stand for, so that 0.99 and 4.99 make 5.98.
  const float total =
      static_cast<float>(Shortest(KelmTools::GetPrefsFloat(PURCHASE_PRICE, 0)) + PriceOf(price));
  const int count = KelmTools::GetPrefsInt(PAY_TIME, 0) + 1;
  if (!orderID.empty()) counted.push_back(orderID);
  if (counted.size() > MAX_PAY_ORDERS) {
    // Drops the oldest ids and keeps the newest 500: with 501 in the list, one goes. The size test
    // above is needed, since with a shorter list the end of the range would lie before its
    // beginning.
    counted.erase(counted.begin(), counted.end() - MAX_PAY_ORDERS);
  }
  // The totals, the first purchase and the order they count reach the disk in one write, so that
  // a kill leaves the order counted once, or not yet and still cached to be verified again.
  SetPrefs(PURCHASE_PRICE, total);
  SetPrefs(PAY_TIME, count);
  SetPrefs(FIRST_PURCHASE, 1);
  SetPrefs(PAY_ORDERS, ordered_json(counted).dump());
  engine::Application::preferences().Save();
  // Passing false overwrites the earlier values, as running totals need. The amount is converted
  // by Shortest again, so that the stored float shows as 5.98 and not with stray digits.
  SetUserProperties({{"total_pay_amount", Shortest(total)}, {"total_pay_times", count}}, false);
  // Set after "IAP_Success" was tracked, so the new count can only reach events that come later.
  SetSuperProperties({{"pay_times", count}});
  // Called for every counted purchase, not just the first: it relies on the set-once property to
  // keep the earliest time.
  FirstPurchase();
}

void KelmAnalyticsManager::IAPFail(const std::string& productName, const std::string& productID,
                                   const std::string& orderID, const std::string& currency,
                                   const std::string& price, const std::string& gameExtra,
                                   const std::string& failReason) {
  // Not built by PaidOrderParams: the currency and the price have other keys here, "currency_type"
  // and "pay_amount", and there is no "is_first" or "product_type".
  TrackEvent("IAP_Fail",
             {{"IAP", productName},
              {"ID", productID},
              {"currency_type", currency},
              {"pay_amount", PriceOf(price)},
              {"order_id", orderID},
              {"payment_type", "GooglePlay"},
              {"payment_num", gameExtra},
              {"fail_reason", failReason}},
             TrackEventPlatform::All);
}

void KelmAnalyticsManager::IAPCheckingOrder(const std::string& productName,
                                            const std::string& productID,
                                            const std::string& orderID,
                                            const std::string& gameExtra01,
                                            const std::string& gameExtra02) {
  // A product that the store does not know (yet) is reported without its price and kind.
  const std::optional<ProductRecord> product =
      KelmPurchaseManager::Instance().GetProductInfoByID(productID);
  // The store's price is printed and read back by PriceOf, so it is rounded to single precision
  // like the prices that arrive as texts.
  ordered_json params =
      PaidOrderParams(productName, productID, product ? product->isoCurrencyCode : "",
                      product ? PriceOf(fmt::format("{}", product->localizedPrice)) : 0.0, orderID,
                      gameExtra01, product ? std::string(ProductTypeName(product->type)) : "");
  // Added last, after the shared fields. The first extra text travels as "payment_num", the second
  // under this key.
  params["game_extra"] = gameExtra02;
  TrackEvent("IAP_Checking_Order", params, TrackEventPlatform::All);
}

// A missing "price" throws like any other missing field, whereas one that is present but does not
// read as a number is sent as 0.
void KelmAnalyticsManager::TrackOrderEvent(const std::string& name, const OrderFields& order) {
  // Read whole before anything is sent, so that an order without a field sends nothing.
  const ordered_json params = {
      {"price", PriceOf(order.At("price"))}, {"product_id", order.At("product_id")},
      {"iap_name", order.At("iap_name")},    {"purchase_token", order.At("purchase_token")},
      {"order_id", order.At("order_id")},    {"currency", order.At("currency")},
      {"payment_method", "googleplay"},      {"product_type", order.At("product_type")}};
  TrackEvent(name, params, TrackEventPlatform::All);
}

// This event and the two below share one set of parameters and differ only in name, so a change in
// TrackOrderEvent alters all three.
void KelmAnalyticsManager::IAPCacheOrder(const OrderFields& order) {
  TrackOrderEvent("IAP_Cache_Order", order);
}

void KelmAnalyticsManager::SDKSaveOrder(const OrderFields& order) {
  TrackOrderEvent("IAP_SDK_Save_Order", order);
}

void KelmAnalyticsManager::SDKRemoveOrder(const OrderFields& order) {
  TrackOrderEvent("IAP_SDK_Remove_Order", order);
}

void KelmAnalyticsManager::FB_TrackEvent(const std::string& packageName,
                                         const std::string& priceCurrency,
                                         const std::string& priceAmount) {
  platform::Analytics* services = platform::CurrentPhone().analytics;
  // A purchase made before Facebook is ready is dropped here, not queued, and IAPSuccess goes on
  // to count it all the same.
  if (!services || !services->FacebookInitialized()) return;
  KelmDebugger::LogDebug("[analytics] Facebook purchase: " + packageName);
  services->LogFacebookPurchase(PriceOf(priceAmount), priceCurrency,
                                {{"packagename", packageName}});
  KelmDebugger::LogDebug("[analytics] Facebook purchase logged");
}

// The time is taken anew at each call, but ThinkingData keeps the first value of a set-once
// property, so later purchases do not move it.
void KelmAnalyticsManager::FirstPurchase() { UserSetOnce({{"first_pay_time", LocalNow()}}); }

}  // namespace Kelm
