/*
 * Moves the battle's bullets, retires the spent ones and matches the rest against the enemies. The
 * hit test walks enemies_ in ascending y, the order StepEnemies restores, and stops early because
 * of it. A hit deals its damage first and then runs the handler registered for the equip's sid.
 */
#include "game/battle/world/world.h"

namespace game {

namespace {

// Compares squares to spare the root. Two circles of size 1 and 2 at scale 1 reach 3; centres
// exactly 3 apart give 9 < 9, so touching is not a hit.
bool CheckCollide(const Collider& a, const Collider& b) {
  const Vec2 d = a.pos - b.pos;
  const float reach = a.size * a.scale + b.size * b.scale;
  return d.x * d.x + d.y * d.y < reach * reach;
}

}  // namespace

void World::StepBullets(float dt) {
  // Backwards, so that an erase shifts just the bullets already handled.
  for (size_t i = bullets_.size(); i-- > 0;) {
    Bullet& bullet = *bullets_[i];
    const Vec2 at = bullet.position();
    if (bullet.cross <= 0 || at.y > 18 || at.x > 6 || at.x < -6) {
      bullet.SetActive(false);
      bullets_.erase(bullets_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    bullet.Move(dt);
  }
}

void World::CheckBulletsCollide() {
  // Hit handlers may launch fragments; they are tested from the next even frame on.
  for (size_t i = bullets_.size(); i-- > 0;) {
    // The size is read again because a handler may have shortened the list.
    if (i < bullets_.size()) BulletHitTest(*bullets_[i]);
  }
}

void World::BulletHitTest(Bullet& bullet) {
  for (size_t e = 0; e < enemies_.size(); ++e) {
    Enemy& enemy = *enemies_[e];
    if (!enemy.alive()) continue;
    if (std::find(bullet.hitted.begin(), bullet.hitted.end(), enemy.id) != bullet.hitted.end()) {
      continue;
    }
    if (bullet.colliders().empty()) return;
    bool above = false;
    for (const Collider& collider : bullet.colliders()) {
      if (collider.pos.y <= enemy.posY()) continue;
      above = true;
      if (CheckCollide(collider, enemy.collider())) {
        BulletHitEnemy(bullet, enemy);
        break;
      }
    }
    // The enemies are sorted by y: a bullet below this one is below all later ones too.
    if (!above) return;
    if (bullet.cross < 1) return;
  }
}

void World::BulletHitEnemy(Bullet& bullet, Enemy& enemy) {
  bool crit = false;
  const int damage = bullet.Hit(enemy.id, crit, random_);
  Equip& equip = *bullet.equip;
  DamageEnemy(damage, crit, enemy, equip);
  auto listener = hitListeners_.find(equip.sid);
  if (listener != hitListeners_.end()) (this->*listener->second)(bullet, enemy);
}

}  // namespace game
