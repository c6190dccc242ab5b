#pragma once

#include <array>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/rig.h"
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
  /// Where the hero's collider stands in the arena.
  static constexpr Vec2 HERO_POS{0, -6};
  Vec2 heroPos = HERO_POS;
  float heroColliderSize = 0.6f;
  /// How long the hero's two throws last (`Hero::ATTACK_CLIPS`).
  std::array<float, 2> heroAttackClips{};

  /// A bullet for every equipment and merge level, and no enemy; the hero's throws are left at 0.
  /// Needs no running engine.
  static BattleSetup WithDefaultBullets();
  /// The shipped actors: the bullets, a template for every enemy picture, and the clips of each
  /// figure as its rig has them. Reads the rigs.
  static BattleSetup WithDefaultActors();
  /// The shipped rig of that name.
  static const engine::Rig& RigOf(std::string_view name);
  /// The profile's records, with the shipped actors.
  static BattleSetup FromProfile();
};

}  // namespace game
