/*
 * Prepares the state that the bag tests start from and turns grid cells and items into pointer
 * input. The constructor fills a temporary asset folder, loads the tables from it and clears the
 * profile's choices; a test then edits the profile and calls Open, which finds the panel and host
 * that the piece and point helpers work through. PlaceInBag and PutOnShelf add pieces directly,
 * without a drag, while DragTo goes through press, move and release.
 */
#include "tests/game/bag/bag_fixture.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/scene/canvas.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "game/core/frame/global.h"
#include "game/core/resources/res.h"

namespace game::test {

namespace {

using namespace engine;
using Json = nlohmann::ordered_json;

/// Reaches the profile tree of the service in use.
struct Access : Player {
  // Naming the member through Access meets the rule for protected members, yet the pointer still
  // has the type of a Player member, so it applies to a Player that is no Access.
  static UserData& Of(Player& player) { return player.*(&Access::user_); }
};

Json Equips() {
  struct Kind {
    int id;
    const char* res;
    int quality, type, block;
  };
  const Kind kinds[] = {
      {100, "Pouch", 0, 2, 10},     {101, "Sword", 0, 0, 30},     {102, "Knife", 0, 0, 20},
      {103, "Bow", 1, 0, 30},       {104, "Shuriken", 1, 1, 10},  {105, "Glove", 0, 2, 10},
      {106, "Hat", 1, 2, 21},       {107, "Wand", 1, 1, 20},      {108, "Poison", 0, 1, 20},
      {109, "Axe", 2, 0, 63},       {110, "Boomerang", 0, 0, 61}, {111, "Shield", 0, 2, 40},
      {112, "Crossbow", 1, 0, 112}, {113, "Book", 2, 1, 40},      {114, "Hammer", 2, 0, 82},
      {115, "Cane", 2, 1, 30},      {116, "Belt", 1, 2, 31},
  };
  Json rows = Json::array();
  for (const Kind& kind : kinds) {
    // The outermost braces of "level" make it an array holding one object, so the only level
    // listed is level 1.
    rows.push_back({{"id", kind.id},
                    {"nameEN", kind.res},
                    {"res", kind.res},
                    {"unlock", 0},
                    {"quality", kind.quality},
                    {"type", kind.type},
                    {"target", 1},
                    {"block", kind.block},
                    {"cooldown", 1},
                    {"range", 5},
                    {"level", {{{"lv", 1}, {"frag", 5}, {"gold", 50}, {"skill", 0}}}}});
  }
  return rows;
}

/// The shipped art and fonts, with these tables in place of the shipped ones.
bool WriteAssets(const ::test::TempDir& folder) {
  const std::filesystem::path shipped = ::test::BuildFolder() / "Assets";
  const std::filesystem::path assets = folder / "Assets";
  std::filesystem::create_directories(assets / "Res/Config");
  for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
    // Res is not linked as a whole: it has to be a real folder here, so that the tables written
    // below land in the temporary copy and not in the shipped one.
    if (entry.path().filename() != "Res") {
      std::filesystem::create_directory_symlink(entry.path(), assets / entry.path().filename());
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(shipped / "Res")) {
    if (entry.path().filename() == "Config") continue;
    std::filesystem::create_symlink(entry.path(), assets / "Res" / entry.path().filename());
  }
  const std::map<std::string, std::string> files = {
      {"tbequip", Equips().dump()},
      {"tbchapter", R"([{"id": 1, "nameEN": "Meadow", "icon": "M", "map": "Meadow"}])"},
      {"tbenemy", R"([{"id": 1, "health": 40, "atk": 4, "arm": 0, "range": 1, "cd": 1.5,
                      "speed": 2, "res": "Shroom", "scale": 1}])"},
      {"tbwave", R"([{"id": 1001, "enemy": "1=5", "health_ratio": 1, "atk_ratio": 1,
                     "arm_ratio": 1}])"},
      {"tbequipmerge", R"([{"id": 10101, "merge": [{"damage": 1, "health": 1, "armor": 0,
                           "heal": 0}]}])"},
      {"tbskill", R"([{"id": 1001, "param": "5%", "quality": 0, "prev": 0, "repeat": 1,
                      "weight": 60, "descEN": "More damage"}])"},
      {"tbexplv", R"([{"lv": 1, "exp": 0}])"},
      {"tbdailyshop", R"([{"id": 1, "itemType": 5, "itemAmount": 5, "gold": 100, "gem": 0,
                          "ad": 0, "weight": 100, "unlock": 1}])"},
  };
  for (const auto& [name, text] : files) {
    engine::ReplaceFile(assets / "Res/Config" / (name + ".json"), text);
  }
  return true;
}

}  // namespace

