#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/battle/actors/role.h"
#include "game/core/config/records.h"

namespace game {

class BattleView;
class RandomSource;

/// The classes an enemy template can be.
enum class EnemyKind {
  Melee,
  Remote,
  ShiTouGuai,
  XiaoShiTouGuai,
  XianRenZhang,
  ZhaDanRen,
  ShaMoShiLaiMu
};

/// An enemy's look and its fixed attack values, named by `cfg::Enemy` `Res`.
struct EnemyTemplate {
  std::string name;
  EnemyKind kind = EnemyKind::Melee;
  /// Seconds from the start of an attack to its hit.
  float atk_delay = 0.3f;
  /// Height above the origin at which the poison shows.
  float height = 1;
  float colliderSize = 0.5f;
  /// The rig has the attack clip "gongji" (the bomber throws with "gongji1" and "gongji2" instead);
  /// a melee enemy without it bobs its body when it strikes.
  bool attackAnim = true;
  /// Where the bomber's hands are, relative to it.
  Vec2 left{-0.3f, 0.8f};
  Vec2 right{0.3f, 0.8f};
};

/// One enemy on the field: it walks down towards the hero and attacks once in range. Pooled by kind
/// and reused from wave to wave.
class Enemy : public Role {
 public:
  explicit Enemy(const EnemyTemplate& config);

  static std::unique_ptr<Enemy> Create(const EnemyTemplate& config);

  /// How far above the spawner an enemy starts: the spawn row.
  static constexpr float START_Y = 16;
  /// The spread of the spawn row: a random step of `START_STEP` from -`START_STEPS` to
  /// `START_STEPS`.
  static constexpr float START_STEP = 0.5f;
  static constexpr int START_STEPS = 6;
  /// An enemy stops to attack once its collider is nearer above its target than its range and
  /// this margin.
  static constexpr float RANGE_MARGIN = 0.5f;
  /// An enemy walks this many world units a second for each unit of its table's speed.
  static constexpr float WALK_PER_SPEED = 0.8f;

  bool remote() const { return remote_; }
  float atk_delay() const { return config_->atk_delay; }
  float height() const { return config_->height; }
  const EnemyTemplate& enemyTemplate() const { return *config_; }

  int id = 0;
  int sid = 0;
  int exp = 0;
  int atk = 0;
  float atk_elapsed = 0;
  float atk_delaytime = 0;
  bool inrange = false;
  bool freeze = false;
  bool weak = false;
  bool stun = false;
  bool electric = false;
  float slowMove = 0;
  float slowAtk = 0;
  float weak_dmg_add = 0;
  float weak_crit_add = 0;
  bool existAttackAnim = false;
  /// The skeleton runs; a freeze stops it.
  bool animating = true;
  /// The clip on track 0, for the picture.
  std::string_view animation = "run";

  const cfg::Enemy& cfg() const { return *record_; }

  /// Ready for a new life, at the top of the field.
  void Init(int id, int exp, const cfg::Enemy& config, float hp_add, float atk_add, float arm_add,
            RandomSource& random);
  /// True when an attack's hit lands in this step.
  bool Step(float dt, Vec2 target, float speedSub, BattleView& view);
  void HitBack(float dis, BattleView& view);
  void Damage(int v) override;
  void SetActive(bool active) override;

  void Play(std::string_view clip, bool loop, BattleView& view);
  void PlayHurt(BattleView& view);
  /// Where its hurt clips go.
  void SetView(BattleView& view) { view_ = &view; }

 protected:
  /// True when the hit lands at once.
  virtual bool PlayAttack(Vec2 target, BattleView& view);

  const EnemyTemplate* config_;
  bool remote_ = false;
  BattleView* view_ = nullptr;

 private:
  const cfg::Enemy* record_ = nullptr;
};

/// Throws from range; the hit lands after the wind-up and the projectile's flight.
class RemoteAtkEnemy : public Enemy {
 public:
  static constexpr float bulletFlyTime = 0.4f;
  explicit RemoteAtkEnemy(const EnemyTemplate& config) : Enemy(config) { remote_ = true; }
  virtual Vec2 GetBulletInitPos() const { return pos(); }

 protected:
  bool PlayAttack(Vec2 target, BattleView& view) override;
  void StartRemoteAttack(Vec2 target, BattleView& view);
};

class ShiTouGuai : public RemoteAtkEnemy {
 public:
  using RemoteAtkEnemy::RemoteAtkEnemy;
};

class XiaoShiTouGuai : public RemoteAtkEnemy {
 public:
  using RemoteAtkEnemy::RemoteAtkEnemy;
};

/// The cactus; its field pulses in the picture.
class XianRenZhang : public RemoteAtkEnemy {
 public:
  using RemoteAtkEnemy::RemoteAtkEnemy;
};

/// The bomber: throws with alternating clips from alternating hands.
class ZhaDanRen : public RemoteAtkEnemy {
 public:
  using RemoteAtkEnemy::RemoteAtkEnemy;
  int attackPlayCount = 0;
  Vec2 GetBulletInitPos() const override;

 protected:
  bool PlayAttack(Vec2 target, BattleView& view) override;
};

/// Shows a shield while its armour lasts.
class ShaMoShiLaiMu : public Enemy {
 public:
  using Enemy::Enemy;
  /// The template carries the shield shown, so a new copy arrives with it.
  bool shieldShown = true;
  void SetActive(bool active) override;
  void Damage(int v) override;
};

}  // namespace game
