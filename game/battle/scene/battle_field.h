#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/scene/object.h"
#include "game/battle/enemies/enemy.h"
#include "game/battle/world/battle_types.h"

namespace game {

class World;

/// The pictures of the fight: the hero, every enemy with the signs of its status effects, the
/// hero's bullets and the enemies' projectiles. The simulation holds no pictures; this follows it
/// after each of its frames, and plays the clips that it asks for. Pictures are pooled like the
/// actors they show. Its object is the arena: its local space is the simulation's, which the
/// scene scales and places on the screen.
class BattleField : public engine::Component {
 public:
  static constexpr float HERO_SCALE = 0.5f;
  /// How far below his collider the hero's feet stand, in the arena's units. His collider, where
  /// his volleys start and the enemies aim, is at his chin, so that a melee enemy, which stops
  /// nearly 1.5 above it, stands clear of his helmet.
  static constexpr float HERO_FEET_BELOW = 1.5f;
  /// The top of the hero's helmet above his feet, in the arena's units at figure scale 1: 452 in
  /// his rig, which is drawn at `HERO_SCALE`.
  static constexpr float HERO_HELMET = 2.26f;
  /// The nearest above the hero's collider that a melee enemy stops: the shortest melee range of
  /// the enemy table (1) and the margin, less the last step of the fastest melee enemy (the Bat,
  /// speed 3.6) in a frame of 1/60 s at double speed.
  static constexpr float NEAREST_MELEE_STOP =
      1 + Enemy::RANGE_MARGIN - 3.6f * Enemy::WALK_PER_SPEED * 2 / 60;
  /// The arena's scale brings the spawn row to the top of the field, which would leave the figures
  /// far smaller than the art draws them: the hero and the enemies, with their shadows and signs,
  /// the bullets and shots, and the effects on an enemy are drawn this much larger than the
  /// arena, where they stand. It is the most that keeps the feet of a melee enemy that stops
  /// nearest above the hero's helmet, so that both are seen, rounded down to hundredths so that
  /// they stand clear.
  static constexpr float FIGURE_SCALE =
      static_cast<int>(100 * (NEAREST_MELEE_STOP + HERO_FEET_BELOW) / HERO_HELMET) / 100.0f;
  /// The hero's hit flash fills him this far with its colour, and back, in two steps of
  /// `HIT_FILL_SECONDS`.
  static constexpr float HIT_FILL = 0.7f;
  static constexpr float HIT_FILL_SECONDS = 0.3f;
  /// How deep a melee enemy without an attack clip dips as it strikes, in the units of its figure.
  static constexpr float BOB_DEPTH = 0.6f;
  static constexpr const char* BATTLE_ATLAS = "Assets/Res/Battle.spriteatlasv2";

  engine::Ref<World> world;

  void PlayHero(std::string_view clip, bool loop);
  void SetHeroAnimating(bool running);
  void HeroHitFlash();
  void PlayEnemy(const Enemy& enemy, std::string_view clip, bool loop);
  void BobEnemy(const Enemy& enemy, float seconds);
  void LaunchProjectile(const Enemy& enemy, engine::Vec2 target, float delay, float flight);
  void SetTimeScale(int scale);

  /// Follows the simulation; the world calls nothing else each frame.
  void Sync();

  engine::Skeleton* hero() const { return hero_.get(); }
  /// The figure of an enemy, whose child "Body" holds its skeleton, or null before it has been
  /// shown.
  engine::Object* PictureOf(const Enemy& enemy) const;
  int shownBullets() const { return shownBullets_; }

 protected:
  void OnCreated() override;
  void OnFrame() override { Sync(); }

 private:
  struct EnemyPicture {
    engine::Ref<engine::Skeleton> skeleton;
    /// The sand slime's shield, for the kinds that have one.
    engine::Ref<engine::Object> shield;
    std::string rig;
    /// The signs of freeze, slow, stun, electric, weakness and poison.
    std::vector<engine::Ref<engine::Object>> signs;
    bool seen = false;
  };

  /// An enemy's shot that waits for the moment of its throw. Pooled, so that the delayed call that
  /// throws it captures two pointers and allocates nothing.
  struct PendingShot {
    const Enemy* thrower = nullptr;
    engine::Vec2 target{0};
    float flight = 0;
  };

  EnemyPicture& PictureFor(const Enemy& enemy);
  void SetHeroFill(float phase);
  PendingShot& FreePendingShot();
  const engine::Sprite* ShotSprite(const std::string& enemyName);
  const engine::Sprite* BulletSprite(const std::string& picture, int sid, int lv);
  engine::SpriteRenderer& Projectile();

  engine::Ref<engine::Object> actors_;
  engine::Ref<engine::Skeleton> hero_;
  std::map<const Enemy*, EnemyPicture> enemies_;
  std::vector<engine::Ref<engine::SpriteRenderer>> bullets_;
  std::vector<engine::Ref<engine::SpriteRenderer>> projectiles_;
  std::map<std::string, const engine::Sprite*, std::less<>> bulletSprites_;
  std::map<std::string, const engine::Sprite*, std::less<>> shotSprites_;
  std::vector<std::unique_ptr<PendingShot>> pendingShots_;
  /// The effects on the enemies, refilled each frame, so it stays allocated.
  std::vector<std::pair<const Enemy*, BuffType>> effects_;
  int shownBullets_ = 0;
  int timeScale_ = 1;
};

}  // namespace game