// Members are initialised in the order they are declared: assets_, written_, harness. WriteAssets
// returns a value only so that it can run in this list, which puts the tables on disk before the
// harness gets the folder.
BagTest::BagTest() : written_(WriteAssets(assets_)), harness(assets_.path()) {
  engine::Task load = Res::Load();
  EXPECT_TRUE(harness.RunUntil([] { return Res::configLoaded(); }, 5));
  Player::Init("bag");
  // Whatever the profile starts with, no kind counts as chosen until ChooseForBag says so.
  for (EquipData& equip : user().equips) equip.inbag = 0;
}

void BagTest::Open() {
  // Tests may call Open several times to start over; host_ and panel_ then point into the new
  // scene, and references to pieces of the earlier one must not be used again.
  Scenes::Register("Bag", [](SceneBuilder& scene) {
    Object& canvas = scene.AddRoot("Canvas");
    canvas.Add<Canvas>();
    canvas.Add<FakeBagHost>();
    BagPanel::Build(canvas.AddChild("Bag"));
    Global::Build(scene);
  });
  Scenes::Load("Bag");
  harness.Step(2);
  Object& canvas = *Scenes::Find("Canvas");
  host_ = canvas.Get<FakeBagHost>();
  panel_ = canvas.At("Bag/BagPanel").Get<BagPanel>();
  Settle();
}

UserData& BagTest::user() { return Access::Of(Player::inst()); }

void BagTest::ChooseForBag(const std::vector<int>& ids) {
  for (int id : ids) {
    // Choices add up: kinds chosen earlier stay chosen. A kind the profile lacks is added at level
    // 1.
    const auto found = std::ranges::find(user().equips, id, &EquipData::id);
    if (found != user().equips.end()) {
      found->inbag = 1;
    } else {
      user().equips.push_back({.id = id, .lv = 1, .frg = 0, .inbag = 1});
    }
  }
}

void BagTest::SetHeroStar(int star) { Player::inst().GetHero(1).star = star; }

void BagTest::PassChapters(int count) {
  // Replaces the earlier list, so a count of 3 leaves chapters 1, 2 and 3, and 0 leaves none.
  user().chapter.items.clear();
  for (int id = 1; id <= count; ++id) {
    ChapterData::Item item;
    item.id = id;
    item.passed = true;
    user().chapter.items.push_back(item);
  }
}

BagEquip& BagTest::PlaceInBag(int sid, int lv, const std::vector<int>& cells) {
  BagEquip& equip = panel().object().Instantiate(panel().equipTemplate).Get<BagEquip>();
  // The id comes from the panel's own counter, so it can't clash with pieces the panel numbers
  // from the same counter later.
  equip.Init(panel().nextEquipId++, sid, lv);
  container().SetEquip(equip, cells);
  return equip;
}

BagEquip& BagTest::PutOnShelf(int sid, int lv) {
  BagEquip& equip = panel().object().Instantiate(panel().equipTemplate).Get<BagEquip>();
  equip.Init(panel().nextEquipId++, sid, lv);
  // Beyond every item of the row, even one still sliding in from here.
  equip.object().SetLocalPosition({20000.0f + 1000.0f * static_cast<float>(equip.id), 0});
  storage().PutItem(equip);
  return equip;
}

Vec2 BagTest::CellPoint(int index) const {
  // Goes through the root's current transform, so a point taken before the bag moves or changes
  // scale is stale afterwards.
  const BagContainer& bag = *panel_->container;
  return bag.root().LocalToWorld() * BagPanel::CellCenter(index);
}

Vec2 BagTest::PointOf(const BagItem& item) { return item.object().worldPosition(); }

void BagTest::DragTo(const BagItem& item, int originCell) {
  // minDelt2Center leads from the item's centre to its origin cell, in cells; taking it away from
  // the origin's centre gives the point where the item's centre must go.
  const Vec2 center = BagPanel::CellCenter(originCell) - item.minDelt2Center * BagPanel::CELLSIZE;
  // A piece of bag picked up opens the whole grid out at its own scale first; the cell is aimed at
  // where it is shown then.
  const Vec2 from = PointOf(item);
  harness.Press(from);
  harness.Run(0.2);
  const Vec2 to = container().root().LocalToWorld() * center;
  // Moves in quarters of the way, the fourth ending exactly on the target, so the drag is seen as
  // a movement and not as a jump.
  for (int i = 1; i <= 4; ++i) harness.Move(glm::mix(from, to, static_cast<float>(i) / 4));
  harness.Release(to);
}

std::vector<int> BagTest::BagIds() const {
  std::vector<int> ids;
  for (const auto& [id, sid, lv] : panel_->container->GetEquips()) ids.push_back(id);
  return ids;
}

}  // namespace game::test
