/*
 * Keeps the hero's two health pools and paces the volleys its equipment queues. A hit passes
 * through the base class's armor and comes back to DamageHealth, which drains the equipment's pool
 * before the hero's own; Heal refills them in the opposite order. AppendAtk fills the queue and
 * starts the delay, and Step, called once per frame, counts the delay down and hands out at most
 * one volley per call.
 */
#include "game/battle/actors/hero.h"

#include <limits>

#include "game/battle/world/battle_view.h"
#include "game/core/profile/saturate.h"

namespace game {

Hero::Hero() { waitAtks.reserve(64); }

int Hero::maxHealth() const { return AddSaturated(health, equipHealth); }

int Hero::currentHealth() const {
  // Equipment health counts only as far as it is undamaged: with health 100, equipHealth 50,
  // equipDamage 20 and damage 10, the pool is 30 and the result 120.
  const int pool = equipHealth - equipDamage > 0 ? equipHealth - equipDamage : 0;
  const int current = SubSaturated(AddSaturated(health, pool), damage);
  return current < 0 ? 0 : current;
}

void Hero::Init(float hpAdd, float atkAdd, int stars) {
  hp_add = hpAdd;
  atk_add = atkAdd;
  star = stars;
  health = TruncToInt((1.0 + hp_add) * 100);
  UpdateCollider();
}

void Hero::Damage(int v) {
  Role::Damage(v);
  if (view_) view_->HeroHitFlash();
}

void Hero::DamageHealth(int v) {
  if (equipDamage < equipHealth) {
    equipDamage = AddSaturated(equipDamage, v);
    if (equipDamage <= equipHealth) return;
    // Only the overflow goes on to the hero's own health: 40 of 50 already lost and a hit of 25
    // make 65, so 15 passes on and the pool stays at 50.
    v = equipDamage - equipHealth;
    equipDamage = equipHealth;
  }
  if (v > 0) damage = AddSaturated(damage, v);
}

void Hero::Heal(int v) {
  if (damage > 0) {
    if (v > damage) {
      v -= damage;
      damage = 0;
    } else {
      damage -= v;
      v = 0;
    }
  }
  // What is left after the hero's own damage: healing 25 against damage 10 and equipDamage 20
  // leaves equipDamage at 5.
  if (v > 0 && equipDamage > 0) equipDamage = equipDamage > v ? equipDamage - v : 0;
}

void Hero::AppendAtk(Equip& equip) {
  // Only an empty queue starts the timer; volleys added to a waiting one follow at its pace. A
  // throw begun less than 0.9 earlier is not restarted, so its volley needs just the short delay.
  // The queue borrows the pointer, so the equipment must live until its volleys are fired or
  // cleared.
  if (waitAtks.empty()) {
    if (atk_anim_interval <= 0) {
      atk_delay = 0.6f;
      PlayAttack();
    } else {
      atk_delay = 0.1f;
    }
  }
  for (int i = 0; i < equip.bulletCount; ++i) waitAtks.push_back(&equip);
}

Equip* Hero::Step(float dt) {
  if (atk_anim_interval > 0) atk_anim_interval -= dt;
  if (attackClipLeft > 0) {
    attackClipLeft -= dt;
    if (attackClipLeft <= 0) {
      attackClipLeft = 0;
      if (waitAtks.empty())
        Play("idle", true);
      else
        PlayAttack();
    }
  }
  if (atk_delay <= 0) return nullptr;
  atk_delay -= dt;
  if (atk_delay > 0) return nullptr;
  if (waitAtks.empty()) return nullptr;
  Equip* head = waitAtks.front();
  waitAtks.erase(waitAtks.begin());
  if (!waitAtks.empty()) {
    // Adding to the remainder keeps the pace even: a delay of 0.02 and a frame of 0.05 leave
    // -0.03, so the next volley waits 0.07.
    atk_delay += 0.1f;
    // A frame longer than the gap (a stall at double speed) would leave the delay at or below 0,
    // where the queue is never looked at again and the hero stops shooting for the whole wave.
    // The next volley then leaves at the next step instead.
    if (atk_delay <= 0) atk_delay = std::numeric_limits<float>::min();
  }
  return head;
}

void Hero::ClearWaitAtk() {
  atk_delay = 0;
  atk_anim_interval = 0;
  attackClipLeft = 0;
  waitAtks.clear();
  Play("idle", true);
}

void Hero::PlayAttack() {
  atk_anim_interval = 0.9f;
  const size_t clip = attackPlayCount % 2 == 0 ? 0 : 1;
  attackClipLeft = attackClips[clip];
  Play(ATTACK_CLIPS[clip], false);
  attackPlayCount = AddSaturated(attackPlayCount, 1);
}

void Hero::Play(std::string_view clip, bool loop) {
  if (view_) view_->PlayHeroAnimation(clip, loop);
}

std::vector<const Equip*> Hero::GetEquipsFilterPouch() const {
  std::vector<const Equip*> list;
  for (const auto& [id, equip] : equips) {
    if (equip->sid != static_cast<int>(EEquip::Pouch)) list.push_back(equip.get());
  }
  return list;
}

}  // namespace game
