#include "game/battle/world/world.h"

namespace game {

Buff& World::SetBuff(BuffType type, Enemy& target) {
  for (const auto& effect : buffs_) {
    if (effect->type() == type && effect->valid && effect->target == &target) {
      effect->Reset();
      return *effect;
    }
  }
  Buff* free = nullptr;
  for (const auto& effect : buffs_) {
    if (effect->type() == type && !effect->valid) {
      free = effect.get();
      break;
    }
  }
  if (!free) {
    buffs_.push_back(Buff::Create(type, buffTimes_[static_cast<size_t>(type)]));
    free = buffs_.back().get();
  }
  free->SetTarget(target);
  return *free;
}

WeakBuff& World::SetWeakBuff(const Axe& axe, Enemy& target) {
  // The values go in before the effect is applied, so that a fresh one hands them to the enemy.
  for (const auto& effect : buffs_) {
    if (effect->type() == BuffType::Weak && effect->valid && effect->target == &target) {
      effect->Reset();
      return static_cast<WeakBuff&>(*effect);
    }
  }
  WeakBuff* free = nullptr;
  for (const auto& effect : buffs_) {
    if (effect->type() == BuffType::Weak && !effect->valid) {
      free = static_cast<WeakBuff*>(effect.get());
      break;
    }
  }
  if (!free) {
    buffs_.push_back(Buff::Create(BuffType::Weak, buffTimes_[static_cast<size_t>(BuffType::Weak)]));
    free = static_cast<WeakBuff*>(buffs_.back().get());
  }
  free->SetValue(axe);
  free->SetTarget(target);
  return *free;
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
