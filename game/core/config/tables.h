#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/config/records.h"

namespace cfg {

/// A table's file does not hold what its records need: a record or an array element that is not an
/// object, or a member that is missing or of another JSON type. The text names the file, the record
/// and the key at fault.
class SerializationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Two records of one table have the same key.
class DuplicateKeyError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

/// `Get` was asked for a key that the table does not hold.
class KeyNotFoundError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

/// The records of one file, in file order and by key. They never move once the table is built, so
/// references to them last as long as the table.
template <class Record>
class Table {
 public:
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
  Table(Table&&) = default;
  Table& operator=(Table&&) = default;

  const Record& Get(int key) const;
  const std::vector<Record>& DataList() const { return dataList_; }

  void ResolveRef(const Tables& tables) const {
    for (const Record& record : dataList_) record.ResolveRef(tables);
  }

 protected:
  /// Reads every child of the array `root`; `key` gives a record's key.
  Table(const Json& root, Record (*deserialize)(const Json&), int Record::*key);

 private:
  std::vector<Record> dataList_;
  std::unordered_map<int, const Record*> dataMap_;
};

class TbEquip : public Table<Equip> {
 public:
  static constexpr const char* FILE = "tbequip";
  explicit TbEquip(const Json& root) : Table(root, Equip::DeserializeEquip, &Equip::Id) {}
};

class TbChapter : public Table<Chapter> {
 public:
  static constexpr const char* FILE = "tbchapter";
  explicit TbChapter(const Json& root) : Table(root, Chapter::DeserializeChapter, &Chapter::Id) {}
};

class TbEnemy : public Table<Enemy> {
 public:
  static constexpr const char* FILE = "tbenemy";
  explicit TbEnemy(const Json& root) : Table(root, Enemy::DeserializeEnemy, &Enemy::Id) {}
};

class TbWave : public Table<Wave> {
 public:
  static constexpr const char* FILE = "tbwave";
  explicit TbWave(const Json& root) : Table(root, Wave::DeserializeWave, &Wave::Id) {}
};

class TbEquipMerge : public Table<EquipMerge> {
 public:
  static constexpr const char* FILE = "tbequipmerge";
  explicit TbEquipMerge(const Json& root)
      : Table(root, EquipMerge::DeserializeEquipMerge, &EquipMerge::Id) {}
};

class TbSkill : public Table<Skill> {
 public:
  static constexpr const char* FILE = "tbskill";
  explicit TbSkill(const Json& root) : Table(root, Skill::DeserializeSkill, &Skill::Id) {}
};

/// Keyed by level, not by an id.
class TbExpLv : public Table<ExpLv> {
 public:
  static constexpr const char* FILE = "tbexplv";
  explicit TbExpLv(const Json& root) : Table(root, ExpLv::DeserializeExpLv, &ExpLv::Lv) {}
};

class TbDailyShop : public Table<DailyShopItem> {
 public:
  static constexpr const char* FILE = "tbdailyshop";
  explicit TbDailyShop(const Json& root)
      : Table(root, DailyShopItem::DeserializeDailyShopItem, &DailyShopItem::Id) {}
};

/// All eight tables, built together: any check that fails throws out of the constructor, so no
/// partial set is ever in use.
class Tables {
 public:
  /// Gives the parsed root of a table's file, by file name ("tbequip").
  using Loader = std::function<Json(const std::string& file)>;

  explicit Tables(const Loader& loader);

  const cfg::TbEquip& TbEquip() const { return tbEquip_; }
  const cfg::TbChapter& TbChapter() const { return tbChapter_; }
  const cfg::TbEnemy& TbEnemy() const { return tbEnemy_; }
  const cfg::TbWave& TbWave() const { return tbWave_; }
  const cfg::TbEquipMerge& TbEquipMerge() const { return tbEquipMerge_; }
  const cfg::TbSkill& TbSkill() const { return tbSkill_; }
  const cfg::TbExpLv& TbExpLv() const { return tbExpLv_; }
  const cfg::TbDailyShop& TbDailyShop() const { return tbDailyShop_; }

  void ResolveRef() const;

 private:
  // In the order they are read.
  cfg::TbEquip tbEquip_;
  cfg::TbChapter tbChapter_;
  cfg::TbEnemy tbEnemy_;
  cfg::TbWave tbWave_;
  cfg::TbEquipMerge tbEquipMerge_;
  cfg::TbSkill tbSkill_;
  cfg::TbExpLv tbExpLv_;
  cfg::TbDailyShop tbDailyShop_;
};

}  // namespace cfg
