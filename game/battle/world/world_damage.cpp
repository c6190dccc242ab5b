/*
 * Applies damage in both directions and fires the hero's equips. Bullet hits and effect ticks
 * reach an enemy through the two DamageEnemy overloads, which share the hero's attack bonus and
 * end in Kill when the enemy dies. Damage to the hero may end in defeat or set off the emergency
 * heal. The health methods rebuild equipList_, a list shared between them, before they sum it.
 */
#include "game/battle/world/world.h"
#include "game/core/profile/saturate.h"

namespace game {

// Bonuses multiply one after another, each result cut to a whole number, so their order matters.
// With weak_dmg_add 0.5, a crit from weakness at crit_ratio 1 and atk_add 0.5, a physical 10
// becomes 15, 30 and then 45.
void World::DamageEnemy(int damage, bool crit, Enemy& enemy, const Equip& equip) {
  const cfg::EEquipType type = equip.config().Type;
  if (enemy.weak && type == cfg::EEquipType::PHYSICS) {
    damage = TruncToInt((1.0 + enemy.weak_dmg_add) * damage);
    if (!crit && random_.Value() < enemy.weak_crit_add) {
      crit = true;
      damage = TruncToInt((1.0 + equip.crit_ratio) * damage);
    }
  }
  if (enemy.electric && type == cfg::EEquipType::MAGIC) {
    damage = TruncToInt(damage * (1.0 + ElectricBuff::MAGIC_DMG_ADD));
  }
  // A second pass through Kill would spawn the children and grant the experience again.
  if (!enemy.alive()) return;
  const int final = TruncToInt((1.0 + hero_.atk_add) * damage);
  view_.PlayHurt(final, enemy.pos(), crit);
  enemy.Damage(final);
  if (!enemy.alive()) Kill(enemy);
}

void World::DamageEnemy(Enemy& enemy, int value, bool crit) {
  if (!enemy.alive()) return;
  const int final = TruncToInt((1.0 + hero_.atk_add) * value);
  view_.PlayHurt(final, enemy.pos(), crit);
  enemy.Damage(final);
  if (!enemy.alive()) Kill(enemy);
}

// The dead enemy stays in enemies_ until StepEnemies removes it, so callers looping over the list
// keep valid indices. Children are queued for the same reason.
void World::Kill(Enemy& enemy) {
  CancelBuff(enemy);
  view_.PlayVfx(VFXType::Death, enemy.pos());
  switch (enemy.sid) {
    case 10200:
      SpawnChildEnemy(10206, enemy.position());
      break;
    case 10600:
      SpawnChildEnemy(10606, enemy.position());
      break;
    case 90200:
      SpawnChildEnemy(90206, enemy.position());
      break;
    case 90600:
      SpawnChildEnemy(90606, enemy.position());
      break;
    default:
      break;
  }
  if (view_.AddExp(enemy.exp, buff.exp_add)) ShowSkillLayer();
}

void World::DamageHero(int value, bool remote) {
  view_.PlayAudio(remote ? GameAudioType::enemy_atk_remote : GameAudioType::enemy_atk_near);
  if (remote ? buff.remote_atk_sub : buff.near_atk_sub) {
    // Halving cuts toward zero: 5 becomes 2, and 1 becomes 0, which ends the call below with the
    // sound already played.
    if (random_.Value() < 0.2f) value = TruncToInt(value * 0.5);
  }
  if (value <= 0) return;
  const float r1 = random_.Value();
  const float r2 = random_.Value();
  view_.PlayHurt(value, {heroPos_.x + (r1 - 0.5f) * 0.3f, heroPos_.y + r2 * 0.2f + 0.9f}, false);
  hero_.Damage(value);
  view_.SetShield(hero_.armor);
  view_.SetHealth(hero_.currentHealth(), hero_.maxHealth());
  if (!hero_.alive()) {
    if (state != State_Defeat) OnDefeat();
    return;
  }
  if (buff.icu_heal_enable && buff.icu_heal_ratio > 0 &&
      hero_.maxHealth() * 0.3 > hero_.currentHealth()) {
    view_.PlayAudio(GameAudioType::heal);
    // Cleared before healing, so the heal does not repeat until the flag is set again. At a
    // maximum of 100 it starts at 29 health, not at 30.
    buff.icu_heal_enable = false;
    hero_.Heal(TruncToInt(buff.icu_heal_ratio * hero_.maxHealth()));
    view_.SetHealth(hero_.currentHealth(), hero_.maxHealth());
  }
}

// Needs at least one enemy, which ShootBullet checks first. The front one has the lowest y after
// sorting; a target kind other than CLOSEST draws at random.
Enemy& World::SelectTarget(const Equip& equip) {
  if (equip.config().Target == cfg::EEquipTarget::CLOSEST) return *enemies_.front();
  return *enemies_[static_cast<size_t>(random_.Range(0, static_cast<int>(enemies_.size())))];
}

void World::PlayShootAudio(int equipId) {
  GameAudioType sound = GameAudioType::atk_small;
  switch (static_cast<EEquip>(equipId)) {
    case EEquip::Sword:
    case EEquip::Axe:
    case EEquip::Hammer:
      sound = GameAudioType::atk_big;
      break;
    case EEquip::Bow:
    case EEquip::Crossbow:
      sound = GameAudioType::atk_arrow;
      break;
    case EEquip::Wand:
      sound = GameAudioType::atk_ice;
      break;
    case EEquip::Poison:
      sound = GameAudioType::atk_poison;
      break;
    case EEquip::Book:
      sound = GameAudioType::atk_fire;
      break;
    default:
      break;
  }
  view_.PlayAudio(sound);
}

void World::ShootBullet(float dt) {
  Equip* equip = hero_.Step(dt);
  if (!equip) return;
  if (enemies_.empty()) {
    hero_.ClearWaitAtk();
    return;
  }
  Enemy& target = SelectTarget(*equip);
  PlayShootAudio(equip->sid);
  const float angle = AngleFromUp(target.pos() - heroPos_);
  const int n = equip->scatter;
  for (int i = 0; i < n; ++i) {
    Bullet& bullet = bulletSpawner_.SpawnEquipBullet(*equip);
    // Integer division centres the fan: a scatter of 3 gives offsets of -10, 0 and 10.
    bullet.Place(heroPos_, angle + static_cast<float>(i - n / 2) * 10);
    bullets_.push_back(&bullet);
  }
}

void World::SetHeroState() {
  hero_.armor = 0;
  FillEquipsFilterPouch();
  UpdateHeroHealth(equipList_);
  view_.ShowHeroState();
  view_.SetEquips(hero_.GetEquipsFilterPouch());
}

void World::FillEquipsFilterPouch() {
  equipList_.clear();
  for (const auto& [id, equip] : hero_.equips) {
    if (equip->sid != static_cast<int>(EEquip::Pouch)) equipList_.push_back(equip.get());
  }
}

void World::UpdateHeroHealth() {
  FillEquipsFilterPouch();
  UpdateHeroHealth(equipList_);
}

void World::UpdateHeroHealth(const std::vector<Equip*>& list) {
  int sum = 0;
  for (const Equip* equip : list) {
    if (equip->hp >= 0) sum = AddSaturated(sum, equip->hp);
  }
  hero_.equipHealth = TruncToInt((1.0 + buff.equip_hp_add) * sum);
  // Damage taken cannot exceed the new total: with 80 damage, a drop from 100 to 60 health leaves
  // 60 damage.
  if (hero_.equipHealth < hero_.equipDamage) hero_.equipDamage = hero_.equipHealth;
  view_.SetHealth(hero_.currentHealth(), hero_.maxHealth());
  hero_.armor = 0;
  view_.SetShield(0);
}

}  // namespace game
