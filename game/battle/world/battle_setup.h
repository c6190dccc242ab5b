#pragma once

#include <map>
#include <utility>
#include <vector>

#include "game/battle/bullets/bullet.h"
#include "game/battle/enemies/enemy.h"
#include "game/core/profile/user_data.h"

namespace game {

/// What a battle is built from besides the tables: the saved records it reads once at the start,
/// and the templates of its actors.
struct BattleSetup {
  /// Equipment kinds chosen for the bag, by id.
  std::map<int, EquipData> equipsInBag;
  /// The hero's health and attack fractions and stars.
  float heroHpAdd = 0;
  float heroAtkAdd = 0;
  int heroStar = 0;
  /// (equipment kinds unlocked, all kinds).
  std::pair<int, int> unlockEquipAmount{1, 1};

  std::vector<EnemyTemplate> enemyTemplates;
  std::vector<std::pair<int, BulletTemplate>> bulletTemplates;
  BulletTemplate iceFragmentTemplate;
  /// Durations of the status effect templates, by `BuffType`.
  std::array<float, BUFF_TYPE_COUNT> buffTimes{3, 2, 1.5f, 3, 1.5f, 3};
  Vec2 heroPos{0, -6};
  float heroColliderSize = 0.6f;

  /// The shipped actors: a template for every enemy picture and a bullet for every equipment and
  /// merge level.
  static BattleSetup WithDefaultActors();
  /// The profile's records, with the shipped actors.
  static BattleSetup FromProfile();
};

}  // namespace game
