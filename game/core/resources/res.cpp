/*
 * Holds what the game loads at start-up and answers lookups on it. `Res::Load` fills the one
 * shared record `loaded` step by step, the three atlases first and then the tables. The atlas and
 * table getters read that record through `Need` or `Tables`, which throw `std::logic_error` until
 * the part asked for is there. The sprite lookups build on these getters: they form a name from a
 * level, quality, skill or item type and search one atlas for it.
 */
#include "game/core/resources/res.h"

#include <memory>
#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/core/json.h"
#include "engine/core/run_static.h"
#include "game/core/profile/player.h"

namespace game {

using namespace engine;

namespace {

struct Loaded {
  // The atlases are only pointed at, not owned, and must outlive the use of these pointers; null
  // means not loaded yet. The tables are owned here.
  const Atlas* ui = nullptr;
  const Atlas* equip = nullptr;
  const Atlas* skill = nullptr;
  std::unique_ptr<const cfg::Tables> tables;
  std::map<std::string, std::string> contents;
};

RunStatic<Loaded> loaded;

const Atlas& Need(const Atlas* atlas, const char* path) {
  if (!atlas) throw std::logic_error(fmt::format("{} is not loaded yet", path));
  return *atlas;
}

const cfg::Tables& Tables() {
  if (!loaded->tables) throw std::logic_error("the tables are not loaded yet");
  return *loaded->tables;
}

const Sprite* Find(const Atlas& atlas, std::string_view name) { return atlas.Find(name); }

/// The saved level of an equipment; the pouch and unknown ids have none, and show level 1.
int SavedLevel(int equipId) {
  const std::vector<EquipData>& equips = Player::inst().equips();
  // Ids below 101 give a negative difference that wraps to a huge index, so the one bounds check
  // covers both ends: 103 reads entry 2, and 100 falls through to level 1.
  const auto index = static_cast<size_t>(equipId - 101);
  return index < equips.size() ? equips[index].lv : 1;
}

}  // namespace

Task Res::Load() {
  Task atlases = LoadAtlas();
  co_await atlases;
  Task config = LoadConfig();
  co_await config;
}

Task Res::LoadAtlas() {
  // Each is stored as it arrives, so those before a missing one stay set.
  auto ui = Assets::LoadAtlas(UI_ATLAS);
  loaded->ui = &co_await ui;
  auto equip = Assets::LoadAtlas(EQUIP_ATLAS);
  loaded->equip = &co_await equip;
  auto skill = Assets::LoadAtlas(SKILL_ATLAS);
  loaded->skill = &co_await skill;
}

Task Res::LoadConfig() {
  for (const char* name : CONFIG_FILES) {
    auto text = Assets::LoadText(fmt::format("Assets/Res/Config/{}.json", name));
    // Kept under the bare name, such as `tbequip`, without folder or extension; `parse` looks it
    // up by that key.
    loaded->contents[name] = co_await text;
  }
  const auto parse = [](const std::string& file) {
    const auto found = loaded->contents.find(file);
    if (found == loaded->contents.end()) throw cfg::SerializationError("it was not loaded");
    try {
      return engine::ParseJson(found->second);
    } catch (const cfg::Json::parse_error& error) {
      // Converted so that a missing file and a malformed one both reach `cfg::Tables` as a
      // `SerializationError`.
      throw cfg::SerializationError(fmt::format("it is not valid JSON (byte {})", error.byte));
    }
  };
  // Assigned only after the constructor has returned: if a table is refused, `loaded->tables`
  // stays as it was and `configLoaded` doesn't turn true.
  loaded->tables = std::make_unique<const cfg::Tables>(parse);
}

const Atlas& Res::AtlasUI() { return Need(loaded->ui, UI_ATLAS); }
const Atlas& Res::AtlasEquip() { return Need(loaded->equip, EQUIP_ATLAS); }
const Atlas& Res::AtlasSkill() { return Need(loaded->skill, SKILL_ATLAS); }

const cfg::TbEquip& Res::TbEquip() { return Tables().TbEquip(); }
const cfg::TbEquipMerge& Res::TbEquipMerge() { return Tables().TbEquipMerge(); }
const cfg::TbChapter& Res::TbChapter() { return Tables().TbChapter(); }
const cfg::TbEnemy& Res::TbEnemy() { return Tables().TbEnemy(); }
const cfg::TbWave& Res::TbWave() { return Tables().TbWave(); }
const cfg::TbSkill& Res::TbSkill() { return Tables().TbSkill(); }
const cfg::TbExpLv& Res::TbExpLv() { return Tables().TbExpLv(); }
const cfg::TbDailyShop& Res::TbDailyShop() { return Tables().TbDailyShop(); }
bool Res::configLoaded() { return loaded->tables != nullptr; }

std::map<std::string, std::string>& Res::contents() { return loaded->contents; }

// 12 stays 12, 13 gives 0 + 3 = 3, 22 gives 9 + 3 = 12, and 23 starts again at 3.
int Res::ChapterIndex(int id) { return id < 13 ? id : (id - 13) % 10 + 3; }

const cfg::Chapter& Res::GetChapter(int id) { return TbChapter().Get(ChapterIndex(id)); }

const Sprite* Res::GetUISprite(const std::string& name) { return Find(AtlasUI(), name); }

// Levels 2 and 3 give 1, 4 and 5 give 2, and 6 or more give 3. Levels below 2 are caught first,
// since 1 / 2 would give tier 0.
int Res::GetEquipIconLevel(int level) { return level < 2 ? 1 : std::min(level / 2, 3); }

const Sprite* Res::GetEquipIcon(const std::string& key, int n) {
  return Find(AtlasUI(), fmt::format("{}{}", key, n));
}

const Sprite* Res::GetEquipSprite(const std::string& key, int n) {
  return Find(AtlasEquip(), fmt::format("{}{}", key, n));
}

Color Res::GetQualityColor(cfg::EQuality quality) {
  switch (quality) {
    case cfg::EQuality::GREEN:
      return Color::Bytes(144, 224, 76);
    case cfg::EQuality::BLUE:
      return Color::Bytes(91, 198, 250);
    // Purple serves every quality other than green and blue, here as in the two lookups below.
    default:
      return Color::Bytes(190, 96, 246);
  }
}

const Sprite* Res::GetQualityCard(cfg::EQuality quality) {
  switch (quality) {
    case cfg::EQuality::GREEN:
      return GetUISprite("ItemIcon_Card_Green");
    case cfg::EQuality::BLUE:
      return GetUISprite("ItemIcon_Card_Blue");
    default:
      return GetUISprite("ItemIcon_Card_Purple");
  }
}

const Sprite* Res::GetQualityBg(cfg::EQuality quality) {
  switch (quality) {
    case cfg::EQuality::GREEN:
      return GetUISprite("ItemBgGreen");
    case cfg::EQuality::BLUE:
      return GetUISprite("ItemBgBlue");
    default:
      return GetUISprite("ItemBgPurple");
  }
}

const Sprite* Res::GetSkillIcon(int skillId) {
  // Skills that differ only in strength share a picture.
  struct Group {
    int first;
    int last;
    const char* name;
  };
  static constexpr Group GROUPS[] = {
      {1001, 1003, "1001-1003"},
      {1004, 1006, "1004-1006"},
      {1007, 1009, "1007-1009"},
      {1012, 1013, "1012-1013"},
  };
  for (const Group& group : GROUPS) {
    // Both ends count: 1005 gives `1004-1006`. Ids between the groups, such as 1010, fall through
    // to a picture named by the number alone.
    if (skillId >= group.first && skillId <= group.last) return Find(AtlasSkill(), group.name);
  }
  return Find(AtlasSkill(), std::to_string(skillId));
}

const Sprite* Res::GameItemIcon(const GameItem& item) {
  switch (item.type) {
    case GameItem::GOLD:
      return GetUISprite("ItemIcon_Gold");
    case GameItem::GEM:
      return GetUISprite("ItemIcon_Gem");
    case GameItem::ENERGY:
      return GetUISprite("ItemIcon_Energy");
    case GameItem::MEAT:
      return GetUISprite("ItemIcon_Meat");
    case GameItem::HERO_FRAGMENTS:
      return GetUISprite("ItemIcon_Hero");
    case GameItem::GREEN_FRAGMENTS:
    case GameItem::BLUE_FRAGMENTS:
    case GameItem::PURPLE_FRAGMENTS:
      // Id 0 names no single equipment, so the plain card of the fragments' quality stands for
      // them.
      if (item.id == 0) return GetQualityCard(GameItem::GetItemQuality(item.type));
      return GetEquipIcon(TbEquip().Get(item.id).Res, SavedLevel(item.id));
    default:
      return nullptr;
  }
}

RewardItem Res::CreateEquipReward(const cfg::Equip& equip, int amount) {
  RewardItem reward;
  // Type and id must agree, since `GameItemIcon` takes the quality from the type and the equipment
  // from the id.
  reward.type = GameItem::GetQualityEquipType(equip.Quality);
  reward.id = equip.Id;
  reward.amount = amount;
  return reward;
}

}  // namespace game
