/*
 * Issues purchases with random ids and keeps them in a JSON file, keyed by purchase token. Issue
 * returns a purchase only after the file has been written, and Find rebuilds one from its entry.
 * Both hold the same mutex for their whole length, since they share the one file object.
 */
#include "sandbox/play_ledger.h"

#include <random>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/storage/key_value_file.h"

namespace sandbox {
namespace {

using Json = nlohmann::ordered_json;

/// Store order ids read like "GPA.1234-5678-9012-34567".
std::string NewOrderId(std::mt19937_64& bits) {
  // Both bounds are included, and short numbers are padded: 42 becomes "0042".
  std::uniform_int_distribution<int> four(0, 9999);
  return fmt::format("GPA.{:04}-{:04}-{:04}-{:05}", four(bits), four(bits), four(bits),
                     std::uniform_int_distribution<int>(0, 99999)(bits));
}

/// Tokens are long and opaque; only the store can tell what they stand for.
std::string NewToken(std::mt19937_64& bits) {
  constexpr size_t LENGTH = 48;
  std::uniform_int_distribution<int> letter(0, 25);
  std::string token(LENGTH, 'a');
  for (char& c : token) c = static_cast<char>('a' + letter(bits));
  return token;
}

// Each thread seeds a generator of its own at first use, so the generator itself needs no lock.
std::mt19937_64& Bits() {
  thread_local std::mt19937_64 bits{std::random_device{}()};
  return bits;
}

}  // namespace

// The folder must exist before the file is written; one that is already there is no error.
PlayLedger::PlayLedger(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir / "sandbox");
  file_ = std::make_unique<engine::KeyValueFile>(dataDir / "sandbox" / "play_purchases.json");
}

PlayLedger::~PlayLedger() = default;

PlayPurchase PlayLedger::Issue(std::string productId, std::string packageName,
                               int64_t purchaseTime) {
  const std::scoped_lock lock(mutex_);
  PlayPurchase purchase{.orderId = NewOrderId(Bits()),
                        .purchaseToken = NewToken(Bits()),
                        .productId = std::move(productId),
                        .packageName = std::move(packageName),
                        .purchaseTime = purchaseTime};
  // The token is the key and is not repeated in the entry; Find puts it back from its argument.
  file_->Set(purchase.purchaseToken, Json{{"orderId", purchase.orderId},
                                          {"productId", purchase.productId},
                                          {"packageName", purchase.packageName},
                                          {"purchaseTime", purchase.purchaseTime}});
  try {
    file_->Write();
  } catch (...) {
    // Takes the entry out of memory again, so that Find can't confirm a purchase whose caller was
    // told that it failed. The plain `throw` passes on the original exception.
    file_->Erase(purchase.purchaseToken);
    throw;
  }
  return purchase;
}

std::optional<PlayPurchase> PlayLedger::Find(std::string_view purchaseToken) const {
  const std::scoped_lock lock(mutex_);
  const Json* entry = file_->Find(purchaseToken);
  if (!entry || !entry->is_object()) return std::nullopt;
  try {
    // A missing field falls back to its default, so an entry without a time gets 0. A field of the
    // wrong type throws and ends in the catch below. The strings are copied while the lock still
    // protects `entry`.
    return PlayPurchase{.orderId = entry->value("orderId", ""),
                        .purchaseToken = std::string(purchaseToken),
                        .productId = entry->value("productId", ""),
                        .packageName = entry->value("packageName", ""),
                        .purchaseTime = entry->value("purchaseTime", int64_t{0})};
  } catch (const Json::exception&) {
    return std::nullopt;  // An entry of the wrong shape proves nothing.
  }
}

}  // namespace sandbox
