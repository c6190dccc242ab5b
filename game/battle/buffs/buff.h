#pragma once

#include <memory>

#include "game/battle/world/battle_types.h"

namespace game {

class Axe;
class Enemy;
class Poison;

/// A pooled, timed status effect on one enemy: it changes the enemy's status values while it lasts
/// and undoes them when it ends. Effects of one type never stack on one enemy.
class Buff {
 public:
  explicit Buff(BuffType type, float time) : time(time), type_(type) {}
  virtual ~Buff() = default;

  static std::unique_ptr<Buff> Create(BuffType type, float time);

  /// World seconds it lasts.
  float time;
  bool valid = true;
  Enemy* target = nullptr;
  float elapsed = 0;
  /// Where it sits on its enemy.
  Vec2 localPosition{0};

  BuffType type() const { return type_; }

  virtual void SetTarget(Enemy& enemy);
  virtual void CancelTarget();
  void Reset() { elapsed = 0; }
  /// Damage to deal now.
  virtual int Step(float dt);

 private:
  BuffType type_;
};

class PoisonBuff : public Buff {
 public:
  using Buff::Buff;
  int damage = 0;
  bool damageEnable = false;
  /// Engine time towards the next tick; ticks come every second of engine time.
  float tickElapsed = 0;

  void SetValue(const Poison& poison);
  void DamageTarget() { damageEnable = true; }
  /// Engine time, paused world or not.
  void Tick(float engineDt);
  void SetTarget(Enemy& enemy) override;
  void CancelTarget() override;
  int Step(float dt) override;
};

class SlowBuff : public Buff {
 public:
  using Buff::Buff;
  void SetTarget(Enemy& enemy) override;
  void CancelTarget() override;
};

class FreezeBuff : public Buff {
 public:
  using Buff::Buff;
  void SetTarget(Enemy& enemy) override;
  void CancelTarget() override;
};

class WeakBuff : public Buff {
 public:
  using Buff::Buff;
  float dmg_add = 0;
  float crit_add = 0;
  void SetValue(const Axe& axe);
  void SetTarget(Enemy& enemy) override;
  void CancelTarget() override;
};

class StunBuff : public Buff {
 public:
  using Buff::Buff;
  void SetTarget(Enemy& enemy) override;
  void CancelTarget() override;
};

class ElectricBuff : public Buff {
 public:
  static constexpr float MAGIC_DMG_ADD = 0.2f;
  using Buff::Buff;
  void SetTarget(Enemy& enemy) override;
  void CancelTarget() override;
};

/// Battle-wide modifiers that the chosen skills raise.
struct GlobalBuff {
  int wave_coin_add = 0;
  float enemy_speed_sub = 0;
  float wave_coin_rate = 0;
  float exp_add = 0;
  int auto_refresh_count_add = 0;
  float equip_hp_add = 0;
  bool near_atk_sub = false;
  bool remote_atk_sub = false;
  float icu_heal_ratio = 0;
  bool icu_heal_enable = false;
};

}  // namespace game
