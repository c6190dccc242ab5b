/*
 * Keeps the store's purchases in memory and mirrors them to one JSON file. Charge and Complete
 * change the memory first, rewrite the whole file, and undo the change if the write throws, so
 * that the two agree. Queries hand out copies taken under the lock, which callers may use without
 * it. Receipt turns a purchase into the nested JSON text that the app receives.
 */
#include "sandbox/store/store_ledger.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "engine/storage/files.h"
#include "engine/storage/kept_json.h"

namespace sandbox {

using nlohmann::ordered_json;

namespace {

// The names written here are the ones that FromJson reads; change both together.
ordered_json ToJson(const StorePurchase& purchase) {
  return {{"orderId", purchase.orderId},
          {"purchaseToken", purchase.purchaseToken},
          {"productId", purchase.productId},
          {"obfuscatedAccountId", purchase.obfuscatedAccountId},
          {"obfuscatedProfileId", purchase.obfuscatedProfileId},
          {"purchaseTime", purchase.purchaseTime},
          {"completed", purchase.completed}};
}

StorePurchase FromJson(const ordered_json& json) {
  // at() and get() throw on a missing field or a wrong type, so a damaged entry fails the read
  // instead of becoming a half-filled purchase.
  return {.orderId = json.at("orderId").get<std::string>(),
          .purchaseToken = json.at("purchaseToken").get<std::string>(),
          .productId = json.at("productId").get<std::string>(),
          .obfuscatedAccountId = json.at("obfuscatedAccountId").get<std::string>(),
          .obfuscatedProfileId = json.at("obfuscatedProfileId").get<std::string>(),
          .purchaseTime = json.at("purchaseTime").get<int64_t>(),
          .completed = json.at("completed").get<bool>()};
}

}  // namespace

StoreLedger::StoreLedger(std::filesystem::path file, std::string packageName)
    : file_(std::move(file)), packageName_(std::move(packageName)) {
  const bool read = engine::ReadKeptJson(file_, [this](const ordered_json& books) {
    charged_ = books.at("charged").get<int64_t>();
    for (const ordered_json& purchase : books.at("purchases"))
      purchases_.push_back(FromJson(purchase));
  });
  // A read that breaks off midway may already have set the count and added some purchases, so both
  // are reset.
  if (!read) {
    purchases_.clear();
    charged_ = 0;
  }
}

StorePurchase StoreLedger::Charge(const std::string& productId, const std::string& accountId,
                                  const std::string& profileId, int64_t unixMilliseconds) {
  const std::lock_guard lock(mutex_);
  // The count is raised only once the purchase is in the list, and it goes back if the write
  // fails; the next attempt then uses the same number.
  const int64_t number = charged_ + 1;
  // Unique within this folder's books, and unlike any other folder's: the time takes part.
  const std::string seed =
      fmt::format("{}/{}/{}/{}", packageName_, number, unixMilliseconds, productId);
  // The digest is 64 hex digits. One that begins 0123456789abcdef0 gives the order id
  // GPA.0123-4567-89ab-cdef0. The token's tail takes digits 20 to 43, which the order id doesn't
  // use.
  const std::string digest = engine::ToHex(engine::Sha256(seed));
  StorePurchase purchase{
      .orderId = fmt::format("GPA.{}-{}-{}-{}", digest.substr(0, 4), digest.substr(4, 4),
                             digest.substr(8, 4), digest.substr(12, 5)),
      .purchaseToken = engine::ToBase64(engine::Sha256(digest)) + "." + digest.substr(20, 24),
      .productId = productId,
      .obfuscatedAccountId = accountId,
      .obfuscatedProfileId = profileId,
      .purchaseTime = unixMilliseconds};
  // Write saves what the members hold, so the purchase has to be added before it and removed again
  // when it throws.
  purchases_.push_back(purchase);
  charged_ = number;
  try {
    Write();
  } catch (...) {
    purchases_.pop_back();
    charged_ = number - 1;
    throw;
  }
  return purchase;
}

void StoreLedger::Complete(const std::string& orderId) {
  const std::lock_guard lock(mutex_);
  for (StorePurchase& purchase : purchases_) {
    // A purchase already completed is passed over without another write, and an unknown order id
    // does nothing.
    if (purchase.orderId != orderId || purchase.completed) continue;
    purchase.completed = true;
    try {
      Write();
    } catch (...) {
      // Back to unfinished, as the file still says, so that the purchase is handed over again.
      purchase.completed = false;
      throw;
    }
  }
}

std::vector<StorePurchase> StoreLedger::Unfinished() const {
  const std::lock_guard lock(mutex_);
  std::vector<StorePurchase> unfinished;
  for (const StorePurchase& purchase : purchases_) {
    if (!purchase.completed) unfinished.push_back(purchase);
  }
  return unfinished;
}

std::optional<StorePurchase> StoreLedger::Find(const std::string& orderId) const {
  const std::lock_guard lock(mutex_);
  for (const StorePurchase& purchase : purchases_) {
    if (purchase.orderId == orderId) return purchase;
  }
  return std::nullopt;
}

std::optional<StorePurchase> StoreLedger::Latest(const std::string& productId) const {
  const std::lock_guard lock(mutex_);
  // Purchases are appended as they are charged, so the first match from the back is the newest.
  for (auto purchase = purchases_.rbegin(); purchase != purchases_.rend(); ++purchase) {
    if (purchase->productId == productId) return *purchase;
  }
  return std::nullopt;
}

bool StoreLedger::Sold(const std::string& orderId, const std::string& purchaseToken,
                       const std::string& productId) const {
  // Find takes the lock itself. The mutex isn't recursive, so taking it here as well would
  // deadlock.
  const std::optional<StorePurchase> purchase = Find(orderId);
  return purchase && purchase->purchaseToken == purchaseToken && purchase->productId == productId;
}

// Needs no lock: it reads its argument and the package name, which doesn't change after
// construction.
std::string StoreLedger::Receipt(const StorePurchase& purchase) const {
  const ordered_json record = {{"orderId", purchase.orderId},
                               {"packageName", packageName_},
                               {"productId", purchase.productId},
                               {"purchaseTime", purchase.purchaseTime},
                               {"purchaseState", 0},
                               {"purchaseToken", purchase.purchaseToken},
                               {"quantity", 1},
                               {"obfuscatedAccountId", purchase.obfuscatedAccountId},
                               {"obfuscatedProfileId", purchase.obfuscatedProfileId},
                               {"autoRenewing", false},
                               {"acknowledged", false}};
  // The text is made once, because the signature covers exactly these characters with the package
  // name in front. A reader parses three times: the receipt, then its Payload, then the json
  // inside that.
  const std::string json = record.dump();
  const ordered_json payload = {
      {"json", json}, {"signature", engine::ToBase64(engine::Sha256(packageName_ + json))}};
  return ordered_json{
      {"Store", "GooglePlay"}, {"TransactionID", purchase.orderId}, {"Payload", payload.dump()}}
      .dump();
}

// The caller must hold the lock. An exception from here is what makes Charge and Complete undo
// their change.
void StoreLedger::Write() const {
  // Starts as an array, so that empty books are written as [] and not as null.
  ordered_json purchases = ordered_json::array();
  for (const StorePurchase& purchase : purchases_) purchases.push_back(ToJson(purchase));
  engine::ReplaceFile(file_, ordered_json{{"charged", charged_}, {"purchases", purchases}}.dump(2));
}

}  // namespace sandbox
