#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The records of the balance tables. Each is read once from one JSON object of its table's file and
// never changed afterwards; fields are read in the order they are declared, which is also the order
// of the checks.

namespace cfg {

class Tables;

using Json = nlohmann::ordered_json;

enum class EQuality { GREEN = 0, BLUE = 1, PURPLE = 2 };
enum class EEquipType { PHYSICS = 0, MAGIC = 1, DEFENSE = 2 };
enum class EEquipTarget { SELF = 0, CLOSEST = 1, RANDOM = 2 };

/// The footprint of an item in the bag: shape x 10 + rotation.
enum class EBagBlock {
  N1x1 = 10,
  N1x2 = 20,
  N2x1 = 21,
  N1x3 = 30,
  N3x1 = 31,
  N2x2 = 40,
  N2x3 = 50,
  N3x2 = 51,
  C0 = 60,
  C1,
  C2,
  C3,
  L0 = 70,
  L1,
  L2,
  L3,
  J0 = 80,
  J1,
  J2,
  J3,
  S0 = 90,
  S1,
  S2,
  S3,
  Z0 = 100,
  Z1,
  Z2,
  Z3,
  T0 = 110,
  T1,
  T2,
  T3,
};

/// The value's name, or its number when it has none: a table may hold a value the code does not
/// name, and keeps it as it stands.
std::string ToString(EQuality value);
std::string ToString(EEquipType value);
std::string ToString(EEquipTarget value);
std::string ToString(EBagBlock value);

/// One chapter's presentation.
struct Chapter {
  int Id = 0;
  std::string NameEN;
  /// The chapter picture is "Assets/Res/Map/" + Icon + ".png".
  std::string Icon;
  /// The battle map to show.
  std::string Map;

  static Chapter DeserializeChapter(const Json& json);
  void ResolveRef(const Tables& tables) const;
  std::string ToString() const;
};

/// One kind of daily shop offer.
struct DailyShopItem {
  int Id = 0;
  /// Item type code of the offered fragments: 5, 6, 7 or 100.
  int ItemType = 0;
  int ItemAmount = 0;
  /// Prices before discount; 0 is not priced in that currency.
  int Gold = 0;
  int Gem = 0;
  int Ad = 0;
  int Weight = 0;
  /// The row can be drawn once the highest unlocked chapter is at least this.
  int Unlock = 0;

  static DailyShopItem DeserializeDailyShopItem(const Json& json);
  void ResolveRef(const Tables& tables) const;
  std::string ToString() const;
};

/// One enemy kind, as the waves name it.
struct Enemy {
  int Id = 0;
  int Health = 0;
  int Atk = 0;
  int Arm = 0;
  float Range = 0;
  float Cd = 0;
  float Speed = 0;
  /// Key of the enemy's visual among the battle's enemy templates.
  std::string Res;
  float Scale = 0;

  static Enemy DeserializeEnemy(const Json& json);
  void ResolveRef(const Tables& tables) const;
  std::string ToString() const;
};

/// What it costs to leave one equipment level.
struct EquipLevel {
  int Lv = 0;
  int Frag = 0;
  int Gold = 0;
  int Skill = 0;

  static EquipLevel DeserializeEquipLevel(const Json& json);
  void ResolveRef(const Tables& tables) const;
  std::string ToString() const;
};

/// One equipment kind: 100 for the pouch, 101 to 116 for the sixteen others.
struct Equip {
  int Id = 0;
  std::string NameEN;
  /// Sprite key; icons are this key followed by a number.
  std::string Res;
  /// Chapters to pass before the equipment is unlocked.
  int Unlock = 0;
  EQuality Quality = EQuality::GREEN;
  EEquipType Type = EEquipType::PHYSICS;
  EEquipTarget Target = EEquipTarget::SELF;
  EBagBlock Block = EBagBlock::N1x1;
  float Cooldown = 0;
  float Range = 0;
  /// Entry i describes level i + 1.
  std::vector<EquipLevel> Level;

  static Equip DeserializeEquip(const Json& json);
  void ResolveRef(const Tables& tables) const;
  std::string ToString() const;
};

/// The battle values of one merge level.
struct MergeLevel {
  float Damage = 0;
  float Health = 0;
  float Armor = 0;
  float Heal = 0;

  static MergeLevel DeserializeMergeLevel(const Json& json);
  void ResolveRef(const Tables& tables) const;
  std::string ToString() const;
};

/// The battle values of one equipment at one equipment level; Id = equipment id x 100 + level.
struct EquipMerge {
  int Id = 0;
  /// Merge levels 1 to 4, in order.
  std::vector<MergeLevel> Merge;

  static EquipMerge DeserializeEquipMerge(const Json& json);
  void ResolveRef(const Tables& tables) const;
  std::string ToString() const;
};

/// The experience needed for one battle level.
struct ExpLv {
  int Lv = 0;
  int Exp = 0;

  static ExpLv DeserializeExpLv(const Json& json);
  void ResolveRef(const Tables& tables) const;
  std::string ToString() const;
};

/// One battle skill: 1001 to 1017, or equipment id x 100 + 1 to 4.
struct Skill {
  int Id = 0;
  /// Values separated by "|", which fill the numbered placeholders of DescEN.
  std::string Param;
  EQuality Quality = EQuality::GREEN;
  int Prev = 0;
  /// Non-zero: the skill stays in the draw pool after it was chosen.
  int Repeat = 0;
  int Weight = 0;
  std::string DescEN;

  static Skill DeserializeSkill(const Json& json);
  void ResolveRef(const Tables& tables) const;
  std::string ToString() const;
};

/// One wave of a chapter; Id = the chapter's table index x 1000 + wave number from 1.
struct Wave {
  int Id = 0;
  /// The enemies as id=count pairs joined by "&".
  std::string Enemy;
  float HealthRatio = 0;
  float AtkRatio = 0;
  float ArmRatio = 0;

  static Wave DeserializeWave(const Json& json);
  void ResolveRef(const Tables& tables) const;
  std::string ToString() const;
};

}  // namespace cfg
