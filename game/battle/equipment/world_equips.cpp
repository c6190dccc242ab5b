/*
 * Runs the hero's items inside the World: it gathers the skills on offer, builds the items, fires
 * them and applies what their hits do. `InitEquipData` must come before `SetHeroEquip`, which
 * reads the merge levels it caches. After that `StepEquips` passes each item with a finished
 * cooldown to `EquipWork`, which queues an attack, strikes with thunder, or adds armour and
 * health. The handlers registered in `hitListeners_` take a bullet and the enemy it hit, and read
 * the item's skill fields through `bullet.equip`.
 */
#include <cmath>

#include "game/battle/world/world.h"
#include "game/core/profile/saturate.h"

namespace game {

namespace {

float Distance(Vec2 a, Vec2 b) {
  const Vec2 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

void World::InitEquipData() {
  equipsMergeInBag_.clear();
  allSkill_.clear();
  totalSkillWeight_ = 0;
  std::vector<int> unlocked;
  for (const auto& [id, data] : equipsDataInBag_) {
    // The merge table is keyed by kind and level: kind 101 at level 3 reads row 10103.
    equipsMergeInBag_[id] = tables_.merge->Get(id * 100 + data.lv).Merge;
    EquipData::GetUnlockSkill(id, data.lv, unlocked);
  }
  for (const int id : unlocked) {
    const int weight = tables_.skill->Get(id).Weight;
    allSkill_.emplace_back(id, weight);
    totalSkillWeight_ = AddSaturated(totalSkillWeight_, weight);
  }
  // The general skills weigh more the fewer kinds are unlocked.
  const auto [unlockedKinds, totalKinds] = unlockEquipAmount_;
  // With 4 of 16 kinds unlocked f is 4, so a general skill of weight 10 counts 40. The division is
  // done in double to keep fractions, and no unlocked kind leaves the weights as they are.
  const double f = unlockedKinds > 0 ? static_cast<double>(totalKinds) / unlockedKinds : 1;
  for (int id = 1001; id <= 1017; ++id) {
    const int weight = TruncToInt(f * tables_.skill->Get(id).Weight);
    allSkill_.emplace_back(id, weight);
    totalSkillWeight_ = AddSaturated(totalSkillWeight_, weight);
  }
  // The key must match the class its handler expects, since most handlers cast `bullet.equip` with
  // an unchecked `static_cast`. `Equip::Create` pairs ids and classes the same way.
  hitListeners_ = {
      {static_cast<int>(EEquip::Shuriken), &World::ShurikenBounce},
      {static_cast<int>(EEquip::Wand), &World::WandFreeze},
      {static_cast<int>(EEquip::Poison), &World::PoisonHit},
      {static_cast<int>(EEquip::Axe), &World::AxeWeak},
      {static_cast<int>(EEquip::Crossbow), &World::CrossbowHitBack},
      {static_cast<int>(EEquip::Book), &World::FireBallExplode},
      {static_cast<int>(EEquip::Hammer), &World::HammerQuake},
  };
}

// Levels count from 1, the list from 0. A kind that `InitEquipData` did not cache, or a level
// outside the list, throws from `at`. The reference points into the cache, so it does not survive
// the next `InitEquipData`.
const cfg::MergeLevel& World::GetEquipMergeData(int sid, int mlv) const {
  return equipsMergeInBag_.at(sid).at(static_cast<size_t>(mlv - 1));
}

void World::SetHeroEquip(const std::vector<BagEquipEntry>& bag) {
  hero_.waitAtks.clear();
  hero_.equips.clear();
  for (const auto& [id, sid, lv] : bag) {
    // The pouch never fights, so it gets no item here.
    if (sid == static_cast<int>(EEquip::Pouch)) continue;
    hero_.equips[id] =
        Equip::Create(id, sid, lv, GetEquipMergeData(sid, lv), tables_.equip->Get(sid));
  }
}

void World::StepEquips(float dt) {
  // Only the first enemy of the list is measured, so reach relies on the nearest one standing
  // there. An empty field counts as endlessly far, which holds back items with a range limit.
  const float front = enemies_.empty() ? LARGEST_FLOAT : enemies_.front()->posY() - hero_.posY();
  for (const auto& [id, equip] : hero_.equips) {
    // `Step` runs first on purpose: the cooldown goes on without a target, and one that completes
    // out of range is spent. With range 5 and the front at 6 the item waits a whole cooldown
    // again.
    if (equip->Step(dt) && (equip->range <= 0 || front < equip->range)) EquipWork(*equip);
  }
  view_.RefreshEquip();
}

// The parts are independent, so one item can attack, shield and heal in the same turn, and flat
// and relative amounts add up. The state is tested per item, so once play stops the rest of the
// loop does nothing.
void World::EquipWork(Equip& equip) {
  if (state != State_Playing) return;
  if (equip.atk > 0 && !enemies_.empty()) {
    if (equip.sid == static_cast<int>(EEquip::Cane))
      ThunderAttack(static_cast<Cane&>(equip));
    else
      hero_.AppendAtk(equip);
  }
  if (equip.arm > 0) {
    view_.PlayAudio(GameAudioType::armor);
    hero_.armor = AddSaturated(hero_.armor, equip.arm);
    view_.SetShield(hero_.armor);
  }
  if (equip.armratio > 0) {
    view_.PlayAudio(GameAudioType::armor);
    hero_.armor = AddSaturated(hero_.armor, TruncToInt(equip.armratio * hero_.maxHealth()));
    view_.SetShield(hero_.armor);
  }
  if (equip.heal > 0) {
    view_.PlayAudio(GameAudioType::heal);
    hero_.Heal(equip.heal);
    view_.SetHealth(hero_.currentHealth(), hero_.maxHealth());
  }
  if (equip.healratio > 0) {
    view_.PlayAudio(GameAudioType::heal);
    hero_.Heal(TruncToInt(equip.healratio * hero_.maxHealth()));
    view_.SetHealth(hero_.currentHealth(), hero_.maxHealth());
  }
}

void World::ThunderAttack(Cane& cane) {
  candidates_.clear();
  for (Enemy* enemy : enemies_) {
    if (enemy->alive() && enemy->posY() - hero_.posY() < cane.range) candidates_.push_back(enemy);
  }
  if (candidates_.empty()) return;
  view_.PlayAudio(GameAudioType::atk_light);
  const int count = static_cast<int>(candidates_.size());
  Enemy* first = nullptr;
  // A partial shuffle: each pick comes from slots k - 1 and up and is then swapped down to k - 1,
  // so no enemy is struck twice. With fewer candidates than `atk_count` each is struck once.
  for (int k = 1; k <= cane.atk_count && k <= count; ++k) {
    const int index = random_.Range(k - 1, count);
    Enemy& enemy = *candidates_[static_cast<size_t>(index)];
    if (!first) first = &enemy;
    view_.PlayVfx(VFXType::Thunder, enemy.pos());
    DamageEnemy(cane.atk, false, enemy, cane);
    std::swap(candidates_[static_cast<size_t>(index)], candidates_[static_cast<size_t>(k - 1)]);
  }
  if (!cane.rangeEnable) return;
  // `first` is set by now: there is at least one candidate, and `atk_count` starts at 1 and only
  // grows. Its position is the centre even if the strike killed it.
  const Vec2 centre = first->pos();
  const int area = TruncToInt(cane.range_atk_ratio * cane.atk);
  // Goes over the enemies collected above, so the area reaches none beyond the cane's range, but
  // struck ones that survived are hit again. The Electric roll sits in this pass and so needs
  // `rangeEnable` too.
  for (Enemy* enemy : candidates_) {
    if (!enemy->alive() || Distance(enemy->pos(), centre) >= cane.range_atk_size) continue;
    DamageEnemy(*enemy, area, false);
    if (enemy->alive() && cane.buffEnable && random_.Value() < cane.buff_percent) {
      SetBuff(BuffType::Electric, *enemy);
    }
  }
}

void World::ShurikenBounce(Bullet& bullet, Enemy& enemy) {
  auto* shuriken = dynamic_cast<Shuriken*>(bullet.equip);
  if (bullet.cross <= 0 || !shuriken || !shuriken->bounce || enemies_.size() < 2) return;
  const int count = static_cast<int>(enemies_.size());
  int index = random_.Range(0, count);
  // Moves on to the next enemy when the draw is the one just hit: of 3 enemies, index 2 wraps to
  // 0. With fewer than two it would land on the same enemy again, hence the size test above.
  if (enemies_[static_cast<size_t>(index)] == &enemy) index = (index + 1) % count;
  const Vec2 to = enemies_[static_cast<size_t>(index)]->pos() - bullet.position();
  bullet.SetRotation(AngleFromUp(to));
}

void World::WandFreeze(Bullet& bullet, Enemy& enemy) {
  auto& wand = static_cast<Wand&>(*bullet.equip);
  // Fragments carry the same wand and come back through this handler. Returning here keeps them
  // from splitting again without end.
  if (bullet.config().kind == BulletTemplate::Kind::IceFragment) {
    if (enemy.alive() && random_.Value() < 0.25f) SetBuff(BuffType::Slow, enemy);
    return;
  }
  if (wand.fragment > 0) {
    const Vec2 from = bullet.position() - bullet.up() * 0.3f;
    const float angle = bullet.rotation();
    for (int i = 0; i < wand.fragment; ++i) {
      Bullet& fragment = bulletSpawner_.SpawnIceFragment(wand);
      // Fans the fragments evenly around the bullet's heading: five of them get offsets of -12,
      // -6, 0, 6 and 12.
      fragment.Place(from, angle + static_cast<float>(i * 6 - (wand.fragment / 2) * 6));
      bullets_.push_back(&fragment);
    }
  }
  if (enemy.alive() && wand.freezeratio > 0 && random_.Value() < wand.freezeratio) {
    SetBuff(BuffType::Freeze, enemy);
  }
}

void World::PoisonHit(Bullet& bullet, Enemy& enemy) {
  auto& poison = static_cast<Poison&>(*bullet.equip);
  view_.PlayVfx(VFXType::PoisonExplode, bullet.position());
  if (enemy.alive()) SetPoisonBuff(poison, enemy);
  if (poison.range_damage_size <= 0) return;
  const int area = TruncToInt(poison.range_damage_ratio * poison.atk);
  const Vec2 at = bullet.position();
  // Goes by index and reads the size anew each turn, so no iterator is held across `DamageEnemy`.
  // The enemy hit directly is left out, as it was poisoned above.
  for (size_t i = 0; i < enemies_.size(); ++i) {
    Enemy& other = *enemies_[i];
    if (&other == &enemy || !other.alive()) continue;
    if (Distance(other.pos(), at) >= poison.range_damage_size) continue;
    DamageEnemy(other, area, false);
    if (other.alive()) SetPoisonBuff(poison, other);
  }
}

void World::AxeWeak(Bullet& bullet, Enemy& enemy) {
  auto& axe = static_cast<Axe&>(*bullet.equip);
  if (axe.buffEnable && enemy.alive() && random_.Value() < axe.buff_percent) {
    SetWeakBuff(axe, enemy);
  }
}

void World::CrossbowHitBack(Bullet& bullet, Enemy& enemy) {
  const auto& crossbow = static_cast<const Crossbow&>(*bullet.equip);
  if (crossbow.hitback && enemy.alive()) enemy.HitBack(1, view_);
}

void World::FireBallExplode(Bullet& bullet, Enemy& /*enemy*/) {
  const auto& book = static_cast<const Book&>(*bullet.equip);
  if (book.range_atk_ratio <= 0) return;
  view_.PlayVfx(VFXType::FireBoom, bullet.position());
  const int area = TruncToInt(book.range_atk_ratio * book.atk);
  const Vec2 at = bullet.position();
  // Unlike the poison's area, this one includes the enemy the bullet hit. With `atk` 20 and one
  // skill each enemy in reach takes 10.
  for (size_t i = 0; i < enemies_.size(); ++i) {
    Enemy& other = *enemies_[i];
    if (other.alive() && Distance(other.pos(), at) < book.range_atk_size)
      DamageEnemy(other, area, false);
  }
}

void World::HammerQuake(Bullet& bullet, Enemy& enemy) {
  const auto& hammer = static_cast<const Hammer&>(*bullet.equip);
  if (hammer.rangeEnable) {
    view_.PlayVfx(VFXType::Quake, enemy.pos());
    const int area = TruncToInt(hammer.range_atk_ratio * hammer.atk);
    // Reach is measured from the bullet, though the effect shows at the enemy.
    const Vec2 at = bullet.position();
    for (size_t i = 0; i < enemies_.size(); ++i) {
      Enemy& other = *enemies_[i];
      if (other.alive() && Distance(other.pos(), at) < hammer.range_atk_size) {
        DamageEnemy(other, area, false);
      }
    }
  }
  // Comes after the quake, which can kill the struck enemy, so `alive` is tested here and not at
  // the top.
  if (hammer.buffEnable && enemy.alive() && random_.Value() < 0.6f) SetBuff(BuffType::Stun, enemy);
}

}  // namespace game
