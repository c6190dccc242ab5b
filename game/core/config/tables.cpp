/*
 * Turns the JSON root of each table's file into a typed list of records that can also be found by
 * key. The `Tables` constructor runs `Build` for each table, which calls the loader and hands the
 * root to the `Table` constructor. References between records are resolved last, over the full
 * set. An error gains its context on the way up: first the record, then the file.
 */
#include "game/core/config/tables.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace cfg {
namespace {

/// How a log names a record: its place in the file and, when it has a numeric id, that.
std::string RecordName(const Json& record, size_t index) {
  if (record.is_object()) {
    // A record at index 2 whose id is 7 becomes "record 3 (id 7)"; without an integer under either
    // key, only the position is given.
    for (const char* key : {"id", "lv"}) {
      const auto found = record.find(key);
      if (found != record.end() && found->is_number_integer()) {
        return fmt::format("record {} ({} {})", index + 1, key, found->get<int64_t>());
      }
    }
  }
  return fmt::format("record {}", index + 1);
}

/// Builds one table from its file, and names the file in any error.
template <class Table>
Table Build(const Tables::Loader& loader) {
  const std::string file = fmt::format("{}.json", Table::FILE);
  try {
    return Table(loader(Table::FILE));
  } catch (const SerializationError& error) {
    throw SerializationError(fmt::format("{}: {}", file, error.what()));
  } catch (const DuplicateKeyError& error) {
    throw DuplicateKeyError(fmt::format("{}: {}", file, error.what()));
  }
}

}  // namespace

template <class Record>
Table<Record>::Table(const Json& root, Record (*deserialize)(const Json&), int Record::*key) {
  if (!root.is_array()) {
    throw SerializationError(fmt::format("it holds a {}, not an array", root.type_name()));
  }
  // `dataMap_` points into this list, so a reallocation while it fills would leave those pointers
  // dangling.
  dataList_.reserve(root.size());
  for (size_t i = 0; i < root.size(); ++i) {
    const Json& child = root[i];
    try {
      if (!child.is_object()) {
        throw SerializationError(fmt::format("it is a {}, not an object", child.type_name()));
      }
      dataList_.push_back(deserialize(child));
    } catch (const SerializationError& error) {
      // With the prefix from `Build`, a string as third element reads "tbwave.json: record 3: it
      // is a string, not an object".
      throw SerializationError(fmt::format("{}: {}", RecordName(child, i), error.what()));
    }
    // The list was reserved whole, so the records never move.
    const Record& record = dataList_.back();
    // `emplace` keeps the earlier entry and reports false when the key is taken.
    if (!dataMap_.emplace(record.*key, &record).second) {
      throw DuplicateKeyError(fmt::format("{}: the key {} is taken by an earlier record",
                                          RecordName(child, i), record.*key));
    }
  }
}

template <class Record>
const Record& Table<Record>::Get(int key) const {
  const auto found = dataMap_.find(key);
  if (found == dataMap_.end()) throw KeyNotFoundError(fmt::format("no record has the key {}", key));
  return *found->second;
}

// The template's members are defined here, not in the header, so a table of a new record type
// needs its own line or it won't link.
template class Table<Equip>;
template class Table<Chapter>;
template class Table<Enemy>;
template class Table<Wave>;
template class Table<EquipMerge>;
template class Table<Skill>;
template class Table<ExpLv>;
template class Table<DailyShopItem>;

Tables::Tables(const Loader& loader)
    : tbEquip_(Build<cfg::TbEquip>(loader)),
      tbChapter_(Build<cfg::TbChapter>(loader)),
      tbEnemy_(Build<cfg::TbEnemy>(loader)),
      tbWave_(Build<cfg::TbWave>(loader)),
      tbEquipMerge_(Build<cfg::TbEquipMerge>(loader)),
      tbSkill_(Build<cfg::TbSkill>(loader)),
      tbExpLv_(Build<cfg::TbExpLv>(loader)),
      tbDailyShop_(Build<cfg::TbDailyShop>(loader)) {
  // Must follow the whole initializer list, since each record is handed all the tables.
  ResolveRef();
}

void Tables::ResolveRef() const {
  tbEquip_.ResolveRef(*this);
  tbChapter_.ResolveRef(*this);
  tbEnemy_.ResolveRef(*this);
  tbWave_.ResolveRef(*this);
  tbEquipMerge_.ResolveRef(*this);
  tbSkill_.ResolveRef(*this);
  tbExpLv_.ResolveRef(*this);
  tbDailyShop_.ResolveRef(*this);
}

}  // namespace cfg
