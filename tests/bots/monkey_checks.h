#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/profile/user_data.h"
#include "tests/support/harness.h"

namespace bots {

/// A broken promise of the app, in one line.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// What the bot has made go wrong lately, so that an error the app logs for it is no fault.
struct Injected {
  bool server = false;
  bool store = false;
  bool ads = false;
  bool signIn = false;
};

/// What must hold however the app is played: no logged exception, and no error that no injected
/// failure explains; no negative amount; every save readable and none kept aside as damaged; no
/// progress lost over a relaunch; and every order that the store was paid for either granted or
/// still on its way. Each check throws a `Fault`.
class MonkeyChecks {
 public:
  explicit MonkeyChecks(test::Harness& harness) : harness_(harness) {}

  /// After every frame: the log.
  void Log(const Injected& injected);
  /// Every few frames: the profile and the paid orders.
  void Profile();
  void Orders();
  /// Now and then, and before each relaunch: the saves on the disk.
  void Saves() const;

  /// Before a relaunch: what the next run must find again.
  void RememberProgress();
  /// Once the relaunched app has loaded the same player.
  void CompareProgress();

  /// After a relaunch, whose analytics events start afresh.
  void Relaunched() { reportedAndMatched_.clear(); }

  /// The latest lines of the log, for the report of a fault.
  std::string RecentLog() const;
  /// Paid orders seen in the store's books, and those of them seen granted.
  size_t ordersPaid() const { return paid_; }
  size_t ordersGranted() const { return delivered_.size(); }

 private:
  struct Order {
    std::string id;
    std::string productId;
  };
  /// The store's books as they are on the disk, oldest first.
  std::vector<Order> PaidOrders() const;
  /// Order ids that are still on their way: unfinished in the store, or cached by the SDK.
  std::set<std::string> PendingOrders() const;
  /// Notes the goods of a product that the profile gained since the last look.
  void NoteGrants();
  /// How many times this launch's analytics events report the gems of that pack as granted.
  int GemPacksReported(const std::string& productId) const;

  test::Harness& harness_;
  std::deque<std::string> recent_;
  std::set<std::string> delivered_;
  /// Goods granted and not yet matched with an order, by product id. The store may close an order
  /// some frames after its goods were granted.
  std::map<std::string, int> granted_;
  /// Gem packs of this launch's events that were matched with an order.
  std::map<std::string, int> reportedAndMatched_;
  /// The latest changes of the gems, for the report of an order that was not granted.
  std::deque<int> gemChanges_;
  size_t paid_ = 0;
  std::optional<std::string> userId_;
  game::UserData before_;
  std::optional<std::pair<std::string, game::UserData>> remembered_;
};

}  // namespace bots
