/*
 * Turns JSON objects into balance records and records back into text. Each Deserialize method
 * reads its fields through the typed readers, which all go through Member, so a missing key or a
 * wrong kind throws SerializationError and no half-read record is returned. Numbers too large for
 * their field are clamped rather than refused. Records that own nested rows read them with
 * ReadArray, pass ResolveRef on to them and print them with ArrayText.
 */
#include "game/core/config/records.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "game/core/config/tables.h"

namespace cfg {
namespace {

// Finds the key and checks its kind with the given test, a pointer to one of the library's is_
// methods. A null value counts as present and fails the kind check. The result refers into json,
// so it must not outlive it.
const Json& Member(const Json& json, const char* key, bool (Json::*is)() const, const char* kind) {
  const auto found = json.find(key);
  if (found == json.end()) throw SerializationError(fmt::format("\"{}\" is missing", key));
  if (!((*found).*is)()) {
    throw SerializationError(fmt::format("\"{}\" is a {}, not {}", key, found->type_name(), kind));
  }
  return *found;
}

/// The number's integer part, toward zero; one beyond the range of int stops at its end.
int ReadInt(const Json& json, const char* key) {
  const Json& value = Member(json, key, &Json::is_number, "a number");
  constexpr int MAX = std::numeric_limits<int>::max();
  constexpr int MIN = std::numeric_limits<int>::min();
  // The library stores non-negative whole numbers as unsigned and also calls them integers, so
  // this test has to come first. Read as int64_t, 18446744073709551615 would turn into -1 instead
  // of stopping at MAX.
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    return number > uint64_t{MAX} ? MAX : static_cast<int>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    return number > MAX ? MAX : number < MIN ? MIN : static_cast<int>(number);
  }
  const double number = value.get<double>();
  // The limits are tested before the cast, since casting a double beyond int is undefined. In
  // between, 2.9 gives 2 and -2.9 gives -2.
  if (number >= 2147483647.0) return MAX;
  if (number <= -2147483648.0) return MIN;
  return static_cast<int>(number);
}

/// The number in single precision; one beyond the range of float stops at its end.
float ReadFloat(const Json& json, const char* key) {
  const double number = Member(json, key, &Json::is_number, "a number").get<double>();
  constexpr double MAX = std::numeric_limits<float>::max();
  // Clamped while still a double, because narrowing a value beyond float's range is undefined;
  // 1e300 becomes the largest float.
  return static_cast<float>(std::clamp(number, -MAX, MAX));
}

std::string ReadString(const Json& json, const char* key) {
  return Member(json, key, &Json::is_string, "a string").get<std::string>();
}

// The number is not checked against the enumerators. An unnamed value passes through and later
// prints as its number.
template <class Enum>
Enum ReadEnum(const Json& json, const char* key) {
  return static_cast<Enum>(ReadInt(json, key));
}

// Reads the rows in file order, which matters where a row's position carries its level. One bad
// row fails the whole array.
template <class Record>
std::vector<Record> ReadArray(const Json& json, const char* key,
                              Record (*deserialize)(const Json&)) {
  const Json& array = Member(json, key, &Json::is_array, "an array");
  std::vector<Record> records;
  records.reserve(array.size());
  for (size_t i = 0; i < array.size(); ++i) {
    try {
      if (!array[i].is_object()) {
        throw SerializationError(fmt::format("it is a {}, not an object", array[i].type_name()));
      }
      records.push_back(deserialize(array[i]));
    } catch (const SerializationError& error) {
      // Adds the place to the inner message, so a missing gold in the third row reads "level"[2]:
      // "gold" is missing. Nested arrays would build up the full path this way.
      throw SerializationError(fmt::format("\"{}\"[{}]: {}", key, i, error.what()));
    }
  }
  return records;
}

// Gives "[]" for no records; the separator goes before each record but the first.
template <class Record>
std::string ArrayText(const std::vector<Record>& records) {
  std::string text = "[";
  for (size_t i = 0; i < records.size(); ++i) {
    if (i > 0) text += ", ";
    text += records[i].ToString();
  }
  return text + "]";
}

// N is deduced from the table, so a new name needs just a new pair. A value without a pair comes
// back as its decimal number.
template <class Enum, size_t N>
std::string NameOf(Enum value, const std::pair<Enum, const char*> (&names)[N]) {
  for (const auto& [named, name] : names) {
    if (named == value) return name;
  }
  return std::to_string(static_cast<int>(value));
}

}  // namespace

std::string ToString(EQuality value) {
  static constexpr std::pair<EQuality, const char*> NAMES[] = {
      {EQuality::GREEN, "GREEN"}, {EQuality::BLUE, "BLUE"}, {EQuality::PURPLE, "PURPLE"}};
  return NameOf(value, NAMES);
}

std::string ToString(EEquipType value) {
  static constexpr std::pair<EEquipType, const char*> NAMES[] = {{EEquipType::PHYSICS, "PHYSICS"},
                                                                 {EEquipType::MAGIC, "MAGIC"},
                                                                 {EEquipType::DEFENSE, "DEFENSE"}};
  return NameOf(value, NAMES);
}

