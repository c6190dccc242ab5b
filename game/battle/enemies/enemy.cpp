/*
 * Runs an enemy from its start through its walk to its attacks. Init sets up a fresh or reused
 * enemy from its record, and Step then walks it until the target is in range and alternates
 * between a pending hit and a cooldown. Step returns true in the frame a hit lands, and dealing
 * the damage is left to the caller. Subclasses change how an attack starts by overriding
 * PlayAttack, while the countdown in Step stays shared.
 */
#include "game/battle/enemies/enemy.h"

#include <cmath>

#include "game/battle/world/battle_view.h"
#include "game/battle/world/random_source.h"
#include "game/core/profile/saturate.h"

namespace game {

Enemy::Enemy(const EnemyTemplate& config) : config_(&config) {
  collider().size = config.colliderSize;
  existAttackAnim = config.attackAnim;
}

std::unique_ptr<Enemy> Enemy::Create(const EnemyTemplate& config) {
  switch (config.kind) {
    case EnemyKind::Melee:
      return std::make_unique<Enemy>(config);
    case EnemyKind::Remote:
      return std::make_unique<RemoteAtkEnemy>(config);
    case EnemyKind::ShiTouGuai:
      return std::make_unique<ShiTouGuai>(config);
    case EnemyKind::XiaoShiTouGuai:
      return std::make_unique<XiaoShiTouGuai>(config);
    case EnemyKind::XianRenZhang:
      return std::make_unique<XianRenZhang>(config);
    case EnemyKind::ZhaDanRen:
      return std::make_unique<ZhaDanRen>(config);
    case EnemyKind::ShaMoShiLaiMu:
      return std::make_unique<ShaMoShiLaiMu>(config);
  }
  return std::make_unique<Enemy>(config);
}

void Enemy::Init(int serial, int experience, const cfg::Enemy& config, float hp_add, float atk_add,
                 float arm_add, RandomSource& random) {
  id = serial;
  exp = experience;
  record_ = &config;
  sid = config.Id;
  // The bonus is a fraction on top of the record's value: hp_add 0.5 on 200 gives 300. Attack and
  // armor work alike.
  health = TruncToInt((1.0 + hp_add) * config.Health);
  atk = TruncToInt((1.0 + atk_add) * config.Atk);
  armor = TruncToInt((1.0 + arm_add) * config.Arm);
  damage = 0;
  electric = false;
  weak = false;
  stun = false;
  atk_elapsed = 0;
  atk_delaytime = 0;
  inrange = false;
  // Set before SetPosition below, which multiplies the circle's offset by this scale.
  collider().scale = config.Scale;
  animation = "run";
  const int k = random.Range(-START_STEPS, START_STEPS + 1);
  SetPosition({static_cast<float>(k) * START_STEP, START_Y});
}

void Enemy::Play(std::string_view clip, bool loop, BattleView& view) {
  animation = clip;
  view.PlayEnemyAnimation(*this, clip, loop);
}

void Enemy::PlayHurt(BattleView& view) {
  // While a hit is pending, the attack clip must not be cut off by the hurt clip.
  if (atk_delaytime <= 0) Play("hurt", false, view);
}

void Enemy::Damage(int v) {
  Role::Damage(v);
  // Checked after the base has booked the damage, so a killing hit plays no hurt clip.
  if (alive() && view_) PlayHurt(*view_);
}

void Enemy::SetActive(bool active) {
  Role::SetActive(active);
  animating = active;
}

bool Enemy::Step(float dt, Vec2 target, float speedSub, BattleView& view) {
  if (inrange) {
    if (atk_delaytime > 0) {
      // The cooldown stands still during this countdown, so the two add up: a delay of 0.5 and a
      // Cd of 2 put 2.5 between hits.
      atk_delaytime -= dt;
      return atk_delaytime <= 0;
    }
    atk_elapsed += dt;
    const float cd = cfg().Cd * (1 + slowAtk);
    if (atk_elapsed < cd) return false;
    // Carries the overshoot into the next cooldown, so that long frames don't slow the attacks.
    atk_elapsed -= cd;
    return PlayAttack(target, view);
  }
  // Only the height above the target counts. Once in range, the enemy stays so until HitBack or
  // Init clears the flag.
  if (posY() - target.y < cfg().Range + RANGE_MARGIN) {
    inrange = true;
    return PlayAttack(target, view);
  }
  // Slowdowns add up in the divisor: 0.25 from the battle and 0.25 from a buff divide by 1.5,
  // leaving two thirds of the speed.
  const float step = cfg().Speed * WALK_PER_SPEED / (1 + speedSub + slowMove) * dt;
  Vec2 at = position();
  // Straight down while the circle is at or above 0; below that the enemy heads for the target
  // itself.
  if (pos().y >= 0) {
    at.y -= step;
  } else {
    const Vec2 to = target - at;
    const float distance = std::sqrt(to.x * to.x + to.y * to.y);
    // Stops on the target instead of stepping past it, which also avoids dividing by a distance of
    // 0.
    at = distance <= step ? target : at + to * (step / distance);
  }
  SetPosition(at);
  return false;
}

bool Enemy::PlayAttack(Vec2 /*target*/, BattleView& view) {
  atk_delaytime = atk_delay();
  if (existAttackAnim) {
    Play("gongji", false, view);
    return false;
  }
  if (atk_delay() > 0) {
    // Without a clip the body bobs, and the hit waits for the delay.
    view.BobEnemy(*this, atk_delay());
    return false;
  }
  // With neither clip nor delay, the hit lands in this very step.
  return true;
}

void Enemy::HitBack(float dis, BattleView& view) {
  SetPosition(position() + Vec2(0, dis));
  // The range must be tested again from the new place; a pending hit is dropped and the cooldown
  // starts over.
  inrange = false;
  atk_elapsed = 0;
  atk_delaytime = 0;
  Play("run", true, view);
}

void RemoteAtkEnemy::StartRemoteAttack(Vec2 target, BattleView& view) {
  // The hit waits for wind-up and flight together, so that it lands as the projectile arrives: 0.4
  // and 0.6 make 1.
  atk_delaytime = atk_delay() + bulletFlyTime;
  // The projectile is only the picture of the hit: it leaves after the wind-up, on engine time.
  view.LaunchEnemyProjectile(*this, target, atk_delay(), bulletFlyTime);
}

bool RemoteAtkEnemy::PlayAttack(Vec2 target, BattleView& view) {
  StartRemoteAttack(target, view);
  Play(existAttackAnim ? "gongji" : "idle", !existAttackAnim, view);
  return false;
}

bool ZhaDanRen::PlayAttack(Vec2 target, BattleView& view) {
  Play(attackPlayCount % 2 == 0 ? "gongji1" : "gongji2", false, view);
  // Raised after the clip is chosen and before the launch, because GetBulletInitPos reads the new
  // count: the first throw plays gongji1, makes the count 1 and leaves from the left hand.
  attackPlayCount = AddSaturated(attackPlayCount, 1);
  StartRemoteAttack(target, view);
  return false;
}

Vec2 ZhaDanRen::GetBulletInitPos() const {
  const Vec2 hand = attackPlayCount % 2 == 1 ? config_->left : config_->right;
  return position() + hand;
}

void ShaMoShiLaiMu::SetActive(bool active) {
  Enemy::SetActive(active);
  shieldShown = active;
}

void ShaMoShiLaiMu::Damage(int v) {
  // Read before the base changes armor, so that the shield disappears on the hit that uses the
  // armor up.
  const bool hadArmor = armor > 0;
  Enemy::Damage(v);
  if (hadArmor && armor <= 0) shieldShown = false;
}

}  // namespace game
