#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/profile/game_item.h"

// The player's whole progress, one tree of plain records saved as one JSON document whose keys are
// the field names. The static members are the economy's fixed rules; they are pure and not saved.

namespace game {

/// One saved equipment kind; `user.equips[id - 101]`.
struct EquipData {
  int id = 0;
  /// From 1.
  int lv = 0;
  /// Fragments held.
  int frg = 0;
  /// Above 0 while the equipment is chosen for the bag.
  int inbag = 0;

  /// Bag slot i opens once this many chapters are passed.
  static constexpr std::array<int, 8> SlotUnlockChapter = {0, 0, 0, 0, 0, 0, 2, 4};

  /// The equipment level at which an equipment skill (equipment id x 100 + k) unlocks.
  static int GetEquipSkillUnlockLevel(int skillId);
  /// Appends the equipment skills reached at `level`, k = 1 to 4 in order.
  static void GetUnlockSkill(int equipId, int level, std::vector<int>& skills);

  bool operator==(const EquipData&) const = default;
};

struct HeroData {
  struct Item {
    int id = 0;
    /// A new hero starts at 0.
    int lv = 0;
    int frg = 0;
    /// 0 to 8.
    int star = 0;

    bool operator==(const Item&) const = default;
  };

  static constexpr int MAX_STAR = 8;

  /// Rewarded uses left today.
  int levelup_ad = 3;
  int freefrg_ad = 3;
  /// Entry id - 1 is hero id.
  std::vector<Item> items;

  /// The bonus unit of the hero curves.
  static float Unit(int heroId);
  /// The highest hero level at that star count.
  static int MaxLv(int stars);
  /// Meat to go from `level` to `level` + 1.
  static int LevelUpMeat(int level);
  /// Hero fragments to go from `stars` to `stars` + 1.
  static int StarUpFrg(int stars);
  /// The hero levels at which HP stage and ATK stage number `stage` are reached.
  static std::pair<int, int> StageLevel(int stage);
  /// The HP stages and ATK stages reached at `level`.
  static std::pair<int, int> LevelStage(int level);
  /// The bonus fraction of one stage.
  static float StageAdd(int stage, float unit);
  /// The HP and ATK fractions of a level, without the star bonus.
  static std::pair<float, float> LevelAdd(int level, float unit);

  bool operator==(const HeroData&) const = default;
};

struct ChapterData {
  struct Item {
    int id = 0;
    /// Best wave reached.
    int wave = 0;
    /// Bit i: wave chest i was claimed.
    int reward = 0;
    /// Times this chapter was swept.
    int sweep = 0;
    bool passed = false;

    bool operator==(const Item&) const = default;
  };

  /// Today's sweeps and double claims.
  int sweep = 0;
  int double_claim = 0;
  /// Speed-ups bought by advertisement; never reset.
  int speed_up_count = 0;
  /// Chapters 1 to n in order, entry id - 1 for chapter id; only the last may be unpassed.
  std::vector<Item> items;

  static int ChapterWaveAmount(int chapterId);
  /// The waves that open the chapter's three wave chests.
  static std::array<int, 3> ChestRewardWaves(int chapterId);
  /// The contents of one wave chest.
  static std::vector<RewardItem> ChestReward(int chapterId, int chestIndex);
  /// The rewards for reaching `wave`; a negative wave is the whole chapter.
  static std::vector<RewardItem> ChapterReward(int chapterId, int wave);

  bool operator==(const ChapterData&) const = default;
};

struct ShopData {
  /// One daily offer.
  struct Blueprint {
    /// Equipment id.
    int id = 0;
    /// Fragments.
    int amount = 0;
    /// Percent off: 0, 10, 20, 30 or 50.
    int discount = 0;
    /// Prices after discount; 0 = none.
    int gold = 0;
    int gem = 0;
    /// Above 0 once bought.
    int sold = 0;

    bool operator==(const Blueprint&) const = default;
  };

  struct GemPack {
    int gems;
    float dollars;
  };

  static constexpr int BLUEPRINT_AMOUNT = 5;
  static constexpr int MAX_CHEST_LEVEL = 10;
  static constexpr int COMMON_CHEST = 1;
  static constexpr int EXQUISITE_CHEST = 2;
  /// Index 0 to 5 belongs to the store products gem1 to gem6.
  static constexpr std::array<GemPack, 6> GEM_PACK = {{{120, 0.99f},
                                                       {800, 4.99f},
                                                       {1800, 9.99f},
                                                       {4000, 19.99f},
                                                       {10000, 49.99f},
                                                       {22000, 99.99f}}};

  // Today's counters.
  int starter_basic_sold = 0;
  int starter_best_sold = 0;
  int energy_buywithad = 0;
  int energy_buywithgem = 0;
  int freegem_buycount = 0;
  int freegold_buycount = 0;
  /// 1 to 10, kept across days, as is the experience within the level.
  int chest_level = 1;
  int chest_exp = 0;
  int chest_common_free = 0;
  int chest_exquisite_free = 0;
  int refresh_count = 0;
  int all_chest_open_count = 0;
  /// Today's five daily offers.
  std::vector<Blueprint> blueprints;

  /// Gems: 30 for the common chest (1), 200 for any other.
  static int ChestPrice(int chestType);
  /// The chest experience needed to leave `level`.
  static int ChestLevelUpExp(int level);
  /// 0 the basic pack, any other the best.
  static std::vector<RewardItem> StarterPackItems(int index);
  /// Appends a chest's contents at `level`.
  static void FillChestReward(int chestType, int level, std::vector<RewardItem>& rewards);

  bool operator==(const ShopData&) const = default;
};

/// The saved profile.
struct UserData {
  int gold = 0;
  int gem = 0;
  int meat = 0;
  /// Regeneration stops at 30; grants may exceed it.
  int energy = 0;
  /// 1 once advertisements were removed by purchase.
  int removeAD = 0;
  /// Unix seconds of the last regenerated point, or of when regeneration (re)started.
  int64_t energyTime = 0;
  /// Unix seconds of the profile's creation or of the last daily reset.
  int64_t loginTime = 0;
  HeroData hero;
  ChapterData chapter;
  ShopData shop;
  /// The sixteen kinds, entry i for equipment 101 + i.
  std::vector<EquipData> equips;
  /// The ids of the paid orders whose goods this profile holds, oldest first, at most
  /// `MAX_GRANTED_ORDERS`. Saved with the goods, so that an order is never granted twice.
  std::vector<std::string> orders;

  /// Far more orders than a player pays for in the months that a store may hand one over again.
  static constexpr size_t MAX_GRANTED_ORDERS = 500;

  /// Compact JSON, members in field order.
  std::string ToJson() const;
  /// Members are matched by key; a missing one keeps the value of a new record, and one that no
  /// field names is ignored. Throws when the text is not JSON, or a member is of another type than
  /// its field or out of its range.
  static UserData FromJson(std::string_view text);

  bool operator==(const UserData&) const = default;
};

}  // namespace game
