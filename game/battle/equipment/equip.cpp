/*
 * Builds the bag's items for a wave, runs their cooldowns, loads their values into bullets and
 * works out the damage of each hit. `Create` picks the class by kind id and fills it from the
 * config and merge records; `SetSkill` then changes the item's own fields in place, so skills add
 * up on one item and are gone when it is rebuilt. Some effects only set a field here, such as
 * `fragment` or `rangeEnable`, and the World's hit code acts on it.
 */
#include "game/battle/equipment/equip.h"

#include <cmath>

#include "game/battle/bullets/bullet.h"
#include "game/battle/world/random_source.h"
#include "game/core/profile/saturate.h"

namespace game {

std::unique_ptr<Equip> Equip::Create(int sid) {
  switch (static_cast<EEquip>(sid)) {
    case EEquip::Sword:
      return std::make_unique<Sword>();
    case EEquip::Knife:
      return std::make_unique<Knife>();
    case EEquip::Bow:
      return std::make_unique<Bow>();
    case EEquip::Shuriken:
      return std::make_unique<Shuriken>();
    case EEquip::Glove:
      return std::make_unique<Glove>();
    case EEquip::Hat:
      return std::make_unique<Hat>();
    case EEquip::Wand:
      return std::make_unique<Wand>();
    case EEquip::Poison:
      return std::make_unique<Poison>();
    case EEquip::Axe:
      return std::make_unique<Axe>();
    case EEquip::Boomerang:
      return std::make_unique<Boomerange>();
    case EEquip::Shield:
      return std::make_unique<Shield>();
    case EEquip::Crossbow:
      return std::make_unique<Crossbow>();
    case EEquip::Book:
      return std::make_unique<Book>();
    case EEquip::Hammer:
      return std::make_unique<Hammer>();
    case EEquip::Cane:
      return std::make_unique<Cane>();
    case EEquip::Belt:
      return std::make_unique<Belt>();
    default:
      return std::make_unique<Equip>();
  }
}

// The kind's constructor runs first, so defaults such as the axe's `maxdistance` stay, while
// `range`, `cd`, `atk` and `hp` come from the records. The item keeps a pointer to `config`, which
// must outlive it.
std::unique_ptr<Equip> Equip::Create(int id, int sid, int mlv, const cfg::MergeLevel& merge,
                                     const cfg::Equip& config) {
  std::unique_ptr<Equip> equip = Create(sid);
  equip->config_ = &config;
  equip->id = id;
  equip->sid = sid;
  equip->lv = mlv;
  equip->range = config.Range;
  equip->cd = config.Cooldown;
  equip->atk = TruncToInt(merge.Damage);
  equip->hp = TruncToInt(merge.Health);
  // Values below 1 are fractions of the hero's maximum health.
  if (merge.Heal > 0) {
    // Exactly 1 counts as a flat point, so 0.15 sets `healratio` and 20 sets `heal`; the other
    // field of the pair stays 0.
    if (merge.Heal < 1)
      equip->healratio = merge.Heal;
    else
      equip->heal = TruncToInt(merge.Heal);
  }
  if (merge.Armor > 0) {
    if (merge.Armor < 1)
      equip->armratio = merge.Armor;
    else
      equip->arm = TruncToInt(merge.Armor);
  }
  return equip;
}

bool Equip::Step(float dt) {
  elapsed += dt;
  if (elapsed < cd) return false;
  // Keeps the remainder, so the rhythm does not drift: with `cd` 1, 0.9 plus a step of 0.3
  // completes once and leaves 0.2. A step longer than several cooldowns still completes one per
  // call, and the rest is worked off by the calls after it.
  elapsed -= cd;
  return true;
}

// The bullet keeps a plain pointer to this item, which its hit handlers read later, so the item
// must live as long as the bullet can still hit.
void Equip::SetBullet(Bullet& bullet) {
  bullet.equip = this;
  bullet.cross = cross;
  bullet.flyDis = maxdistance;
}

int Equip::RollHit(bool& crit, RandomSource& random) const {
  crit = false;
  // Without crit odds no random number is drawn. With `atk` 10 and the default `crit_ratio` of 0.5
  // a critical hit gives 15.
  if (crit_odds > 0 && random.Value() < crit_odds) {
    crit = true;
    return TruncToInt((1.0 + crit_ratio) * atk);
  }
  return atk;
}

int Equip::Hit(int /*id*/, bool& crit, RandomSource& random) { return RollHit(crit, random); }

namespace {

// Drops the fraction, so small values gain less than the factor says: 5 by 1.5 gives 7.
int Scaled(int value, double factor) { return TruncToInt(value * factor); }

}  // namespace

void Sword::SetSkill(int skill) {
  switch (skill) {
    case 10101:
      crit_interval = 2;
      crit_interval_sub += 1;
      break;
    case 10102:
      crit_interval = 2;
      break;
    case 10103:
      atk = Scaled(atk, 1.5);
      break;
    case 10104:
      crit_odds += 0.25f;
      crit_ratio += 1.5f;
      break;
    default:
      break;
  }
}

int Sword::Hit(int id, bool& crit, RandomSource& random) {
  crit_elapsed = AddSaturated(crit_elapsed, 1);
  // With an interval of 2 the counts 1 and 2 fall through to the plain roll and the count 3 is a
  // sure critical hit that restarts the count. Without an interval skill the second test is 0 >=
  // 1, so the plain roll decides. A lucky critical hit in between does not reset the count.
  if (crit_elapsed > crit_interval && crit_interval - crit_interval_sub >= 1) {
    crit_elapsed = 0;
    crit = true;
    return TruncToInt((1.0 + crit_ratio) * atk);
  }
  return Equip::Hit(id, crit, random);
}

void Knife::SetSkill(int skill) {
  switch (skill) {
    case 10201:
      // Any value from 0 up switches the focus bonus on; -1 means it is off. With `hitCount` still
      // 0, a first hit on enemy 0 gets a factor of 1 and so plain damage.
      hitTarget = 0;
      break;
    case 10202:
      cd /= 1.1f;
      break;
    case 10203:
      crit_odds += 0.5f;
      break;
    case 10204:
      crit_ratio += 0.5f;
      break;
    default:
      break;
  }
}

// Successive hits on one enemy grow by a fifth each: a base of 10 gives 10, 12, 14. Hitting
// another enemy starts over at the base. The base already includes the critical roll, so both
// bonuses multiply.
int Knife::Hit(int id, bool& crit, RandomSource& random) {
  const int base = RollHit(crit, random);
  if (hitTarget < 0) return base;
  if (id == hitTarget) {
    // The focus bonus grows without end on one long-lived enemy; the damage stops at the top of
    // int instead of wrapping.
    const int result = TruncToInt(std::pow(1.2, hitCount) * base);
    hitCount = AddSaturated(hitCount, 1);
    return result;
  }
  hitTarget = id;
  hitCount = 1;
  return base;
}

void Bow::SetSkill(int skill) {
  switch (skill) {
    case 10301:
    case 10303:
      // Adding 2 keeps the count odd: 1, then 3, then 5 with both skills.
      scatter += 2;
      break;
    case 10302:
      cross = AddSaturated(cross, 1);
      break;
    case 10304:
      cd *= 1.1f;
      break;
    default:
      break;
  }
}

void Shuriken::SetSkill(int skill) {
  switch (skill) {
    case 10401:
      bounce = true;
      // The bounce needs the extra `cross`: `World::ShurikenBounce` does not turn a bullet whose
      // `cross` has run down to 0.
      cross = AddSaturated(cross, 1);
      break;
    case 10402:
      atk = Scaled(atk, 1.25);
      break;
    case 10403:
      crit_odds += 0.25f;
      break;
    case 10404:
      bulletCount += 1;
      break;
    default:
      break;
  }
}

void Glove::SetSkill(int skill) {
  switch (skill) {
    case 10501:
      nearspeedup += 0.2f;
      break;
    case 10502:
      // Dividing the cooldown raises the rate by the factor: 1 second becomes about 0.83, which is
      // 1.2 uses a second.
      cd /= 1.2f;
      break;
    case 10503:
      arm = Scaled(arm, 1.2);
      break;
    case 10504:
      nearspeedup += 0.3f;
      break;
    default:
      break;
  }
}

void Hat::SetSkill(int skill) {
  switch (skill) {
    case 10601:
      nearatkup += 0.2f;
      break;
    case 10602:
      heal = Scaled(heal, 1.2);
      break;
    case 10603:
      cd /= 1.2f;
      break;
    case 10604:
      nearatkup += 0.3f;
      break;
    default:
      break;
  }
}

void Wand::SetSkill(int skill) {
  switch (skill) {
    case 10701:
    case 10702:
      freezeratio += 0.25f;
      break;
    case 10703:
      fragment = 5;
      break;
    case 10704:
      atk = Scaled(atk, 1.3);
      break;
    default:
      break;
  }
}

// At level 2 a tick is 3; with skill 10801 it is 2 * 3 = 6.
int Poison::buff_damage() const { return TruncToInt((1.0 + buff_damage_add) * (lv + 1)); }

void Poison::SetSkill(int skill) {
  switch (skill) {
    case 10801:
      buff_damage_add += 1;
      break;
    case 10802:
      cd /= 1.2f;
      break;
    case 10803:
      // The size starts at 0, which keeps the area damage in `World::PoisonHit` off, so this skill
      // also turns it on.
      range_damage_size += 2;
      break;
    case 10804:
      buff_time *= 1.5f;
      break;
    default:
      break;
  }
}

void Axe::SetSkill(int skill) {
  switch (skill) {
    case 10901:
      scale += 0.2f;
      break;
    case 10902:
      buffEnable = true;
      break;
    case 10903:
      maxdistance *= 1.25f;
      break;
    case 10904:
      buff_crit_odds = 0.6f;
      break;
    default:
      break;
  }
}

void Axe::SetBullet(Bullet& bullet) {
  Equip::SetBullet(bullet);
  bullet.SetScale(scale);
}

void Boomerange::SetSkill(int skill) {
  switch (skill) {
    case 11001:
      // Only ever lowers the interval, so taking this after 11002 does not undo its 0.
      if (back_interval > 2) back_interval = 2;
      break;
    case 11002:
      back_interval = 0;
      break;
    case 11003:
      maxdistance *= 1.25f;
      break;
    case 11004:
      bulletCount += 1;
      break;
    default:
      break;
  }
}

void Boomerange::SetBullet(Bullet& bullet) {
  Equip::SetBullet(bullet);
  auto* boomerang = dynamic_cast<BulletBoomerang*>(&bullet);
  // Counts launches, even when the cast fails. Interval 0 lets every launch come back, interval 2
  // every third. At the default `LARGEST_INT` the count stops at the top instead of wrapping and
  // never exceeds the interval, so none comes back.
  back_elapsed = AddSaturated(back_elapsed, 1);
  const bool back = back_elapsed > back_interval;
  if (back) back_elapsed = 0;
  if (boomerang) {
    // Written on each launch, so nothing of an earlier flight stays in the bullet.
    boomerang->backing = false;
    boomerang->backEnable = back;
  }
}

void Shield::SetSkill(int skill) {
  switch (skill) {
    case 11101:
      armratio += 0.2f;
      break;
    case 11102:
      hp = Scaled(hp, 1.2);
      break;
    default:
      break;
  }
}

void Crossbow::SetSkill(int skill) {
  switch (skill) {
    case 11201:
      bulletCount += 1;
      break;
    case 11202:
      hitback = true;
      break;
    case 11203:
      bulletCount += 2;
      break;
    case 11204:
      crit_odds += 0.25f;
      break;
    default:
      break;
  }
}

void Book::SetSkill(int skill) {
  switch (skill) {
    case 11301:
      crit_odds += 0.5f;
      break;
    case 11302:
    case 11303:
      // The ratio starts at 0, which means no explosion; one skill gives half the attack as area
      // damage, both give all of it.
      range_atk_ratio += 0.5f;
      break;
    case 11304:
      range_atk_size *= 1.3f;
      break;
    default:
      break;
  }
}

void Hammer::SetSkill(int skill) {
  switch (skill) {
    case 11401:
      rangeEnable = true;
      break;
    case 11402:
      cd /= 1.15f;
      break;
    case 11403:
      buffEnable = true;
      break;
    case 11404:
      // Set here too, so the larger radius, 1.5 * 1.3 = 1.95, works without skill 11401.
      rangeEnable = true;
      range_atk_size *= 1.3f;
      break;
    default:
      break;
  }
}

void Cane::SetSkill(int skill) {
  switch (skill) {
    case 11501:
    case 11502:
      atk_count += 1;
      break;
    case 11503:
      rangeEnable = true;
      break;
    case 11504:
      buffEnable = true;
      break;
    default:
      break;
  }
}

void Belt::SetSkill(int skill) {
  switch (skill) {
    case 11601:
      hp = Scaled(hp, 1.2);
      break;
    case 11602:
      healratio *= 1.2f;
      break;
    default:
      break;
  }
}

// Doubles per level: level 3 gives 8, level 30 gives 1073741824. From 31 on the shift would leave
// the range of int, so the result is capped. `lv` must not be negative.
int Constant::PouchCoin(int lv) { return lv >= 31 ? LARGEST_INT : 1 << lv; }

}  // namespace game
