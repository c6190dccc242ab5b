/*
 * Loads configuration tables from JSON and checks both what is read and how a bad file is refused.
 * Most tests take a small valid set of records, change one detail and build Tables through a
 * reader that looks files up in memory. The last test reads the real files from the build folder
 * and checks the links between tables that the game's rules follow by computed ids.
 */
#include "game/core/config/tables.h"

#include <limits>
#include <map>
#include <set>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/storage/files.h"
#include "game/core/profile/user_data.h"
#include "tests/support/harness.h"

namespace cfg {
namespace {

using testing::AllOf;
using testing::HasSubstr;

/// One valid record of each table; a test changes what it needs.
std::map<std::string, Json> SmallTables() {
  // Each call returns a new set, so a test can spoil its copy freely. The keys are the names
  // Tables asks for, without ".json".
  return {
      {"tbequip", Json::parse(R"([
        {"id": 101, "nameEN": "Sword", "res": "Sword", "unlock": 0, "quality": 0, "type": 0,
         "target": 1, "block": 30, "cooldown": 2, "range": 9.5,
         "level": [{"lv": 1, "frag": 5, "gold": 50, "skill": 10101}]}])")},
      {"tbchapter",
       Json::parse(R"([{"id": 1, "nameEN": "Meadow", "icon": "M", "map": "Meadow"}])")},
      {"tbenemy", Json::parse(R"([{"id": 10100, "health": 40, "atk": 4, "arm": 0, "range": 1,
        "cd": 1.5, "speed": 2, "res": "Shroom", "scale": 1}])")},
      {"tbwave", Json::parse(R"([{"id": 1001, "enemy": "10100=5", "health_ratio": 2.7,
        "atk_ratio": 1, "arm_ratio": 2.7}])")},
      {"tbequipmerge", Json::parse(R"([{"id": 10101, "merge": [
        {"damage": 92, "health": 24, "armor": 0, "heal": 0}]}])")},
      {"tbskill", Json::parse(R"([{"id": 1001, "param": "5%", "quality": 0, "prev": 0,
        "repeat": 1, "weight": 60, "descEN": "More damage"}])")},
      {"tbexplv", Json::parse(R"([{"lv": 1, "exp": 0}, {"lv": 2, "exp": 12}])")},
      {"tbdailyshop", Json::parse(R"([{"id": 1, "itemType": 5, "itemAmount": 5, "gold": 100,
        "gem": 0, "ad": 0, "weight": 100, "unlock": 1}])")},
  };
}

Tables Build(const std::map<std::string, Json>& files) {
  // A table name that is not in the map makes at() throw, so every table that is asked for needs
  // an entry above.
  return Tables([&](const std::string& file) { return files.at(file); });
}

TEST(Tables, ReadEveryFieldAndConvertNumbersToTheirFields) {
  auto files = SmallTables();
  files["tbequip"][0]["cooldown"] = 2;      // no fraction, for a float
  files["tbequip"][0]["unlock"] = 2.9;      // a fraction, for an int
  files["tbequip"][0]["block"] = 77;        // no named footprint
  files["tbequip"][0]["unknown"] = "kept";  // no field names it
  files["tbenemy"][0]["speed"] = 1e300;     // beyond float and int: each stops at its end
  files["tbenemy"][0]["health"] = -1e300;
  const Tables tables = Build(files);
  // Converting an out-of-range double straight to int is undefined in C++, so the value has to be
  // limited first. The two checks cover the upper end of float and the lower end of int.
  EXPECT_EQ(tables.TbEnemy().Get(10100).Speed, std::numeric_limits<float>::max());
  EXPECT_EQ(tables.TbEnemy().Get(10100).Health, std::numeric_limits<int>::min());

  const Equip& sword = tables.TbEquip().Get(101);
  // 2.9 is cut to 2, not rounded to 3.
  EXPECT_EQ(sword.Unlock, 2);
  EXPECT_EQ(sword.Cooldown, 2.0f);
  EXPECT_EQ(sword.Range, 9.5f);
  EXPECT_EQ(sword.Target, EEquipTarget::CLOSEST);
  // An enum number without a name is kept as it is. The text form below then shows 77, while a
  // named value such as the target is shown by its name.
  EXPECT_EQ(static_cast<int>(sword.Block), 77);
  ASSERT_EQ(sword.Level.size(), 1u);
  EXPECT_EQ(sword.Level[0].Gold, 50);
  // Get and DataList give the same object, not two copies, so the reference stays good only as
  // long as the tables live.
  EXPECT_EQ(&tables.TbEquip().DataList()[0], &sword);
  EXPECT_EQ(tables.TbWave().Get(1001).HealthRatio, 2.7f);
  EXPECT_EQ(tables.TbExpLv().DataList()[1].Exp, 12);
  EXPECT_EQ(tables.TbEquipMerge().Get(10101).Merge[0].Damage, 92.0f);
  // Fields appear in record order under their JSON keys; 40 characters end in the middle of
  // "unlock".
  EXPECT_EQ(sword.ToString().substr(0, 40), "{ id:101, nameEN:Sword, res:Sword, unloc");
  EXPECT_THAT(sword.ToString(), HasSubstr("target:CLOSEST, block:77, "));
}

