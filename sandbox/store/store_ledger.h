#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

/// One purchase that the simulated store has charged for.
struct StorePurchase {
  std::string orderId;
  std::string purchaseToken;
  std::string productId;
  std::string obfuscatedAccountId;
  std::string obfuscatedProfileId;
  /// Unix milliseconds.
  int64_t purchaseTime = 0;
  /// The app has taken it over; until then the store hands it over at every start.
  bool completed = false;
};

/// The simulated store's books: every purchase it charged, kept in the data folder so that a
/// purchase that the app never completed survives the end of the run. The publisher's server
/// checks orders against it from its own threads, so every operation takes the ledger's lock.
class StoreLedger {
 public:
  /// Reads the books; a damaged file is kept aside and the books start empty.
  StoreLedger(std::filesystem::path file, std::string packageName);

  /// Charges for a purchase and writes it down before it returns; throws when the books can't be
  /// written, and then nothing is charged.
  StorePurchase Charge(const std::string& productId, const std::string& accountId,
                       const std::string& profileId, int64_t unixMilliseconds);
  /// Notes that the app has taken the purchase over. Throws when that can't be written.
  void Complete(const std::string& orderId);

  /// Oldest first.
  std::vector<StorePurchase> Unfinished() const;
  std::optional<StorePurchase> Find(const std::string& orderId) const;
  /// The latest purchase of that product, or null when it was never bought.
  std::optional<StorePurchase> Latest(const std::string& productId) const;
  /// Whether this store sold that product under that order id and purchase token.
  bool Sold(const std::string& orderId, const std::string& purchaseToken,
            const std::string& productId) const;

  /// The receipt of a purchase, as the store hands it to the app.
  std::string Receipt(const StorePurchase& purchase) const;

 private:
  void Write() const;

  std::filesystem::path file_;
  std::string packageName_;
  mutable std::mutex mutex_;
  std::vector<StorePurchase> purchases_;
  int64_t charged_ = 0;
};

}  // namespace sandbox
