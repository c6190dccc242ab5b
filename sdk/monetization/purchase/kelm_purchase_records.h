#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Kelm {

/// Whether a verification request for a cached order is in flight.
enum class DataState { def = 0, deal = 1 };

inline const char* DataStateName(DataState state) {
  return state == DataState::deal ? "deal" : "def";
}

/// The fields of an order as they are cached and sent to the server, in the order they were added.
class OrderFields {
 public:
  OrderFields() = default;
  OrderFields(std::initializer_list<std::pair<std::string, std::string>> entries)
      : entries_(entries) {}

  /// "" when there is no such field.
  const std::string& Get(std::string_view key) const;
  /// Throws `std::out_of_range` when there is no such field.
  const std::string& At(std::string_view key) const;
  bool Has(std::string_view key) const;
  void Set(std::string key, std::string value);

  bool empty() const { return entries_.empty(); }
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

  nlohmann::ordered_json ToJson() const;
  /// Throws when `json` is no object of texts.
  static OrderFields FromJson(const nlohmann::ordered_json& json);

  bool operator==(const OrderFields&) const = default;

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

/// One order in the cache: paid in the store, and kept until the game confirms that it delivered
/// the goods.
struct DataConfig {
  OrderFields msg;
  DataState state = DataState::def;
  /// Whether the order is in the player's purchase totals already, as an earlier build noted it
  /// here; the totals now keep their own record.
  bool counted = false;

  const std::string& orderId() const { return msg.Get("order_id"); }
};

/// The cache of paid orders that the game has not confirmed yet, oldest first. It lives in the save
/// store, so that a paid order outlasts a crash; every operation reads it afresh and writes it
/// whole.
class KelmOrderCache {
 public:
  static constexpr const char* KEY = "FailOrderCacheData";

  /// Null when the cache has never been written. A cache that can't be read in full gives the
  /// orders that can be read, once it has been kept aside as it was under a name of its own.
  static std::optional<std::vector<DataConfig>> Load();
  /// True once the list is safely on the disk. A stored cache that can't be read in full is never
  /// written over.
  [[nodiscard]] static bool Save(const std::vector<DataConfig>& orders);

  /// The first order whose "order_id" is `orderId`; null for none. An empty id matches nothing.
  static DataConfig* Find(std::vector<DataConfig>& orders, std::string_view orderId);
};

// The Google Play receipt, read layer by layer.
struct GooglePurchaseReceipt {
  std::string Payload;
};
struct GooglePurchasePayload {
  std::string json;
  std::string signature;
};
struct GooglePurchaseJson {
  std::string packageName;
  std::string productId;
  int64_t purchaseTime = 0;
  int purchaseState = 0;
  std::string purchaseToken;
  std::string orderId;
  bool autoRenewing = false;
  /// The game's extra text, given when the purchase was started.
  std::string obfuscatedProfileId;
};

/// A purchase record read from a store receipt.
struct GooglePurchaseData {
  /// Both stay empty, and the error is logged without the receipt, when it can't be read.
  explicit GooglePurchaseData(std::string_view receipt);

  bool valid() const { return !inAppPurchaseData.empty(); }

  std::string inAppPurchaseData;
  std::string inAppDataSignature;
  GooglePurchaseJson json;
};

}  // namespace Kelm
