#pragma once

#include "game/core/config/records.h"

namespace game {

/// What an item of a reward or a price is. Types: 1 gold, 2 gems, 3 energy, 4 meat, 5, 6 and 7
/// green, blue and purple equipment fragments (`id` 0 = any unlocked equipment of that quality,
/// otherwise that equipment), 100 hero fragments (`id` = the hero).
struct GameItem {
  static constexpr int GOLD = 1;
  static constexpr int GEM = 2;
  static constexpr int ENERGY = 3;
  static constexpr int MEAT = 4;
  static constexpr int GREEN_FRAGMENTS = 5;
  static constexpr int BLUE_FRAGMENTS = 6;
  static constexpr int PURPLE_FRAGMENTS = 7;
  static constexpr int HERO_FRAGMENTS = 100;

  int type = 0;
  int id = 0;

  bool IsFrag() const;
  bool IsEquip() const;

  /// The fragment type of a quality: green 5, blue 6, any other 7.
  static int GetQualityEquipType(cfg::EQuality quality);
  /// The quality of an item type; hero fragments count as blue, anything else as green.
  static cfg::EQuality GetItemQuality(int type);

  bool operator==(const GameItem&) const = default;
};

/// One entry of a grant, a price preview, a chest's contents or a purchase result.
struct RewardItem : GameItem {
  int amount = 0;

  bool operator==(const RewardItem&) const = default;
};

}  // namespace game
