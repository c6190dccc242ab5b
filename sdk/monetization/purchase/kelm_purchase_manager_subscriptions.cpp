// Owned subscriptions, checked with the server at every start of the store.

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_server.h"
#include "sdk/monetization/purchase/kelm_purchase_manager.h"

namespace Kelm {

using nlohmann::ordered_json;

// Works in two passes: the first gathers the fields of each owned subscription, the second sends
// them. The map is keyed by the store's product id, so a product listed twice is sent once, with
// the fields of its last usable receipt, and the requests go out in order of id. With no owned
// subscription nothing is sent and OnCheckSubscribeValidity is not called.
void KelmPurchaseManager::CheckSubscribeReceipt() {
  try {
    std::map<std::string, OrderFields> subscriptions;
    for (const platform::Product& product : StoreProducts()) {
      if (!product.availableToPurchase || !product.hasReceipt() ||
          product.definition.type != platform::ProductType::Subscription) {
        continue;
      }
      const GooglePurchaseData purchase(product.receipt);
      // The constructor turns a parse failure into valid() == false, so one bad receipt costs only
      // its own subscription and the loop goes on.
      if (!purchase.valid()) {
        engine::Log::Warning("The receipt of subscription {} can't be used", product.definition.id);
        continue;
      }
      // product_id comes from the receipt, while the map key comes from the store's definition. A
      // field that the receipt lacks is sent as "".
      subscriptions[product.definition.id] = {
          {"product_type", "Subscription"},
          {"product_id", purchase.json.productId},
          {"order_id", purchase.json.orderId},
          {"currency", product.metadata.isoCurrencyCode},
          {"price", fmt::format("{}", product.metadata.localizedPrice)},
          {"purchase_token", purchase.json.purchaseToken},
          {"payment_method", "googleplay"}};
    }
    for (const auto& [id, fields] : subscriptions) CheckOrderFromServer(fields);
  } catch (const std::exception& error) {
    KelmDebugger::LogError(fmt::format("[iap] The subscription check failed: {}", error.what()));
    // The empty id stands for the check as a whole, not for a product. The callback is optional,
    // hence the test before each call.
    if (const auto& valid = KelmSDKManager::Instance().OnCheckSubscribeValidity) valid("", false);
  }
}

// The reply handler captures its own copy of the fields, because the map they come from is gone
// once CheckSubscribeReceipt returns.
void KelmPurchaseManager::CheckOrderFromServer(const OrderFields& fields) {
  if (fields.empty()) {
    if (const auto& valid = KelmSDKManager::Instance().OnCheckSubscribeValidity) valid("", false);
    return;
  }
  for (const auto& [key, value] : fields.entries()) {
    // The purchase token is as good as the purchase: it stays out of the log.
    KelmDebugger::LogDebug(fmt::format("CheckOrderFromServer Key: {}, Value: {}", key,
                                       key == "purchase_token" ? "(withheld)" : value));
  }
  KelmServer::Instance().CheckOrder(
      fields.ToJson(), engine::OwnedBy(*this, [this, fields](int code, std::string, DataInfo data) {
        OnCheckOrderReply(fields, code, data);
      }));
}

void KelmPurchaseManager::OnCheckOrderReply(const OrderFields& fields, int code,
                                            const DataInfo& data) {
  KelmDebugger::LogDebug(
      fmt::format("[iap] CheckOrder code:{} illegal:{}", code, data.illegal_order));
  // Both conditions must hold: code 0 with illegal_order 1 gives false, and so does any other
  // code. The listener can't tell a failed request from a refused order.
  if (const auto& valid = KelmSDKManager::Instance().OnCheckSubscribeValidity) {
    valid(fields.Get("product_id"), code == 0 && data.illegal_order == 0);
  }
}

bool KelmPurchaseManager::CheckIfProductIsAvailableForSubscriptionManagerC(
    const std::string& receipt) {
  const ordered_json outer = engine::TryParseJson(receipt);
  // The keys are checked first because operator[] on a const JSON object is undefined for a key
  // that isn't there.
  if (!outer.is_object() || !outer.contains("Store") || !outer.contains("Payload")) return false;
  if (outer["Payload"].is_null()) return false;
  const std::string store = outer["Store"].is_string() ? outer["Store"].get<std::string>() : "";
  if (store == "AppleAppStore" || store == "AmazonApps" || store == "MacAppStore") return true;
  if (store != "GooglePlay") return false;
  // Each layer is JSON in a text of the layer around it.
  auto inner = [](const ordered_json& layer, const char* key) {
    // A missing layer comes back as null, which the next call rejects in turn: a payload without
    // "json" logs that key, then "developerPayload", and ends as false.
    if (!layer.is_object() || !layer.contains(key) || !layer[key].is_string()) {
      KelmDebugger::LogDebug(fmt::format("[iap] The receipt has no \"{}\"", key));
      return ordered_json();
    }
    return engine::TryParseJson(layer[key].get<std::string>());
  };
  const ordered_json payload = outer["Payload"].is_string()
                                   ? engine::TryParseJson(outer["Payload"].get<std::string>())
                                   : outer["Payload"];
  const ordered_json developerPayload = inner(inner(payload, "json"), "developerPayload");
  if (!developerPayload.is_object()) return false;
  // Only the presence of both keys counts. {"is_free_trial": false,
  // "has_introductory_price_trial": false} still gives true.
  const bool trial = developerPayload.contains("is_free_trial") &&
                     developerPayload.contains("has_introductory_price_trial");
  if (!trial) KelmDebugger::LogDebug("[iap] The receipt's developer payload names no trial");
  return trial;
}

}  // namespace Kelm
