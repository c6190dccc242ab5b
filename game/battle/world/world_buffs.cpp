#include "game/battle/world/world.h"

namespace game {

Buff* World::FindBuff(BuffType type, const Enemy& target) const {
  for (const auto& effect : buffs_) {
    if (effect->type() == type && effect->valid && effect->target == &target) return effect.get();
  }
  return nullptr;
}

Buff& World::FreeBuff(BuffType type) {
  for (const auto& effect : buffs_) {
    if (effect->type() == type && !effect->valid) return *effect;
  }
  buffs_.push_back(Buff::Create(type, buffTimes_[static_cast<size_t>(type)]));
  return *buffs_.back();
}

Buff& World::SetBuff(BuffType type, Enemy& target) {
  // Effects never stack: one already on the enemy only starts its time again.
  if (Buff* on = FindBuff(type, target)) {
    on->Reset();
    return *on;
  }
  Buff& free = FreeBuff(type);
  free.SetTarget(target);
  return free;
}

WeakBuff& World::SetWeakBuff(const Axe& axe, Enemy& target) {
  if (Buff* on = FindBuff(BuffType::Weak, target)) {
    on->Reset();
    return static_cast<WeakBuff&>(*on);
  }
  // The values go in before the effect is applied, so that a fresh one hands them to the enemy.
  auto& free = static_cast<WeakBuff&>(FreeBuff(BuffType::Weak));
  free.SetValue(axe);
  free.SetTarget(target);
  return free;
}

PoisonBuff& World::SetPoisonBuff(const Poison& poison, Enemy& target) {
  auto& effect = static_cast<PoisonBuff&>(SetBuff(BuffType::Poison, target));
  effect.SetValue(poison);
  return effect;
}

void World::CancelBuff(Enemy& target) {
  for (const auto& effect : buffs_) {
    if (effect->target == &target) effect->CancelTarget();
  }
}

void World::StepBuffs(float dt) {
  // Kills from ticks can add effects; those wait for the next step.
  const size_t count = buffs_.size();
  for (size_t i = 0; i < count; ++i) {
    Buff& effect = *buffs_[i];
    if (!effect.valid) continue;
    Enemy* enemy = effect.target;
    const int n = effect.Step(dt);
    if (n > 0 && enemy && enemy->alive()) DamageEnemy(*enemy, n, false);
  }
}

}  // namespace game
