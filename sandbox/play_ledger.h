#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class KeyValueFile;
}

namespace sandbox {

/// One purchase as the store knows it.
struct PlayPurchase {
  std::string orderId;
  std::string purchaseToken;
  std::string productId;
  std::string packageName;
  /// Unix milliseconds.
  int64_t purchaseTime = 0;
};

/// The store's own record of the purchases made on this phone: what the publisher's server asks
/// when it verifies an order, as a real one asks the store's servers. The simulated store issues
/// every purchase here; a purchase token that it never issued is forged. Kept in the data folder,
/// so that an order from an earlier launch still verifies. Any thread may use it.
class PlayLedger {
 public:
  explicit PlayLedger(const std::filesystem::path& dataDir);
  ~PlayLedger();

  PlayLedger(const PlayLedger&) = delete;
  PlayLedger& operator=(const PlayLedger&) = delete;

  /// Records a new purchase under a fresh order id and purchase token, and returns it. Throws
  /// `std::runtime_error` when it can't be stored; then it is not recorded.
  PlayPurchase Issue(std::string productId, std::string packageName, int64_t purchaseTime);

  std::optional<PlayPurchase> Find(std::string_view purchaseToken) const;

 private:
  mutable std::mutex mutex_;
  std::unique_ptr<engine::KeyValueFile> file_;
};

}  // namespace sandbox
