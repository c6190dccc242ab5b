/*
 * Applies timed effects to an enemy and takes them back. A subclass's SetTarget calls the base
 * first and then writes its effect into the enemy's fields; its CancelTarget undoes that while
 * target is still set and calls the base last, because the base clears the pointer. Step ends an
 * effect through the same virtual CancelTarget, so running out and being cancelled early undo the
 * same things.
 */
#include "game/battle/buffs/buff.h"

#include "game/battle/enemies/enemy.h"
#include "game/battle/equipment/equip.h"

namespace game {

std::unique_ptr<Buff> Buff::Create(BuffType type, float time) {
  switch (type) {
    case BuffType::Poison:
      return std::make_unique<PoisonBuff>(type, time);
    case BuffType::Slow:
      return std::make_unique<SlowBuff>(type, time);
    case BuffType::Freeze:
      return std::make_unique<FreezeBuff>(type, time);
    case BuffType::Weak:
      return std::make_unique<WeakBuff>(type, time);
    case BuffType::Stun:
      return std::make_unique<StunBuff>(type, time);
    case BuffType::Electric:
      return std::make_unique<ElectricBuff>(type, time);
  }
  // A type outside the cases above gets a plain buff, which runs its time without touching the
  // enemy.
  return std::make_unique<Buff>(type, time);
}

void Buff::SetTarget(Enemy& enemy) {
  elapsed = 0;
  target = &enemy;
  valid = true;
}

void Buff::CancelTarget() {
  elapsed = 0;
  target = nullptr;
  valid = false;
}

int Buff::Step(float dt) {
  elapsed += dt;
  // The comparison is strict, so a buff of time 2 stepped by 0.5 still holds at 2 and ends on the
  // fifth step.
  if (elapsed > time) {
    elapsed = 0;
    CancelTarget();
  }
  return 0;
}

void PoisonBuff::SetValue(const Poison& poison) {
  time = poison.buff_time;
  damage = poison.buff_damage();
}

void PoisonBuff::Tick(float engineDt) {
  tickElapsed += engineDt;
  if (tickElapsed >= 1) {
    // Keeps the surplus so that ticks don't drift: 0.9 plus 0.3 ticks and leaves 0.2. The tick
    // only raises a flag, which the next Step turns into damage, so several ticks between two
    // steps deal damage once.
    tickElapsed -= 1;
    DamageTarget();
  }
}

void PoisonBuff::SetTarget(Enemy& enemy) {
  Buff::SetTarget(enemy);
  localPosition = {0, enemy.height()};
  tickElapsed = 0;
}

void PoisonBuff::CancelTarget() {
  damageEnable = false;
  tickElapsed = 0;
  Buff::CancelTarget();
}

int PoisonBuff::Step(float dt) {
  // Running out cancels, which drops a tick still pending.
  Buff::Step(dt);
  if (!damageEnable) return 0;
  damageEnable = false;
  return damage;
}

void SlowBuff::SetTarget(Enemy& enemy) {
  Buff::SetTarget(enemy);
  // Slows add up with those of other buffs. Enemy::Step divides its speed by 1 plus the sum, so
  // this one alone gives 1 / 1.25, or 80 percent.
  enemy.slowMove += 0.25f;
  localPosition = {0, 0};
}

void SlowBuff::CancelTarget() {
  // A null target means nothing is applied, so a second cancel doesn't subtract again.
  if (target) target->slowMove -= 0.25f;
  Buff::CancelTarget();
}

void FreezeBuff::SetTarget(Enemy& enemy) {
  Buff::SetTarget(enemy);
  enemy.freeze = true;
  enemy.animating = false;
  localPosition = {0, 0};
}

void FreezeBuff::CancelTarget() {
  if (target) {
    target->freeze = false;
    // An enemy deactivated while frozen must not start animating again when the buff ends.
    target->animating = target->active();
  }
  Buff::CancelTarget();
}

// Call this before SetTarget, which copies both values to the enemy; a later change doesn't reach
// an enemy already weakened.
void WeakBuff::SetValue(const Axe& axe) {
  dmg_add = axe.buff_value;
  crit_add = axe.buff_crit_odds;
}

void WeakBuff::SetTarget(Enemy& enemy) {
  Buff::SetTarget(enemy);
  enemy.weak = true;
  enemy.weak_dmg_add = dmg_add;
  enemy.weak_crit_add = crit_add;
  localPosition = enemy.collider().offset;
}

void WeakBuff::CancelTarget() {
  if (target) {
    target->weak = false;
    target->weak_dmg_add = 0;
    target->weak_crit_add = 0;
  }
  Buff::CancelTarget();
}

void StunBuff::SetTarget(Enemy& enemy) {
  Buff::SetTarget(enemy);
  // The flag guards the sums: stunning an enemy that is already stunned adds nothing, and
  // CancelTarget subtracts only while the flag is set.
  if (!enemy.stun) {
    enemy.stun = true;
    enemy.slowMove += 0.25f;
    enemy.slowAtk += 0.25f;
  }
  localPosition = {0, 0};
}

void StunBuff::CancelTarget() {
  if (target && target->stun) {
    target->stun = false;
    target->slowMove -= 0.25f;
    target->slowAtk -= 0.25f;
  }
  Buff::CancelTarget();
}

void ElectricBuff::SetTarget(Enemy& enemy) {
  Buff::SetTarget(enemy);
  enemy.electric = true;
  localPosition = {0, 0};
}

void ElectricBuff::CancelTarget() {
  if (target) target->electric = false;
  Buff::CancelTarget();
}

}  // namespace game
