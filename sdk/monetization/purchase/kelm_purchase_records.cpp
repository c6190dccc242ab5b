/*
 * Keeps the list of paid orders in the save store and takes the purchase record out of a Google
 * Play receipt. An order travels as OrderFields, becomes JSON through StoredOrders when it is
 * saved, and comes back through ReadOrders, which also reports whether everything could be read.
 * That report guards the stored cache: Load copies a damaged one aside before it rewrites it, and
 * Save refuses to replace one. Receipts take a separate path, in which a failure at any layer
 * leaves the record empty.
 */
#include "sdk/monetization/purchase/kelm_purchase_records.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/storage/save_store.h"

namespace Kelm {

using nlohmann::ordered_json;

namespace {

// Get returns a reference, so its answer for an absent field must outlive the call.
const std::string NONE;

}  // namespace

const std::string& OrderFields::Get(std::string_view key) const {
  for (const auto& [name, value] : entries_) {
    if (name == key) return value;
  }
  return NONE;
}

const std::string& OrderFields::At(std::string_view key) const {
  for (const auto& [name, value] : entries_) {
    if (name == key) return value;
  }
  throw std::out_of_range(fmt::format("the order has no \"{}\"", key));
}

bool OrderFields::Has(std::string_view key) const {
  return std::ranges::any_of(entries_, [&](const auto& entry) { return entry.first == key; });
}

// Replacing a value keeps the field's position: after a and b, setting a again still writes a
// first. Adding a field can move the entries, which ends the references that Get and At gave out.
void OrderFields::Set(std::string key, std::string value) {
  for (auto& [name, old] : entries_) {
    if (name == key) return void(old = std::move(value));
  }
  entries_.emplace_back(std::move(key), std::move(value));
}

ordered_json OrderFields::ToJson() const {
  // Starts as an object, so an order without fields becomes {} and not null.
  ordered_json json = ordered_json::object();
  for (const auto& [name, value] : entries_) json[name] = value;
  return json;
}

OrderFields OrderFields::FromJson(const ordered_json& json) {
  OrderFields fields;
  for (const auto& [name, value] : json.items()) fields.Set(name, value.get<std::string>());
  return fields;
}

namespace {

/// Reads every order of a stored cache that can be read; false when anything can't be.
bool ReadOrders(const ordered_json& stored, std::vector<DataConfig>& orders) {
  const auto list = stored.is_object() ? stored.find("orders") : stored.end();
  if (list == stored.end() || !list->is_array()) return false;
  bool whole = true;
  for (const ordered_json& order : *list) {
    // The catch is inside the loop, so one bad order only clears `whole` and the rest are still
    // read. An order is added once all its parts have been read, never by halves.
    try {
      const std::optional<int> state = engine::IntOf(order.at("state"));
      if (!state) throw std::invalid_argument("an order's state is no whole number in range");
      // State 1 is deal and any other number is def, so a stored 7 reads as def. A missing
      // "counted" is false, but one of another type throws and makes the order unreadable.
      orders.push_back({.msg = OrderFields::FromJson(order.at("msg")),
                        .state = *state == 1 ? DataState::deal : DataState::def,
                        .counted = order.value("counted", false)});
    } catch (const std::exception&) {
      whole = false;
    }
  }
  return whole;
}

// Must write the same keys and types that ReadOrders expects, or the next Load takes the cache for
// a damaged one.
ordered_json StoredOrders(const std::vector<DataConfig>& orders) {
  ordered_json list = ordered_json::array();
  for (const DataConfig& order : orders) {
    list.push_back({{"msg", order.msg.ToJson()},
                    {"state", static_cast<int>(order.state)},
                    {"counted", order.counted}});
  }
  return ordered_json{{"orders", std::move(list)}};
}

/// Keeps a cache that can't be read in full, as it was stored, under the first free name of
/// "FailOrderCacheData.damaged-1", "-2", ..., and returns that name; nothing when it can't.
std::optional<std::string> KeepAside(const ordered_json& stored) {
  engine::SaveStore& store = engine::Application::saveStore();
  std::string name;
  // The empty name forces the first round. With "-1" taken, the second round makes "-2", finds it
  // free and stops there.
  for (int copy = 1; name.empty() || store.HasKey(name); ++copy) {
    name = fmt::format("{}.damaged-{}", KelmOrderCache::KEY, copy);
  }
  if (!store.Save(name, stored)) return std::nullopt;
  return name;
}

}  // namespace

std::optional<std::vector<DataConfig>> KelmOrderCache::Load() {
  engine::SaveStore& store = engine::Application::saveStore();
  const std::optional<ordered_json> stored = store.Load(KEY);
  if (!stored) return std::nullopt;
  std::vector<DataConfig> orders;
  // ReadOrders fills `orders` even when it returns false, so what could be read is at hand below.
  if (ReadOrders(*stored, orders)) return orders;
  // The orders that can be read are still verified and delivered; what can't be read is kept for
  // someone to look at, and the cache is rewritten only once it is.
  if (const std::optional<std::string> aside = KeepAside(*stored);
      aside && store.Save(KEY, StoredOrders(orders))) {
    engine::Log::Error(
        "The cache of paid orders can't be read in full; it was kept aside as \"{}\", "
        "and its {} readable orders stay",
        *aside, orders.size());
  } else {
    engine::Log::Error(
        "The cache of paid orders can't be read in full, nor kept aside; it is not written over");
  }
  return orders;
}

bool KelmOrderCache::Save(const std::vector<DataConfig>& orders) {
  engine::SaveStore& store = engine::Application::saveStore();
  // Only the verdict of ReadOrders matters here; the orders it reads are dropped. A cache that was
  // never written passes, and so does one that Load has kept aside and rewritten.
  std::vector<DataConfig> unused;
  if (const std::optional<ordered_json> stored = store.Load(KEY);
      stored && !ReadOrders(*stored, unused)) {
    engine::Log::Error("The cache of paid orders is not written over: it can't be read in full");
    return false;
  }
  return store.Save(KEY, StoredOrders(orders));
}

DataConfig* KelmOrderCache::Find(std::vector<DataConfig>& orders, std::string_view orderId) {
  // An order without an "order_id" reads as "", so an empty id would otherwise match it.
  if (orderId.empty()) return nullptr;
  auto found = std::ranges::find_if(
      orders, [&](const DataConfig& order) { return order.orderId() == orderId; });
  // Points into the caller's vector, so it holds only until that vector grows or loses elements.
  return found == orders.end() ? nullptr : &*found;
}

GooglePurchaseData::GooglePurchaseData(std::string_view receipt) {
  try {
    const ordered_json outer = engine::ParseJson(receipt);
    const GooglePurchaseReceipt wrapper{.Payload = outer.at("Payload").get<std::string>()};
    const ordered_json payloadJson = engine::ParseJson(wrapper.Payload);
    const GooglePurchasePayload payload{.json = payloadJson.at("json").get<std::string>(),
                                        .signature = payloadJson.value("signature", "")};
    const ordered_json record = engine::ParseJson(payload.json);
    // Missing keys take the defaults, while a value of the wrong type throws and empties the whole
    // record. The int64_t default also sets the type that is read: purchaseTime counts
    // milliseconds, and 1'700'000'000'000 doesn't fit in 32 bits.
    json = {.packageName = record.value("packageName", ""),
            .productId = record.value("productId", ""),
            .purchaseTime = record.value("purchaseTime", int64_t{0}),
            .purchaseState = record.value("purchaseState", 0),
            .purchaseToken = record.value("purchaseToken", ""),
            .orderId = record.value("orderId", ""),
            .autoRenewing = record.value("autoRenewing", false),
            .obfuscatedProfileId = record.value("obfuscatedProfileId", "")};
    // Kept as the exact text, since Google's signature covers that text and not a JSON written
    // anew from it. valid() depends on this field.
    inAppPurchaseData = payload.json;
    inAppDataSignature = payload.signature;
  } catch (const std::exception&) {
    json = {};
    inAppPurchaseData.clear();
    inAppDataSignature.clear();
    // Neither the receipt nor the parser's message, which quotes it, goes to the log: the receipt
    // carries the purchase token.
    engine::Log::Warning("Could not parse receipt: it is not a store receipt of a purchase");
  }
}

}  // namespace Kelm
