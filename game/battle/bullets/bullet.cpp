/*
 * Flies the hero's bullets and recycles them through a pool. The spawner looks up a template by
 * key, reuses an inactive bullet of that key or builds the class its kind asks for, and lets the
 * equipment set it up. From then on Move advances the bullet and its circles, and Hit asks the
 * equipment for the damage. Both spent hits and spent distance show as cross reaching 0.
 */
#include "game/battle/bullets/bullet.h"

#include <cmath>
#include <stdexcept>

#include "game/battle/equipment/equip.h"
#include "game/core/profile/saturate.h"

namespace game {

namespace {

// A bullet seldom hits more; the list keeps its room across reuses, so a frame allocates nothing.
constexpr size_t HITTED_CAPACITY = 64;

}  // namespace

// The circles are copied because each bullet moves and scales its own, while the template is only
// pointed at and must outlive the bullet.
Bullet::Bullet(const BulletTemplate& config)
    : speed(config.speed),
      rotateSpeed(config.rotateSpeed),
      config_(&config),
      colliders_(config.colliders) {
  hitted.reserve(HITTED_CAPACITY);
}

void Bullet::Place(Vec2 position, float rotation) {
  position_ = position;
  rotation_ = rotation;
  UpdateCollider();
}

void Bullet::SetScale(float scale) {
  scale_ = scale;
  for (Collider& collider : colliders_) collider.scale = scale;
  UpdateCollider();
}

void Bullet::UpdateCollider() {
  const Vec2 up = UpOf(rotation_);
  // The up direction turned a quarter clockwise. At rotation 90 up is (-1, 0) and right is (0, 1),
  // so a circle offset by (0, 0.5) at scale 1 sits 0.5 to the left of the bullet.
  const Vec2 right{up.y, -up.x};
  for (Collider& collider : colliders_) {
    const Vec2 offset = collider.offset * scale_;
    collider.pos = position_ + right * offset.x + up * offset.y;
  }
}

void Bullet::SetActive(bool active) {
  Entity::SetActive(active);
  // Emptied on the way into the pool, so that the next flight starts with no enemies marked as
  // hit.
  if (!active) hitted.clear();
}

int Bullet::Hit(int target, bool& crit, RandomSource& random) {
  cross = SubSaturated(cross, 1);
  hitted.push_back(target);
  return equip->Hit(target, crit, random);
}

void Bullet::Move(float dt) {
  if (std::abs(rotateSpeed) > std::numeric_limits<float>::denorm_min()) {
    bodyRotation_ += rotateSpeed * dt;
  }
  const float d = speed * dt;
  position_ += UpOf(rotation_) * d;
  UpdateCollider();
  flyDis -= d;
  // Spent distance ends the flight the same way as spent hits.
  if (flyDis < 0) cross = 0;
}

void Bullet::TurnAround() {
  // The picture keeps its place on the screen while the flight turns.
  rotation_ += 180;
  // The two turns cancel out in the picture's total angle.
  bodyRotation_ -= 180;
  UpdateCollider();
}

void BulletBoomerang::Move(float dt) {
  Bullet::Move(dt);
  // The base move has just set cross to 0 for the spent distance; turning back restores it along
  // with a full distance and an empty hit list. The backing flag keeps the return leg from turning
  // again.
  if (flyDis < 0 && backEnable && !backing) {
    hitted.clear();
    backing = true;
    flyDis = equip->maxdistance;
    cross = equip->cross;
    TurnAround();
  }
}

int BulletIceFragment::Hit(int target, bool& crit, RandomSource& random) {
  // One hit uses the splinter up, whatever cross it was given. The equipment still works out the
  // full hit, and 50 from it becomes 15.
  cross = 0;
  return TruncToInt(0.3 * equip->Hit(target, crit, random));
}

int BulletSpawner::BulletSid(int equipId, int level) {
  if (equipId == static_cast<int>(EEquip::Book) || equipId == static_cast<int>(EEquip::Wand)) {
    return equipId * 100;
  }
  // Id 2 at level 3 gives 203. Levels must stay below 100, or the keys of neighbouring ids would
  // meet.
  return equipId * 100 + level;
}

// Destroys the whole pool, so no reference to a spawned bullet may be kept across this call.
void BulletSpawner::SetTemplates(std::vector<std::pair<int, BulletTemplate>> items,
                                 BulletTemplate iceFragment) {
  // Bullets made so far point at the old templates.
  bullets_.clear();
  bullets_.reserve(128);
  equipBulletTemplates_.clear();
  for (auto& [key, config] : items) equipBulletTemplates_.insert_or_assign(key, std::move(config));
  iceFragmentTemplate_ = std::move(iceFragment);
  // Forced here so that Take builds a BulletIceFragment whatever kind the caller's template names.
  iceFragmentTemplate_.kind = BulletTemplate::Kind::IceFragment;
}

// A reused bullet gets its speed and spin back from the template; its other fields keep their last
// values until they are set again. The reference stays good while the pool grows, because the
// vector holds pointers.
Bullet& BulletSpawner::Take(int key, const BulletTemplate& config) {
  for (const auto& bullet : bullets_) {
    if (bullet->sid == key && !bullet->active()) {
      bullet->SetActive(true);
      bullet->speed = config.speed;
      bullet->rotateSpeed = config.rotateSpeed;
      return *bullet;
    }
  }
  std::unique_ptr<Bullet> made;
  switch (config.kind) {
    case BulletTemplate::Kind::Boomerang:
      made = std::make_unique<BulletBoomerang>(config);
      break;
    case BulletTemplate::Kind::IceFragment:
      made = std::make_unique<BulletIceFragment>(config);
      break;
    case BulletTemplate::Kind::Plain:
      made = std::make_unique<Bullet>(config);
      break;
  }
  made->sid = key;
  bullets_.push_back(std::move(made));
  return *bullets_.back();
}

Bullet& BulletSpawner::SpawnEquipBullet(Equip& equip) {
  const int key = BulletSid(equip.sid, equip.lv);
  auto found = equipBulletTemplates_.find(key);
  // Thrown before a bullet is taken, so a missing template leaves the pool unchanged.
  if (found == equipBulletTemplates_.end()) {
    throw std::out_of_range("no bullet template for key " + std::to_string(key));
  }
  Bullet& bullet = Take(key, found->second);
  equip.SetBullet(bullet);
  return bullet;
}

Bullet& BulletSpawner::SpawnIceFragment(Equip& equip) {
  Bullet& bullet = Take(ICE_FRAGMENT_SID, iceFragmentTemplate_);
  equip.SetBullet(bullet);
  return bullet;
}

}  // namespace game