std::string ToString(EEquipTarget value) {
  static constexpr std::pair<EEquipTarget, const char*> NAMES[] = {
      {EEquipTarget::SELF, "SELF"},
      {EEquipTarget::CLOSEST, "CLOSEST"},
      {EEquipTarget::RANDOM, "RANDOM"}};
  return NameOf(value, NAMES);
}

std::string ToString(EBagBlock value) {
  const int number = static_cast<int>(value);
  switch (number) {
    case 10:
      return "N1x1";
    case 20:
      return "N1x2";
    case 21:
      return "N2x1";
    case 30:
      return "N1x3";
    case 31:
      return "N3x1";
    case 40:
      return "N2x2";
    case 50:
      return "N2x3";
    case 51:
      return "N3x2";
    default:
      break;
  }
  // The four rotations of each tetromino-like shape, 60 to 113.
  static constexpr const char* LETTERS = "CLJSZT";
  // The tens choose the letter and the last digit the rotation: 83 gives shape 2 and rotation 3,
  // so "J3", and 112 gives "T2".
  const int shape = number / 10 - 6;
  const int rotation = number % 10;
  // The lower bound keeps shape from going negative for numbers such as 22, which would index
  // before LETTERS. 64 fails on its rotation and prints as "64".
  if (number >= 60 && shape < 6 && rotation < 4)
    return fmt::format("{}{}", LETTERS[shape], rotation);
  return std::to_string(number);
}

// The first field that fails ends the read, so an error names one key even when several are wrong.
Chapter Chapter::DeserializeChapter(const Json& json) {
  Chapter record;
  record.Id = ReadInt(json, "id");
  record.NameEN = ReadString(json, "nameEN");
  record.Icon = ReadString(json, "icon");
  record.Map = ReadString(json, "map");
  return record;
}

// Holds no nested records, so there is nothing to pass on; the method gives the record the same
// interface as those that do.
void Chapter::ResolveRef(const Tables&) const {}

// Doubled braces print as single ones, and the comma after the last field is part of the format.
std::string Chapter::ToString() const {
  return fmt::format("{{ id:{}, nameEN:{}, icon:{}, map:{}, }}", Id, NameEN, Icon, Map);
}

DailyShopItem DailyShopItem::DeserializeDailyShopItem(const Json& json) {
  DailyShopItem record;
  record.Id = ReadInt(json, "id");
  record.ItemType = ReadInt(json, "itemType");
  record.ItemAmount = ReadInt(json, "itemAmount");
  record.Gold = ReadInt(json, "gold");
  record.Gem = ReadInt(json, "gem");
  record.Ad = ReadInt(json, "ad");
  record.Weight = ReadInt(json, "weight");
  record.Unlock = ReadInt(json, "unlock");
  return record;
}

void DailyShopItem::ResolveRef(const Tables&) const {}

std::string DailyShopItem::ToString() const {
  return fmt::format(
      "{{ id:{}, itemType:{}, itemAmount:{}, gold:{}, gem:{}, ad:{}, weight:{}, unlock:{}, }}", Id,
      ItemType, ItemAmount, Gold, Gem, Ad, Weight, Unlock);
}

// Whole-number fields drop a fraction in the data, while range, cd, speed and scale keep theirs.
Enemy Enemy::DeserializeEnemy(const Json& json) {
  Enemy record;
  record.Id = ReadInt(json, "id");
  record.Health = ReadInt(json, "health");
  record.Atk = ReadInt(json, "atk");
  record.Arm = ReadInt(json, "arm");
  record.Range = ReadFloat(json, "range");
  record.Cd = ReadFloat(json, "cd");
  record.Speed = ReadFloat(json, "speed");
  record.Res = ReadString(json, "res");
  record.Scale = ReadFloat(json, "scale");
  return record;
}

void Enemy::ResolveRef(const Tables&) const {}

std::string Enemy::ToString() const {
  // Seven significant digits hide the noise of single precision: 0.1 prints as 0.1 and 2 as 2,
  // without trailing zeros.
  return fmt::format(
      "{{ id:{}, health:{}, atk:{}, arm:{}, range:{:.7g}, cd:{:.7g}, speed:{:.7g}, res:{}, "
      "scale:{:.7g}, }}",
      Id, Health, Atk, Arm, Range, Cd, Speed, Res, Scale);
}

EquipLevel EquipLevel::DeserializeEquipLevel(const Json& json) {
  EquipLevel record;
  record.Lv = ReadInt(json, "lv");
  record.Frag = ReadInt(json, "frag");
  record.Gold = ReadInt(json, "gold");
  record.Skill = ReadInt(json, "skill");
  return record;
}

void EquipLevel::ResolveRef(const Tables&) const {}

std::string EquipLevel::ToString() const {
  return fmt::format("{{ lv:{}, frag:{}, gold:{}, skill:{}, }}", Lv, Frag, Gold, Skill);
}