TEST(Tables, AnEmptyLevelListIsAllowed) {
  auto files = SmallTables();
  // An empty array is a valid list, unlike an object in its place, which fails the load below.
  files["tbequip"][0]["level"] = Json::array();
  EXPECT_TRUE(Build(files).TbEquip().Get(101).Level.empty());
}

TEST(Tables, AKeyThatNoRecordHasIsNotFound) {
  const Tables tables = Build(SmallTables());
  EXPECT_THROW(tables.TbEquip().Get(102), KeyNotFoundError);
  // This table is keyed by level, and the small set holds only levels 1 and 2.
  EXPECT_THROW(tables.TbExpLv().Get(3), KeyNotFoundError);
}

TEST(Tables, ABrokenRecordFailsTheLoadAndNamesFileRecordAndKey) {
  struct Case {
    const char* file;
    std::function<void(Json&)> spoil;
    // Each of these parts has to occur in the error text. Records are counted from 1 and elements
    // of inner lists from 0, so a bad first level reads as "record 1" and "level"[0]. The id is
    // added once it could be read, which is why the case that spoils the id itself names only the
    // record number.
    std::vector<std::string> named;
  };
  // Values are not converted between JSON types: the text "101", true and null are all refused
  // where a number belongs, and 3 is refused where text belongs.
  const Case cases[] = {
      {"tbequip", [](Json& t) { t[0]["id"] = "101"; }, {"tbequip.json", "record 1", "\"id\""}},
      {"tbchapter",
       [](Json& t) { t[0].erase("map"); },
       {"tbchapter.json", "record 1 (id 1)", "\"map\" is missing"}},
      {"tbequip",
       [](Json& t) { t[0]["level"][0] = 5; },
       {"tbequip.json", "record 1 (id 101)", "\"level\"[0]"}},
      {"tbequip", [](Json& t) { t[0]["level"][0].erase("gold"); }, {"\"level\"[0]", "\"gold\""}},
      {"tbequip", [](Json& t) { t[0]["level"] = Json::object(); }, {"\"level\"", "not an array"}},
      {"tbequipmerge",
       [](Json& t) { t[0]["merge"][0]["heal"] = nullptr; },
       {"tbequipmerge.json", "\"merge\"[0]", "\"heal\""}},
      {"tbenemy", [](Json& t) { t[0]["res"] = 3; }, {"tbenemy.json", "\"res\""}},
      {"tbwave", [](Json& t) { t.push_back(7); }, {"tbwave.json", "record 2", "not an object"}},
      {"tbskill", [](Json& t) { t = Json::object(); }, {"tbskill.json", "not an array"}},
      {"tbdailyshop", [](Json& t) { t[0]["weight"] = true; }, {"tbdailyshop.json", "\"weight\""}},
  };
  for (const Case& c : cases) {
    auto files = SmallTables();
    c.spoil(files[c.file]);
    try {
      Build(files);
      // Reached only if the spoiled file loaded. An exception of another type is not caught here
      // and fails the test as well.
      ADD_FAILURE() << c.file << " loaded";
    } catch (const SerializationError& error) {
      for (const std::string& part : c.named) EXPECT_THAT(error.what(), HasSubstr(part));
    }
  }
}

