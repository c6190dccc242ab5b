#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/core/math.h"
#include "engine/draw/sprite.h"
#include "engine/flow/task.h"
#include "game/core/config/tables.h"
#include "game/core/profile/game_item.h"

namespace game {

/// What the game loads once at start-up, the three sprite atlases and the eight tables, and the
/// lookups that menu, bag and battle use instead of naming atlases or tables themselves. Nothing
/// here is read before `Load` has completed; afterwards nothing changes for the run.
class Res {
 public:
  static constexpr const char* UI_ATLAS = "Assets/Res/UI.spriteatlasv2";
  static constexpr const char* EQUIP_ATLAS = "Assets/Res/Equips.spriteatlasv2";
  static constexpr const char* SKILL_ATLAS = "Assets/Res/SkillIcon.spriteatlasv2";
  /// The tables, in the order they are loaded.
  static constexpr std::array<const char*, 8> CONFIG_FILES = {"tbequip", "tbchapter",    "tbenemy",
                                                              "tbwave",  "tbequipmerge", "tbskill",
                                                              "tbexplv", "tbdailyshop"};

  /// The atlases, then the tables. A missing asset, or a table that fails its checks, ends the
  /// task with that error.
  static engine::Task Load();
  static engine::Task LoadAtlas();
  static engine::Task LoadConfig();

  static const engine::Atlas& AtlasUI();
  static const engine::Atlas& AtlasEquip();
  static const engine::Atlas& AtlasSkill();

  static const cfg::TbEquip& TbEquip();
  static const cfg::TbEquipMerge& TbEquipMerge();
  static const cfg::TbChapter& TbChapter();
  static const cfg::TbEnemy& TbEnemy();
  static const cfg::TbWave& TbWave();
  static const cfg::TbSkill& TbSkill();
  static const cfg::TbExpLv& TbExpLv();
  static const cfg::TbDailyShop& TbDailyShop();
  /// Whether the tables are loaded.
  static bool configLoaded();

  /// The texts of the tables' files, by file name.
  static std::map<std::string, std::string>& contents();

  /// The table index of a chapter: chapters from 13 on cycle through the records 3 to 12.
  static int ChapterIndex(int id);
  static const cfg::Chapter& GetChapter(int id);

  // Each sprite lookup gives null when the atlas holds no such sprite.
  static const engine::Sprite* GetUISprite(const std::string& name);
  /// The icon tier of an equipment level: 1 to 3.
  static int GetEquipIconLevel(int level);
  /// The interface sprite named `key` followed by `n`.
  static const engine::Sprite* GetEquipIcon(const std::string& key, int n);
  /// The bag piece named `key` followed by the merge level `n`.
  static const engine::Sprite* GetEquipSprite(const std::string& key, int n);
  static engine::Color GetQualityColor(cfg::EQuality quality);
  static const engine::Sprite* GetQualityCard(cfg::EQuality quality);
  static const engine::Sprite* GetQualityBg(cfg::EQuality quality);
  static const engine::Sprite* GetSkillIcon(int skillId);
  /// The icon of a reward or price item; an equipment's shows its saved level.
  static const engine::Sprite* GameItemIcon(const GameItem& item);
  /// That equipment's fragments, of the type of its quality.
  static RewardItem CreateEquipReward(const cfg::Equip& equip, int amount);
};

}  // namespace game