Equip Equip::DeserializeEquip(const Json& json) {
  Equip record;
  record.Id = ReadInt(json, "id");
  record.NameEN = ReadString(json, "nameEN");
  record.Res = ReadString(json, "res");
  record.Unlock = ReadInt(json, "unlock");
  record.Quality = ReadEnum<EQuality>(json, "quality");
  record.Type = ReadEnum<EEquipType>(json, "type");
  record.Target = ReadEnum<EEquipTarget>(json, "target");
  record.Block = ReadEnum<EBagBlock>(json, "block");
  record.Cooldown = ReadFloat(json, "cooldown");
  record.Range = ReadFloat(json, "range");
  // A level that cannot be read makes the whole equip fail, with the level's index in the message.
  record.Level = ReadArray(json, "level", EquipLevel::DeserializeEquipLevel);
  return record;
}

void Equip::ResolveRef(const Tables& tables) const {
  for (const EquipLevel& level : Level) level.ResolveRef(tables);
}

std::string Equip::ToString() const {
  // The free functions need the cfg:: prefix here, because the member ToString hides them inside
  // the class.
  return fmt::format(
      "{{ id:{}, nameEN:{}, res:{}, unlock:{}, quality:{}, type:{}, target:{}, block:{}, "
      "cooldown:{:.7g}, range:{:.7g}, level:{}, }}",
      Id, NameEN, Res, Unlock, cfg::ToString(Quality), cfg::ToString(Type), cfg::ToString(Target),
      cfg::ToString(Block), Cooldown, Range, ArrayText(Level));
}

MergeLevel MergeLevel::DeserializeMergeLevel(const Json& json) {
  MergeLevel record;
  record.Damage = ReadFloat(json, "damage");
  record.Health = ReadFloat(json, "health");
  record.Armor = ReadFloat(json, "armor");
  record.Heal = ReadFloat(json, "heal");
  return record;
}

void MergeLevel::ResolveRef(const Tables&) const {}

std::string MergeLevel::ToString() const {
  return fmt::format("{{ damage:{:.7g}, health:{:.7g}, armor:{:.7g}, heal:{:.7g}, }}", Damage,
                     Health, Armor, Heal);
}

EquipMerge EquipMerge::DeserializeEquipMerge(const Json& json) {
  EquipMerge record;
  record.Id = ReadInt(json, "id");
  // The number of merge levels is taken as it comes; code that indexes Merge has to allow for a
  // shorter list.
  record.Merge = ReadArray(json, "merge", MergeLevel::DeserializeMergeLevel);
  return record;
}

void EquipMerge::ResolveRef(const Tables& tables) const {
  for (const MergeLevel& level : Merge) level.ResolveRef(tables);
}

std::string EquipMerge::ToString() const {
  return fmt::format("{{ id:{}, merge:{}, }}", Id, ArrayText(Merge));
}

ExpLv ExpLv::DeserializeExpLv(const Json& json) {
  ExpLv record;
  record.Lv = ReadInt(json, "lv");
  record.Exp = ReadInt(json, "exp");
  return record;
}

void ExpLv::ResolveRef(const Tables&) const {}

std::string ExpLv::ToString() const { return fmt::format("{{ lv:{}, exp:{}, }}", Lv, Exp); }

Skill Skill::DeserializeSkill(const Json& json) {
  Skill record;
  record.Id = ReadInt(json, "id");
  // Kept as raw text: neither the separators nor the number of values are checked against descEN
  // here.
  record.Param = ReadString(json, "param");
  record.Quality = ReadEnum<EQuality>(json, "quality");
  record.Prev = ReadInt(json, "prev");
  record.Repeat = ReadInt(json, "repeat");
  record.Weight = ReadInt(json, "weight");
  record.DescEN = ReadString(json, "descEN");
  return record;
}

void Skill::ResolveRef(const Tables&) const {}

std::string Skill::ToString() const {
  return fmt::format("{{ id:{}, param:{}, quality:{}, prev:{}, repeat:{}, weight:{}, descEN:{}, }}",
                     Id, Param, cfg::ToString(Quality), Prev, Repeat, Weight, DescEN);
}

Wave Wave::DeserializeWave(const Json& json) {
  Wave record;
  record.Id = ReadInt(json, "id");
  // The pairs are not parsed here, so a malformed list does not fail while the table is read.
  record.Enemy = ReadString(json, "enemy");
  // The ratio keys are written with underscores in the JSON, while ToString prints healthRatio and
  // its like; the two spellings are not interchangeable.
  record.HealthRatio = ReadFloat(json, "health_ratio");
  record.AtkRatio = ReadFloat(json, "atk_ratio");
  record.ArmRatio = ReadFloat(json, "arm_ratio");
  return record;
}

void Wave::ResolveRef(const Tables&) const {}

std::string Wave::ToString() const {
  return fmt::format("{{ id:{}, enemy:{}, healthRatio:{:.7g}, atkRatio:{:.7g}, armRatio:{:.7g}, }}",
                     Id, Enemy, HealthRatio, AtkRatio, ArmRatio);
}

}  // namespace cfg
