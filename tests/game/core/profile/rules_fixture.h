#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json_fwd.hpp>

#include "game/core/profile/player.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace game::test {

/// Rewards summed by (type, amount), whatever equipments the fragments went to.
std::vector<std::pair<int, int>> ByType(const std::vector<RewardItem>& rewards);

/// A new profile on small tables: green 101, 102, 105 and 107, blue 103, 104 and 106, all open from
/// the start; purple 108 after 3 chapters; the rest after 9. Every equipment has three levels,
/// leaving level 1 for 5 fragments and 50 gold and level 2 for 7 and 120.
class RulesTest : public testing::Test {
 public:
  static constexpr int GOLD = GameItem::GOLD, GEM = GameItem::GEM, ENERGY = GameItem::ENERGY,
                       MEAT = GameItem::MEAT, GREEN = GameItem::GREEN_FRAGMENTS,
                       BLUE = GameItem::BLUE_FRAGMENTS, PURPLE = GameItem::PURPLE_FRAGMENTS,
                       HERO = GameItem::HERO_FRAGMENTS;

 protected:
  RulesTest();
  ~RulesTest() override;

  /// Starts again on a daily shop of these rows, each (itemType, amount, gold, gem, weight,
  /// unlock).
  void UseDailyShop(const std::vector<std::array<int, 6>>& rows);
  /// Ends the run and loads the profile again in the next, on the same tables and data folder.
  void Relaunch();

  Player& player() { return Player::inst(); }
  /// The profile as it stands, to set up a case.
  UserData& user();

  /// Grants without going through a rule that is under test.
  void Give(int type, int amount, int id = 0);
  /// Passes chapters 1 to `chapters` in order.
  void Pass(int chapters);
  /// The game events raised since the last call.
  std::vector<int> TakeEvents();

  ::test::TempDir assets_;
  bool written_;
  ::test::Harness harness;

 private:
  void Start();
};

}  // namespace game::test
