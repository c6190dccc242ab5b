#pragma once

#include "game/battle/world/battle_types.h"

namespace game {

/// A circle that hit tests use; its position is cached and refreshed by every move of its owner.
struct Collider {
  float size = 0.3f;
  float scale = 1;
  /// Where it sits relative to its owner, before the owner's turn.
  Vec2 offset{0};
  Vec2 pos{0};

  float posX() const { return pos.x; }
  float posY() const { return pos.y; }
  float radius() const { return size * scale; }
};

/// Whatever the battle pools: shown while active, hidden (and skipped) while not.
class Entity {
 public:
  virtual ~Entity() = default;
  bool active() const { return active_; }
  virtual void SetActive(bool active) { active_ = active; }

 private:
  bool active_ = true;
};

/// Something that takes damage: the hero and every enemy.
class Role : public Entity {
 public:
  /// Absorbs damage while above 0; holds the negative remainder after a larger hit.
  int armor = 0;
  int health = 0;
  /// Own health lost.
  int damage = 0;

  bool alive() const { return damage < health; }
  Collider& collider() { return collider_; }
  const Collider& collider() const { return collider_; }
  Vec2 pos() const { return collider_.pos; }
  float posY() const { return collider_.pos.y; }
  float size() const { return collider_.size; }

  /// Where the role stands; the collider follows.
  Vec2 position() const { return position_; }
  void SetPosition(Vec2 position) {
    position_ = position;
    UpdateCollider();
  }
  void UpdateCollider() { collider_.pos = position_ + collider_.offset * collider_.scale; }

  virtual void Damage(int v);
  virtual void DamageHealth(int v);

 private:
  Collider collider_;
  Vec2 position_{0};
};

}  // namespace game