TEST(Tables, ATakenKeyFailsTheLoad) {
  // One table keyed by id and one keyed by level; in both, the first record is added a second
  // time.
  for (const char* file : {"tbequip", "tbexplv"}) {
    auto files = SmallTables();
    files[file].push_back(files[file][0]);
    EXPECT_THROW(Build(files), DuplicateKeyError) << file;
  }
}

TEST(Tables, TheShippedTablesHoldWhatTheRulesLookUp) {
  const std::filesystem::path folder = test::BuildFolder() / "Assets" / "Res" / "Config";
  const Tables tables([&](const std::string& file) {
    return Json::parse(engine::ReadFile(folder / (file + ".json")));
  });

  for (int id = 100; id <= 116; ++id) {
    const Equip& equip = tables.TbEquip().Get(id);
    for (size_t i = 0; i < equip.Level.size(); ++i) {
      EXPECT_EQ(equip.Level[i].Lv, static_cast<int>(i) + 1) << id;
      // Merge rows are found by equipment id times 100 plus level, so level 1 of 101 is row 10101.
      // Each row needs four entries, one for each merge level.
      const EquipMerge& merge = tables.TbEquipMerge().Get(id * 100 + equip.Level[i].Lv);
      EXPECT_EQ(merge.Merge.size(), 4u) << merge.Id;
    }
    // Id 100 may have no levels and needs no skills of its own; any levels it does have were
    // checked above.
    if (id == 100) continue;
    EXPECT_FALSE(equip.Level.empty()) << id;
    // Skill ids are built the same way, from 10101 to 10104 for equipment 101, but they belong to
    // a different table than the merge rows.
    for (int k = 1; k <= 4; ++k) EXPECT_NO_THROW(tables.TbSkill().Get(id * 100 + k));
  }
  for (int id = 1001; id <= 1017; ++id) EXPECT_NO_THROW(tables.TbSkill().Get(id));

  // Later chapters reuse the waves of these twelve, so checking them covers the higher ones too.
  for (int chapter = 1; chapter <= 12; ++chapter) {
    EXPECT_EQ(tables.TbChapter().Get(chapter).Id, chapter);
    for (int wave = 1; wave <= game::ChapterData::ChapterWaveAmount(chapter); ++wave) {
      EXPECT_NO_THROW(tables.TbWave().Get(chapter * 1000 + wave)) << chapter << " " << wave;
    }
  }
  // Every quality has an equipment from the start, so fragments without an id always find one.
  std::set<EQuality> qualities;
  for (const Equip& equip : tables.TbEquip().DataList()) {
    // Counts only equipment with unlock 0, leaving out id 100; the set then holds each quality
    // once.
    if (equip.Id != 100 && equip.Unlock == 0) qualities.insert(equip.Quality);
  }
  EXPECT_EQ(qualities.size(), 3u);
  // The six kinds of a new bag are there from the start.
  for (int id = 101; id <= 106; ++id) EXPECT_EQ(tables.TbEquip().Get(id).Unlock, 0) << id;

  // Daily offers can be drawn from the first chapter on, and offer fragments.
  int firstWeight = 0;
  for (const DailyShopItem& row : tables.TbDailyShop().DataList()) {
    EXPECT_THAT(row.ItemType, testing::AnyOf(5, 6, 7, 100)) << row.Id;
    EXPECT_GT(row.Gold + row.Gem, 0) << row.Id;
    // Adds up the weights open in chapter 1. A sum of 0 would leave a draw by weight with nothing
    // to pick.
    if (row.Unlock <= 1) firstWeight += row.Weight;
  }
  EXPECT_GT(firstWeight, 0);
}

}  // namespace
}  // namespace cfg
