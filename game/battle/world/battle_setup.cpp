/*
 * Builds the BattleSetup from which World::Init starts a battle. The three factories stack:
 * WithDefaultBullets makes the bullet templates, WithDefaultActors adds the enemies and the hero's
 * clip times from the rigs, and FromProfile adds the player's saved records on top. Only the first
 * works without loading rigs.
 */
#include "game/battle/world/battle_setup.h"

#include <fmt/core.h>

#include "engine/assets/assets.h"
#include "game/battle/actors/hero.h"
#include "game/battle/equipment/equip.h"
#include "game/core/profile/player.h"

namespace game {

namespace {

// One row of ENEMY_LOOKS; name is both the template's name and the rig's file name, so it has to
// match a rig.
struct EnemyLook {
  const char* name;
  EnemyKind kind;
  float atkDelay;
  float height;
  float size;
};

// The enemy pictures of the shipped rigs, with the attack timing that suits each clip.
constexpr EnemyLook ENEMY_LOOKS[] = {
    {"Shroom", EnemyKind::Melee, 0.3f, 1.0f, 0.5f},
    {"Slime", EnemyKind::Melee, 0.3f, 0.8f, 0.5f},
    {"Bat", EnemyKind::Melee, 0.2f, 1.2f, 0.4f},
    {"Pebble", EnemyKind::XiaoShiTouGuai, 0.3f, 0.9f, 0.45f},
    {"Cactus", EnemyKind::XianRenZhang, 0.35f, 1.2f, 0.5f},
    {"SandSlime", EnemyKind::ShaMoShiLaiMu, 0.3f, 0.8f, 0.5f},
    {"Bomber", EnemyKind::ZhaDanRen, 0.4f, 1.2f, 0.5f},
    {"Golem", EnemyKind::ShiTouGuai, 0.5f, 1.6f, 0.7f},
    {"Beetle", EnemyKind::Melee, 0.3f, 0.8f, 0.5f},
    {"Wisp", EnemyKind::Remote, 0.3f, 1.0f, 0.4f},
    {"Boar", EnemyKind::Melee, 0.25f, 1.0f, 0.6f},
    {"Yeti", EnemyKind::Melee, 0.4f, 1.6f, 0.7f},
    {"Imp", EnemyKind::Remote, 0.3f, 1.1f, 0.45f},
    {"ShroomKing", EnemyKind::Melee, 0.4f, 2.0f, 1.0f},
    {"SlimeKing", EnemyKind::Melee, 0.4f, 1.8f, 1.0f},
    {"SandKing", EnemyKind::ShaMoShiLaiMu, 0.4f, 1.8f, 1.0f},
    {"GolemLord", EnemyKind::ShiTouGuai, 0.5f, 2.2f, 1.0f},
    {"YetiChief", EnemyKind::Melee, 0.45f, 2.2f, 1.0f},
    {"ImpLord", EnemyKind::Remote, 0.35f, 1.8f, 0.9f},
};

// Sets only what differs from BulletTemplate's defaults; a kind without a case keeps them all. The
// level is not known here, so the caller completes the picture name.
BulletTemplate BulletOf(int sid) {
  BulletTemplate config;
  config.picture = "Bullet" + std::to_string(sid);
  switch (static_cast<EEquip>(sid)) {
    case EEquip::Shuriken:
    case EEquip::Axe:
    case EEquip::Hammer:
      config.rotateSpeed = 720;
      break;
    case EEquip::Boomerang:
      config.kind = BulletTemplate::Kind::Boomerang;
      config.rotateSpeed = 900;
      break;
    case EEquip::Bow:
    case EEquip::Crossbow:
      config.speed = 16;
      break;
    case EEquip::Poison:
    case EEquip::Book:
      config.speed = 10;
      break;
    default:
      break;
  }
  return config;
}

}  // namespace

const engine::Rig& BattleSetup::RigOf(std::string_view name) {
  return engine::Assets::GetRig(fmt::format("Assets/Res/Rigs/{}.json", name));
}

BattleSetup BattleSetup::WithDefaultActors() {
  BattleSetup setup = WithDefaultBullets();
  for (const EnemyLook& look : ENEMY_LOOKS) {
    EnemyTemplate config;
    config.name = look.name;
    config.kind = look.kind;
    config.atk_delay = look.atkDelay;
    config.height = look.height;
    config.colliderSize = look.size;
    // Records whether the rig has an attack clip at all, so that enemies without one can be shown
    // striking in another way.
    config.attackAnim = RigOf(look.name).clips.contains("gongji");
    setup.enemyTemplates.push_back(std::move(config));
  }
  // The lookup below throws if the hero's rig lacks one of the clips, so a mismatch with
  // Hero::ATTACK_CLIPS shows up at setup.
  const engine::Rig& hero = RigOf("Hero");
  for (size_t i = 0; i < Hero::ATTACK_CLIPS.size(); ++i)
    setup.heroAttackClips[i] = hero.clips.at(std::string(Hero::ATTACK_CLIPS[i])).duration;
  return setup;
}

BattleSetup BattleSetup::WithDefaultBullets() {
  BattleSetup setup;
  // Sixteen kinds at four levels give 64 templates; kind 101 at level 2 gets the picture
  // "Bullet101_2". A new kind outside this range gets no bullet until the bounds are widened.
  for (int sid = 101; sid <= 116; ++sid) {
    for (int lv = 1; lv <= 4; ++lv) {
      const int key = BulletSpawner::BulletSid(sid, lv);
      BulletTemplate config = BulletOf(sid);
      config.picture += "_" + std::to_string(lv);
      setup.bulletTemplates.emplace_back(key, std::move(config));
    }
  }
  setup.iceFragmentTemplate.speed = 12;
  // Relies on a default BulletTemplate having at least one collider.
  setup.iceFragmentTemplate.colliders.front().size = 0.15f;
  setup.iceFragmentTemplate.picture = "IceFragment";
  return setup;
}

BattleSetup BattleSetup::FromProfile() {
  BattleSetup setup = WithDefaultActors();
  Player& player = Player::inst();
  // The records are read here once, so profile changes during the battle do not reach it.
  setup.equipsInBag = player.GetEquipsInBag();
  const HeroData::Item& hero = player.GetHero(1);
  const auto [hpAdd, atkAdd] = player.GetHeroAdds(1, hero.lv, hero.star);
  setup.heroHpAdd = hpAdd;
  setup.heroAtkAdd = atkAdd;
  setup.heroStar = hero.star;
  setup.unlockEquipAmount = player.UnlockEquipAmount();
  return setup;
}

}  // namespace game
