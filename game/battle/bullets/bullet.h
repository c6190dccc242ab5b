#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/battle/actors/role.h"

namespace game {

class Equip;
class RandomSource;

/// How a bullet looks and flies, per bullet key; the scene's art names `picture`.
struct BulletTemplate {
  enum class Kind { Plain, Boomerang, IceFragment };
  BulletTemplate() { colliders.resize(1); }
  Kind kind = Kind::Plain;
  float speed = 12;
  /// Spin of the picture, degrees per second.
  float rotateSpeed = 0;
  /// Circles relative to the bullet, before its turn.
  std::vector<Collider> colliders;
  std::string picture;
};

/// A pooled projectile of the hero's equipment: it flies straight along its own up direction and
/// hits enemies whose circles it touches, until its hits or its distance run out.
class Bullet : public Entity {
 public:
  explicit Bullet(const BulletTemplate& config);

  float speed = 0;
  float rotateSpeed = 0;
  /// The bullet key it was made for; 107 for ice fragments.
  int sid = 0;
  int cross = 1;
  float flyDis = LARGEST_FLOAT;
  std::vector<int> hitted;
  Equip* equip = nullptr;

  const BulletTemplate& config() const { return *config_; }
  std::vector<Collider>& colliders() { return colliders_; }
  const std::vector<Collider>& colliders() const { return colliders_; }

  Vec2 position() const { return position_; }
  /// Degrees counter-clockwise; 0 flies up.
  float rotation() const { return rotation_; }
  /// The spinning picture's own turn, on top of the bullet's.
  float bodyRotation() const { return bodyRotation_; }
  float scale() const { return scale_; }
  Vec2 up() const { return UpOf(rotation_); }

  void Place(Vec2 position, float rotation);
  void SetRotation(float rotation) {
    rotation_ = rotation;
    UpdateCollider();
  }
  /// The bullet's uniform scale and the scale of each of its circles.
  void SetScale(float scale);
  void UpdateCollider();

  void SetActive(bool active) override;
  virtual int Hit(int target, bool& crit, RandomSource& random);
  virtual void Move(float dt);

 protected:
  void TurnAround();

 private:
  const BulletTemplate* config_;
  std::vector<Collider> colliders_;
  Vec2 position_{0};
  float rotation_ = 0;
  float bodyRotation_ = 0;
  float scale_ = 1;
};

/// A boomerang's throw, which may come back once along its way out.
class BulletBoomerang : public Bullet {
 public:
  using Bullet::Bullet;
  bool backEnable = false;
  bool backing = false;
  void Move(float dt) override;
};

/// A splinter of the wand's bullet: one hit of 30 percent.
class BulletIceFragment : public Bullet {
 public:
  using Bullet::Bullet;
  int Hit(int target, bool& crit, RandomSource& random) override;
};

/// The pool of bullets, reused by key.
class BulletSpawner {
 public:
  static constexpr int ICE_FRAGMENT_SID = 107;

  /// Equipment id x 100 for the Book and the Wand, whose bullets look alike at every merge level;
  /// equipment id x 100 + merge level for the others.
  static int BulletSid(int equipId, int level);

  /// Templates by bullet key; a later one of the same key replaces an earlier one.
  void SetTemplates(std::vector<std::pair<int, BulletTemplate>> items, BulletTemplate iceFragment);

  Bullet& SpawnEquipBullet(Equip& equip);
  Bullet& SpawnIceFragment(Equip& equip);

  const std::vector<std::unique_ptr<Bullet>>& bullets() const { return bullets_; }

 private:
  Bullet& Take(int key, const BulletTemplate& config);

  std::unordered_map<int, BulletTemplate> equipBulletTemplates_;
  BulletTemplate iceFragmentTemplate_;
  std::vector<std::unique_ptr<Bullet>> bullets_;
};

}  // namespace game
